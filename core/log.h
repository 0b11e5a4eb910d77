// The debug log, the fatal assertion and the error line.
//
// `log` writes only in debug mode: one line on stdout per call, the caller's position (its function,
// qualified by its object where it has one, ":" and the line), " -> ", then each argument followed by
// "::". Numbers are written with six decimals (2 gives "2.000000"), texts as they are. Outside debug
// mode a call costs one test and formats nothing.
//
// `log_error` writes the same line on stderr whatever the mode: it is for faults the player's data or
// the machine caused (a damaged save file, a failed write), which must never go unseen.
//
// `game_assert` is the game's `assert`: the name `assert` cannot be used, as <cassert> makes it a macro.
//
// Call code inside namespace tolvane as `log(...)`; code outside it should write `tolvane::log`, since
// `log` of <cmath> would otherwise take a lone number.
#pragma once

#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/globals.h"
#include "core/values_fwd.h"

namespace tolvane {

namespace log_detail {

void append(std::string& out, double number);
void append(std::string& out, std::string_view text);
void append(std::string& out, const Value& value);
inline void append(std::string& out, bool flag) {
    out += flag ? "true" : "false";
}
template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void append(std::string& out, T number) {
    append(out, static_cast<double>(number));
}
template <class T>
requires std::is_enum_v<T>
void append(std::string& out, T value) {
    append(out, static_cast<double>(value));
}
inline void append(std::string& out, const char* text) {
    append(out, std::string_view(text ? text : ""));
}
inline void append(std::string& out, const std::string& text) {
    append(out, std::string_view(text));
}
// Lists, maps and anything else JSON can hold are written as their JSON text. The constraints are
// checked in order and a Value takes the overload above, so only a call that passes something else
// asks whether it makes a Value: this header needs only Value's name, not the JSON library.
template <class T>
requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_array_v<T> &&
         !std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, Value> &&
         std::is_constructible_v<Value, const T&>) void append(std::string& out, const T& value) {
    append(out, Value(value));
}

// The caller's position, worked out once per calling function and then taken from a cache.
const std::string& position(const std::source_location& where);
void write_line(const std::string& line, bool to_error_stream);

// The first argument carries the caller's position, taken where the call is written.
struct First {
    template <class T>
    First(const T& value, std::source_location where = std::source_location::current())
        : value(&value), format(&format_as<T>), where(where) {}
    const void* value;
    void (*format)(std::string&, const void*);
    std::source_location where;

    template <class T>
    static void format_as(std::string& out, const void* value) {
        append(out, *static_cast<const T*>(value));
    }
};

template <class... Rest>
std::string line(const First& first, const Rest&... rest) {
    std::string out = position(first.where);
    out += " -> ";
    first.format(out, first.value);
    out += "::";
    ((append(out, rest), out += "::"), ...);
    return out;
}

}  // namespace log_detail

// How many log_error lines this process has written (the plot tools end with a failure status on any).
std::size_t log_error_count();

// The caller position followed by " -> " and nothing else.
void log(std::source_location where = std::source_location::current());

template <class... Rest>
void log(log_detail::First first, const Rest&... rest) {
    if (!debug_is_debug_mode)
        return;
    log_detail::write_line(log_detail::line(first, rest...), false);
}

template <class... Rest>
void log_error(log_detail::First first, const Rest&... rest) {
    log_detail::write_line(log_detail::line(first, rest...), true);
}

// Ends the program with "Assertion error! " and the message when the condition is false, in every mode.
[[noreturn]] void game_assert_fail(const std::string& message);
// The same with the value's text (value_to_text) as the message.
[[noreturn]] void game_assert_fail(const Value& message);

template <class T>
void game_assert(bool condition, const T& message) {
    if (condition)
        return;
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        game_assert_fail(std::string(std::string_view(message)));
    } else {
        game_assert_fail(Value(message));
    }
}

}  // namespace tolvane
