#include "core/file_store.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "core/log.h"
#include "engine/data/files.h"

namespace tolvane {
namespace {

using engine::FileArea;

constexpr std::string_view main_save = "chat.kestel_save";
constexpr std::string_view not_found = "not_found";

// ---- minifier ----------------------------------------------------------------------------------

// The result buffer lives for the run and only grows, so steady writes allocate nothing.
struct ByteBuffer {
    std::unique_ptr<char[]> bytes = std::make_unique<char[]>(1024);
    size_t capacity = 1024;
    char* reserve(size_t size) {
        if (size > capacity) {
            bytes = std::make_unique<char[]>(size);
            capacity = size;
        }
        return bytes.get();
    }
};
ByteBuffer g_json_minify_rb;

enum ByteClass : unsigned char { ordinary, space, quote, digit };

constexpr std::array<unsigned char, 256> make_classes() {
    std::array<unsigned char, 256> classes{};
    classes['\t'] = classes['\n'] = classes['\r'] = classes[' '] = space;
    classes['"'] = quote;
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = digit;
    return classes;
}
constexpr auto byte_classes = make_classes();

bool is_space(char c) {
    return byte_classes[static_cast<unsigned char>(c)] == space;
}

// Index just past the closing quote of the string whose opening quote is at `open`.
size_t string_end(const char* s, size_t n, size_t open) {
    // Keys and short values end within a few bytes: look for the quote inline before calling memchr.
    size_t i = open + 1;
    for (const size_t limit = std::min(n, i + 24); i < limit; ++i) {
        if (s[i] == '"')
            return i + 1;
        if (s[i] == '\\')
            ++i;  // the escaped byte is part of the string whatever it is
    }
    if (i >= n)
        return n;
    while (i < n) {
        const void* hit = std::memchr(s + i, '"', n - i);
        if (!hit)
            return n;  // unclosed: the rest is the string
        const size_t q = static_cast<size_t>(static_cast<const char*>(hit) - s);
        size_t slashes = 0;
        while (q - slashes > open + 1 && s[q - slashes - 1] == '\\')
            ++slashes;
        if (slashes % 2 == 0)
            return q + 1;
        i = q + 1;
    }
    return n;
}

// ---- reading and writing whole files -----------------------------------------------------------

enum class FileState { missing, damaged, parsed };

struct Loaded {
    FileState state = FileState::missing;
    Value root;
};

void strip_line_breaks(std::string& text) {
    if (text.find_first_of("\r\n") == std::string::npos)
        return;
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }),
               text.end());
}

// Reads look in the save area, then in the data folder.
std::optional<std::string> read_file(std::string_view file) {
    if (auto text = engine::files_read_text(FileArea::save, file))
        return text;
    return engine::files_read_text(FileArea::data, file);
}

// Documents nested deeper than this count as damaged: copying, comparing or writing one goes down a
// level of the stack for each level of the document, and a save file is the player's to change.
constexpr int max_nesting = 1024;

bool nested_too_deep(std::string_view text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case '"':
                i = string_end(text.data(), text.size(), i) - 1;
                break;
            case '[':
            case '{':
                if (++depth > max_nesting)
                    return true;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return false;
}

Loaded parse_text(std::optional<std::string> text) {
    Loaded loaded;
    if (!text)
        return loaded;
    strip_line_breaks(*text);
    if (*text == not_found || text->find_first_not_of(" \t") == std::string::npos)
        return loaded;
    if (nested_too_deep(*text)) {
        loaded.state = FileState::damaged;
        return loaded;
    }
    Value root = Value::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        loaded.state = FileState::damaged;
        return loaded;
    }
    loaded.state = FileState::parsed;
    loaded.root = std::move(root);
    return loaded;
}

// Damaged copies kept of each file: "<name>.corrupt.1" is the newest.
constexpr int kept_damaged_copies = 3;

std::string damaged_copy_name(std::string_view file, int number) {
    return std::string(file) + ".corrupt." + std::to_string(number);
}

// A damaged file is moved aside before the fresh one replaces it, so that nothing is lost; false when
// that fails (the write is then refused). The older copies move up a number and the oldest of the few
// kept goes, so a file damaged again and again neither loses its last copy nor fills the save area.
bool keep_aside(std::string_view file) {
    const std::string aside = damaged_copy_name(file, 1);
    engine::files_delete(FileArea::save, damaged_copy_name(file, kept_damaged_copies));
    for (int number = kept_damaged_copies - 1; number >= 1; --number) {
        const std::string older = damaged_copy_name(file, number);
        if (engine::files_exists(FileArea::save, older))
            engine::files_rename(FileArea::save, older, damaged_copy_name(file, number + 1));
    }
    std::string error;
    if (!engine::files_rename(FileArea::save, file, aside, &error)) {
        log_error("save file does not parse and cannot be kept aside; not written", std::string(file), error);
        return false;
    }
    log_error("save file does not parse; kept aside as", aside);
    return true;
}

