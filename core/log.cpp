/*
 * Builds the text of log lines and writes them out. The header's templates call position for the
 * caller's place, then append for each argument, and pass the finished line to write_line, which
 * adds the newline and counts the lines bound for stderr. Shortened function names are cached, so
 * the parsing is done once per name address.
 */
#include "core/log.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "core/values.h"
#include "engine/runtime/engine_assert.h"

namespace tolvane {
namespace log_detail {
namespace {

// The compiler's function names are long ("void tolvane::Foo::on_step(int)"); the log wants
// "Foo::on_step". Keyed by the name's address, which is fixed for the run.
std::unordered_map<const char*, std::string> g_debug_get_callstack_pos;

std::string short_function_name(std::string_view name) {
    // Drop the parameter list (the first "(" that is not inside a template argument) and the result type.
    int angle = 0;
    size_t end = name.size();
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<')
            ++angle;
        if (c == '>')
            --angle;
        if (c == '(' && angle == 0) {
            end = i;
            break;
        }
    }
    name = name.substr(0, end);
    angle = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<')
            ++angle;
        if (name[i] == '>')
            --angle;
        // The last space outside angle brackets ends the result type. "void tolvane::Foo::on_step"
        // is cut to "tolvane::Foo::on_step", while the space in "Map<int, long>::get" is passed
        // over.
        if (name[i] == ' ' && angle == 0)
            start = i + 1;
    }
    name = name.substr(start);
    // The longer prefix has to be tried first: with "tolvane::" already gone it could no longer
    // match, and "engine::" would stay in the log.
    for (std::string_view prefix : {"tolvane::engine::", "tolvane::"})
        if (name.starts_with(prefix))
            name.remove_prefix(prefix.size());
    std::string out(name);
    for (std::string_view anonymous : {"{anonymous}::", "(anonymous namespace)::"})
        for (size_t at; (at = out.find(anonymous)) != std::string::npos;)
            out.erase(at, anonymous.size());
    return out.empty() ? "?" : out;
}

}  // namespace

void append(std::string& out, double number) {
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, "%.6f", number);
    // The largest double needs about 317 characters in this format, so the buffer holds any finite
    // number. A negative result from snprintf appends nothing.
    out.append(buffer, n > 0 ? static_cast<size_t>(std::min<int>(n, sizeof buffer - 1)) : 0);
}

void append(std::string& out, std::string_view text) {
    out += text;
}

void append(std::string& out, const Value& value) {
    if (value.is_number()) {
        // Goes through the double overload, so a number inside a Value looks the same as a plain
        // one: 2 gives "2.000000".
        append(out, value.get<double>());
    } else {
        out += value_to_text(value);
    }
}

const std::string& position(const std::source_location& where) {
    auto it = g_debug_get_callstack_pos.find(where.function_name());
    if (it == g_debug_get_callstack_pos.end()) {
        it = g_debug_get_callstack_pos
                 .emplace(where.function_name(), short_function_name(where.function_name()))
                 .first;
    }
    // The line differs between calls in one function, so it is added afresh each time.
    thread_local std::string with_line;
    // The reference handed back is to this one buffer, which the next call on the same thread
    // overwrites. A caller has to copy it at once, as line() does.
    with_line = it->second + ":" + std::to_string(where.line());
    return with_line;
}

std::size_t error_lines = 0;

void write_line(const std::string& line, bool to_error_stream) {
    if (to_error_stream)
        ++error_lines;
    std::FILE* stream = to_error_stream ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    // Flushed line by line, so the text has left the program's buffer even if the next thing to
    // happen is a fatal assertion.
    std::fflush(stream);
}

}  // namespace log_detail

std::size_t log_error_count() {
    return log_detail::error_lines;
}

void log(std::source_location where) {
    if (!debug_is_debug_mode)
        return;
    log_detail::write_line(log_detail::position(where) + " -> ", false);
}

void game_assert_fail(const std::string& message) {
    engine::assert_fail(message);
}

void game_assert_fail(const Value& message) {
    game_assert_fail(value_to_text(message));
}

}  // namespace tolvane