// ---- encoding --------------------------------------------------------------------------------

// Writes a value as the minified dump would (dump, then json_minifying) straight into `out`, and turns
// each value into what parsing that text gives back (2.0 becomes the whole number 2, a non-negative
// signed integer unsigned, NaN null), so the document can stand for the file. False when some value
// cannot be brought to its parsed form (text that is not valid UTF-8): the text is right all the same.
class Encoder {
  public:
    explicit Encoder(std::string& out) : out_(out) {}
    bool exact() const { return exact_; }

    void value(Value& v) {
        switch (v.type()) {
            case Value::value_t::object: {
                out_ += '{';
                bool first = true;
                for (auto& [key, element] : v.get_ref<Value::object_t&>()) {
                    if (!first)
                        out_ += ',';
                    first = false;
                    key_text(key);
                    out_ += ':';
                    value(element);
                }
                out_ += '}';
                return;
            }
            case Value::value_t::array: {
                out_ += '[';
                bool first = true;
                for (auto& element : v.get_ref<Value::array_t&>()) {
                    if (!first)
                        out_ += ',';
                    first = false;
                    value(element);
                }
                out_ += ']';
                return;
            }
            case Value::value_t::string: {
                const std::string& text = v.get_ref<const std::string&>();
                if (plain(text)) {
                    quoted(text);
                } else {
                    const std::string escaped = v.dump(-1, ' ', false, Value::error_handler_t::replace);
                    out_ += escaped;
                    if (!valid_utf8(text))
                        v = Value::parse(escaped);  // the replacement characters, as a read sees them
                }
                return;
            }
            case Value::value_t::boolean:
                out_ += v.get<bool>() ? "true" : "false";
                return;
            case Value::value_t::null:
                out_ += "null";
                return;
            case Value::value_t::number_integer: {
                const auto number = v.get<Value::number_integer_t>();
                append_number(number);
                if (number >= 0)
                    v = static_cast<Value::number_unsigned_t>(number);
                return;
            }
            case Value::value_t::number_unsigned:
                append_number(v.get<Value::number_unsigned_t>());
                return;
            case Value::value_t::number_float:
                real(v);
                return;
            default:  // binary and discarded values: the library's own text, and no stand-in
                out_ += v.dump(-1, ' ', false, Value::error_handler_t::replace);
                exact_ = false;
                return;
        }
    }

  private:
    template <typename Number>
    void append_number(Number number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        out_.append(digits, end);
    }

    void real(Value& v) {
        const double number = v.get<double>();
        if (!std::isfinite(number)) {
            out_ += "null";
            v = nullptr;
            return;
        }
        // The dump's own text of the number, so the file's digits are the library's to the last one.
        const std::string digits = v.dump();
        // The minifier's rule for numbers: after the first point, up to the last non-zero digit.
        const size_t n = digits.size();
        size_t i = digits[0] == '-' ? 1 : 0;  // the sign is not part of the minifier's digit run
        size_t keep = i;
        size_t point = std::string_view::npos;
        for (; i < n; ++i) {
            const char c = digits[i];
            if (c == '.') {
                if (point == std::string_view::npos)
                    point = i;
            } else if (c < '0' || c > '9') {
                break;
            } else if (point == std::string_view::npos || c != '0') {
                keep = i + 1;
            }
        }
        if (i < n) {  // an exponent follows: the minifier keeps it whole
            out_.append(digits.data(), keep);
            out_.append(digits.data() + i, n - i);
            return;
        }
        out_.append(digits.data(), keep);
        const std::string_view text(digits.data(), keep);
        if (text.find('.') != std::string_view::npos)
            return;
        // A whole number: a read gives it back as an integer, signed only when negative.
        if (text.front() == '-') {
            Value::number_integer_t whole = 0;
            if (std::from_chars(text.data(), text.data() + text.size(), whole).ec == std::errc{})
                v = whole;
        } else {
            Value::number_unsigned_t whole = 0;
            if (std::from_chars(text.data(), text.data() + text.size(), whole).ec == std::errc{})
                v = whole;
        }
    }

    void key_text(const std::string& key) {
        if (plain(key)) {
            quoted(key);
            return;
        }
        out_ += Value(key).dump(-1, ' ', false, Value::error_handler_t::replace);
        if (!valid_utf8(key))
            exact_ = false;  // a read would see another key
    }

    void quoted(const std::string& text) {
        out_ += '"';
        out_ += text;
        out_ += '"';
    }

    // Text that the dump writes as it is: valid UTF-8 with nothing to escape.
    static bool plain(std::string_view text) {
        const auto* s = reinterpret_cast<const unsigned char*>(text.data());
        const size_t n = text.size();
        for (size_t i = 0; i < n;) {
            const unsigned char c = s[i];
            if (c < 0x80) {
                if (c < 0x20 || c == '"' || c == '\\')
                    return false;
                ++i;
                continue;
            }
            const size_t length = utf8_sequence(s + i, n - i);
            if (length == 0)
                return false;
            i += length;
        }
        return true;
    }

    static bool valid_utf8(std::string_view text) {
        const auto* s = reinterpret_cast<const unsigned char*>(text.data());
        for (size_t i = 0; i < text.size();) {
            const size_t length = s[i] < 0x80 ? 1 : utf8_sequence(s + i, text.size() - i);
            if (length == 0)
                return false;
            i += length;
        }
        return true;
    }

    // Length of the well-formed multi-byte sequence at s (no overlong forms, no surrogates, nothing past
    // U+10FFFF), or 0.
    static size_t utf8_sequence(const unsigned char* s, size_t left) {
        const unsigned char c = s[0];
        auto tail = [&](size_t k) { return k < left && (s[k] & 0xC0) == 0x80; };
        if (c >= 0xC2 && c <= 0xDF)
            return tail(1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            if (left < 3 || !tail(1) || !tail(2))
                return 0;
            if ((c == 0xE0 && s[1] < 0xA0) || (c == 0xED && s[1] > 0x9F))
                return 0;
            return 3;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            if (left < 4 || !tail(1) || !tail(2) || !tail(3))
                return 0;
            if ((c == 0xF0 && s[1] < 0x90) || (c == 0xF4 && s[1] > 0x8F))
                return 0;
            return 4;
        }
        return 0;
    }

    std::string& out_;
    bool exact_ = true;
};

// The store keeps the document of each save file it wrote, with the exact bytes it wrote. A later write
// reuses the document only when the file's bytes are still those bytes; anything else parses again.
struct WrittenFile {
    std::string text;
    Value root;
};
std::unordered_map<std::string, WrittenFile> g_written;
std::string g_encode_buffer;

// Encodes the root (bringing it to its parsed form) and replaces the file; on success the store keeps
// the document for the next write to the file.
bool write_object(std::string_view file, Value& root) {
    std::string& text = g_encode_buffer;
    text.clear();
    Encoder encoder(text);
    encoder.value(root);
    std::string error;
    if (!engine::files_write_text(FileArea::save, file, text, &error)) {
        log_error("cannot write save file", std::string(file), error);
        return false;
    }
    if (encoder.exact()) {
        WrittenFile& kept = g_written[std::string(file)];
        kept.text.swap(text);  // the old text's buffer serves the next encode
        kept.root = std::move(root);
    }
    return true;
}

// The file's document: the one we wrote when the bytes are still ours (taken out of the store: it comes
// back after the next successful write), else parsed from the text.
Loaded load_for_update(std::string_view file) {
    std::optional<std::string> text = engine::files_read_text(FileArea::save, file);
    const auto kept = g_written.find(std::string(file));
    if (kept == g_written.end())
        return parse_text(std::move(text));
    Loaded loaded;
    if (text && *text == kept->second.text) {
        loaded.state = FileState::parsed;
        loaded.root = std::move(kept->second.root);
        g_encode_buffer.swap(kept->second.text);
        g_written.erase(kept);
        return loaded;
    }
    g_written.erase(kept);
    return parse_text(std::move(text));
}

// A path element as a key: numbers by their decimal text.
std::string path_key(const Value& step) {
    return value_to_text(step);
}

Value as_list(const Value& value, bool maps_as_text) {
    Value out = Value::array();
    for (const auto& element : value) {
        if (maps_as_text && element.is_structured()) {
            out.push_back(element.dump(-1, ' ', false, Value::error_handler_t::replace));
        } else {
            out.push_back(element);
        }
    }
    return out;
}

}  // namespace

void file_store_start() {
    if (const int deleted = engine::files_delete_write_leftovers(FileArea::save, ""))
        log_error("deleted the temporary files of", std::to_string(deleted), "interrupted save writes");
}

std::string json_load_from_file(std::string_view file) {
    std::string reason;
    if (!engine::files_resolve(FileArea::save, file, &reason)) {
        log_error("refused file name", reason);
        return std::string(not_found);
    }
    auto text = read_file(file);
    if (!text)
        return std::string(not_found);
    strip_line_breaks(*text);
    return std::move(*text);
}

Value json_decode_to_database(std::string_view file) {
    Loaded loaded = parse_text(read_file(file));
    return loaded.state == FileState::parsed ? std::move(loaded.root) : undefined;
}

std::string_view json_minifying(std::string_view text) {
    const char* s = text.data();
    const size_t n = text.size();
    char* out = nullptr;
    size_t out_size = 0;
    size_t run = 0;  // first byte not yet copied
    // Drops the bytes [from, to): the run before them goes to the result.
    auto drop = [&](size_t from, size_t to) {
        if (!out)
            out = g_json_minify_rb.reserve(n + 17);
        const size_t length = from - run;
        // Runs between dropped bytes are mostly short: a fixed 16-byte copy beats a call to memcpy.
        // The result buffer has 16 spare bytes, and the source is read only within the input.
        if (length <= 16 && run + 16 <= n) {
            std::memcpy(out + out_size, s + run, 16);
        } else {
            std::memcpy(out + out_size, s + run, length);
        }
        out_size += length;
        run = to;
    };
    size_t i = 0;
    while (i < n) {
        // Most bytes are ordinary: pass over them in a tight loop before deciding anything.
        unsigned char cls = byte_classes[static_cast<unsigned char>(s[i])];
        while (cls == ordinary && ++i < n)
            cls = byte_classes[static_cast<unsigned char>(s[i])];
        if (i == n)
            break;
        if (cls == space) {
            size_t j = i + 1;
            // Indentation comes in long runs of spaces: step over them eight at a time.
            constexpr std::uint64_t eight_spaces = 0x2020202020202020ULL;
            for (std::uint64_t word; j + 8 <= n; j += 8) {
                std::memcpy(&word, s + j, 8);
                if (word != eight_spaces)
                    break;
            }
            while (j < n && is_space(s[j]))
                ++j;
            drop(i, j);
            i = j;
        } else if (cls == quote) {
            i = string_end(s, n, i);
        } else {
            // A number: digits before the first point stay; after it, up to the last non-zero digit.
            size_t j = i;
            size_t point = std::string_view::npos;
            size_t keep = 0;
            for (; j < n; ++j) {
                const char c = s[j];
                if (c == '.') {
                    if (point == std::string_view::npos)
                        point = j;
                } else if (c < '0' || c > '9') {
                    break;
                } else if (point == std::string_view::npos || c != '0') {
                    keep = j + 1;
                }
            }
            if (keep < j)
                drop(keep, j);
            i = j;
        }
    }
    if (!out)
        return text;
    std::memcpy(out + out_size, s + run, n - run);
    out_size += n - run;
    out[out_size] = '\0';
    return std::string_view(out, out_size);
}

Value file_get_value(std::string_view file, std::string_view key, const Value& default_value, bool is_list,
                     bool is_ds_map_inside) {
    const std::string name(key);
    Loaded loaded = parse_text(read_file(file));
    if (loaded.state != FileState::parsed) {
        log(name, "Файл не существует! Возвращаю дефолтное значение", default_value);
        return default_value;
    }
    const auto it = loaded.root.find(name);
    if (it == loaded.root.end()) {
        log(name, "Ключ не существует! Возвращаю дефолтное значение", default_value);
        return default_value;
    }
    if (is_list) {
        if (!it->is_array()) {
            log(name, "Список не существует! Возвращаю дефолтное значение", default_value);
            return default_value;
        }
        return as_list(*it, is_ds_map_inside);
    }
    if (is_ds_map_inside && !it->is_object()) {
        log(name, "Карта не существует! Возвращаю дефолтное значение", default_value);
        return default_value;
    }
    return std::move(*it);
}

Value file_set_value(std::string_view file, std::string_view key, const Value& value, bool is_write_ds_map) {
    (void)is_write_ds_map;
    const std::string name(key);
    if (file_update(file, [&](Value& root) {
            root[name] = value;
            return true;
        })) {
        log(name, "Сохранили значение", value);
    }
    return value;
}

Value file_get_nested_value(std::string_view file, const Value& path, const Value& default_value,
                            bool is_list) {
    const std::string path_text = value_to_text(path);
    Loaded loaded = parse_text(read_file(file));
    if (loaded.state != FileState::parsed) {
        log(path_text, "Файл не существует! Возвращаю дефолтное значение", default_value);
        return default_value;
    }
    const Value* at = &loaded.root;
    const Value steps = path.is_array() ? path : Value::array({path});
    for (const auto& step : steps) {
        const std::string key = path_key(step);
        if (!at->is_object() || !at->contains(key)) {
            log(path_text, "Ключ " + key + " не существует! Возвращаю дефолтное значение", default_value);
            return default_value;
        }
        at = &(*at)[key];
    }
    if (is_list && !at->is_array()) {
        log(path_text, "Список не существует! Возвращаю дефолтное значение", default_value);
        return default_value;
    }
    Value result = *at;
    log(path_text, "Возвращаем значение", result);
    return result;
}

Value file_set_nested_value(std::string_view file, const Value& path, const Value& value) {
    const std::string path_text = value_to_text(path);
    const Value steps = path.is_array() ? path : Value::array({path});
    if (steps.empty()) {
        log_error("refused an empty path for", std::string(file));
        return value;
    }
    const bool written = file_update(file, [&](Value& root) {
        Value* at = &root;
        for (size_t i = 0; i + 1 < steps.size(); ++i) {
            const std::string key = path_key(steps[i]);
            Value& next = (*at)[key];  // a missing step becomes null, then an object
            if (next.is_null())
                next = Value::object();
            if (!next.is_object()) {
                log_error("path", path_text, "meets a value that is not an object at", key, "in",
                          std::string(file));
                return false;
            }
            at = &next;
        }
        (*at)[path_key(steps.back())] = value;
        return true;
    });
    if (written)
        log(path_text, "Сохранили значение", value);
    return value;
}

bool file_update(std::string_view file, const std::function<bool(Value& root)>& change) {
    Loaded loaded = load_for_update(file);
    Value root = loaded.state == FileState::parsed ? std::move(loaded.root) : Value::object();
    // A refused change leaves everything as it was, a damaged file included.
    if (!change(root))
        return false;
    if (loaded.state == FileState::damaged && !keep_aside(file))
        return false;
    return write_object(file, root);
}

void game_save_track_by_tab_name(std::string_view tab_name, double track) {
    file_update(main_save, [&](Value& root) {
        const auto plot = root.find("plot");
        if (plot == root.end() || !plot->is_array()) {
            log_error("plot does not exist!", "track of", std::string(tab_name), "not stored");
            return false;
        }
        for (auto& row : *plot) {
            const auto tab = row.is_object() ? row.find("tab") : row.end();
            if (tab != row.end() && tab->is_string() && tab->get_ref<const std::string&>() == tab_name) {
                row["track"] = track;
                return true;
            }
        }
        log_error("no plot row for " + std::string(tab_name) + ": its track is not stored");
        return true;
    });
    log("SAVE: track save");
}

std::string file_text_read(std::string_view file) {
    auto text = read_file(file);
    if (!text) {
        log("file not exists", std::string(file));
        return "";
    }
    return std::move(*text);
}

bool file_text_write(std::string_view file, std::string_view text) {
    std::string error;
    if (!engine::files_write_text(FileArea::save, file, text, &error)) {
        log_error("cannot write file", std::string(file), error);
        return false;
    }
    return true;
}

Value settings_load_value(std::string_view key, const Value& default_value, bool is_list,
                          bool is_ds_map_inside) {
    return file_get_value("settings", key, default_value, is_list, is_ds_map_inside);
}
Value settings_save_value(std::string_view key, const Value& value, bool is_write_ds_map) {
    return file_set_value("settings", key, value, is_write_ds_map);
}
Value player_get_value(std::string_view key, const Value& default_value, bool is_list,
                       bool is_ds_map_inside) {
    return file_get_value("player", key, default_value, is_list, is_ds_map_inside);
}
Value player_set_value(std::string_view key, const Value& value, bool is_write_ds_map) {
    return file_set_value("player", key, value, is_write_ds_map);
}
Value save_get_value(std::string_view key, const Value& default_value, bool is_list, bool is_ds_map_inside) {
    return file_get_value(main_save, key, default_value, is_list, is_ds_map_inside);
}
Value save_set_value(std::string_view key, const Value& value, bool is_write_ds_map) {
    return file_set_value(main_save, key, value, is_write_ds_map);
}
Value save_get_nested_value(const Value& path, const Value& default_value, bool is_list) {
    return file_get_nested_value(main_save, path, default_value, is_list);
}
Value save_set_nested_value(const Value& path, const Value& value) {
    return file_set_nested_value(main_save, path, value);
}
Value dots_get_nested_value(const Value& path, const Value& default_value, bool is_list) {
    return file_get_nested_value("tutorial", path, default_value, is_list);
}
Value dots_set_nested_value(const Value& path, const Value& value) {
    return file_set_nested_value("tutorial", path, value);
}

}  // namespace tolvane
