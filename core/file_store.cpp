#include "core/file_store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/json_text_kinds.h"
#include "core/log.h"
#include "core/save_restore.h"
#include "engine/data/files.h"
#include "engine/data/utf8.h"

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

// unreadable: a file is there but cannot be opened or read. It is never written over: its content may
// be the player's whole story, only out of reach for now.
enum class FileState { missing, unreadable, damaged, parsed };

// The text a write gave each top-level member of its document ("key":value), in the document's
// order, all in one string: the next write of that same document copies the members it did not change.
struct Encoding {
    struct Member {
        std::string key;
        std::size_t begin = 0, end = 0;
    };
    std::string text;
    std::vector<Member> members;
};

struct Loaded {
    FileState state = FileState::missing;
    Value root;
    std::string error;  // why an unreadable file could not be read
    std::optional<Encoding> encoding;  // the last write's, when the root is the document it wrote
};

// A file's bytes as a read found them.
struct Source {
    engine::FileRead status = engine::FileRead::missing;
    std::string text;
    std::string error;
};

Source read_area(FileArea area, std::string_view file) {
    Source source;
    source.status = engine::files_read(area, file, source.text, &source.error);
    return source;
}

// Two scans of the whole text: find_first_of tries the set once a byte, which costs a save file's
// length in calls.
bool has_line_break(std::string_view text) {
    return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

void strip_line_breaks(std::string& text) {
    if (!has_line_break(text))
        return;
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }),
               text.end());
}

// Reads look in the save area, then in the data folder. A save file that is there but cannot be read
// hides the data folder's file of the same name, as a readable one would.
// An unreadable file is reported once until it can be read again: the game asks for its values every
// frame, and one line says all there is to say.
std::unordered_set<std::string> g_reported_unreadable;

void report_unreadable(std::string_view what, std::string_view file, const std::string& error) {
    if (g_reported_unreadable.insert(std::string(what) + '\n' + std::string(file)).second)
        log_error(std::string(what), std::string(file), error);
}

void forget_unreadable(std::string_view file) {
    if (g_reported_unreadable.empty())
        return;
    std::erase_if(g_reported_unreadable, [&](const std::string& key) {
        return std::string_view(key).substr(key.find('\n') + 1) == file;
    });
}

// A folder of the data area is no data file: a save of the same name ("music") that is not there yet
// is missing, not unreadable.
bool data_folder_named(std::string_view file) {
    const auto path = engine::files_resolve(FileArea::data, file);
    std::error_code error;
    return path && std::filesystem::is_directory(*path, error);
}

Source read_source(std::string_view file) {
    Source source = read_area(FileArea::save, file);
    if (source.status == engine::FileRead::missing) {
        source = read_area(FileArea::data, file);
        if (source.status == engine::FileRead::unreadable && data_folder_named(file))
            source = Source{};
    }
    if (source.status == engine::FileRead::unreadable)
        report_unreadable("save file exists but cannot be read; the default is used", file, source.error);
    else
        forget_unreadable(file);
    return source;
}

bool has_pending(std::string_view file);
void flush_pending();

std::optional<std::string> read_file(std::string_view file) {
    if (has_pending(file))
        flush_pending();  // the raw read below waits for the writer's writes of the file

    Source source = read_source(file);
    if (source.status != engine::FileRead::read)
        return std::nullopt;
    return std::move(source.text);
}

// Documents nested deeper than the bound count as damaged: copying, comparing or writing one goes down a
// level of the stack for each level of the document, and a save file is the player's to change.
constexpr int max_nesting = file_store_max_nesting;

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

// Whether `text` is one JSON object nested no deeper than the bound, read as the JSON library reads
// it but building nothing: RFC 8259 with its whitespace, strings of valid UTF-8 without control bytes and
// with paired surrogate escapes, numbers that do not overflow a double, and a zero byte after the value
// taken as the input's end, as the library takes it. The encode checks every save file with it.
class ObjectScan {
  public:
    explicit ObjectScan(std::string_view text)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}

    bool run() {
        skip_space();
        if (p_ == end_ || *p_ != '{')
            return false;
        std::array<bool, max_nesting + 1> in_object{};
        int depth = 0;
        for (;;) {
            // A value is due.
            skip_space();
            if (p_ == end_)
                return false;
            bool value_done = true;
            switch (*p_) {
                case '{':
                case '[': {
                    const bool object = *p_ == '{';
                    if (++depth > max_nesting)
                        return false;
                    in_object[static_cast<std::size_t>(depth)] = object;
                    ++p_;
                    skip_space();
                    if (p_ != end_ && *p_ == (object ? '}' : ']')) {
                        ++p_;
                        --depth;
                    } else if (object) {
                        if (!key())
                            return false;
                        value_done = false;
                    } else {
                        value_done = false;
                    }
                    break;
                }
                case '"':
                    if (!string())
                        return false;
                    break;
                case 't':
                    if (!literal("true"))
                        return false;
                    break;
                case 'f':
                    if (!literal("false"))
                        return false;
                    break;
                case 'n':
                    if (!literal("null"))
                        return false;
                    break;
                default:
                    if (!number())
                        return false;
                    break;
            }
            if (!value_done)
                continue;
            // After a value: its container's separator or end, or the text's end at the top.
            for (;;) {
                skip_space();
                // What follows a zero byte is not read, but its brackets count towards the bound as the
                // store's loading counts them.
                if (depth == 0)
                    return p_ == end_ || (*p_ == '\0' && !nested_too_deep(rest()));
                if (p_ == end_)
                    return false;
                const bool object = in_object[static_cast<std::size_t>(depth)];
                if (*p_ == ',') {
                    ++p_;
                    if (object && !key())
                        return false;
                    break;
                }
                if (*p_ != (object ? '}' : ']'))
                    return false;
                ++p_;
                --depth;
            }
        }
    }

  private:
    void skip_space() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r'))
            ++p_;
    }
    // A member's name and its colon.
    bool key() {
        skip_space();
        if (p_ == end_ || *p_ != '"' || !string())
            return false;
        skip_space();
        if (p_ == end_ || *p_ != ':')
            return false;
        ++p_;
        return true;
    }
    std::string_view rest() const {
        return {reinterpret_cast<const char*>(p_), static_cast<std::size_t>(end_ - p_)};
    }
    bool literal(std::string_view word) {
        if (!rest().starts_with(word))
            return false;
        p_ += word.size();
        return true;
    }
    bool in(unsigned char low, unsigned char high) {
        if (p_ == end_ || *p_ < low || *p_ > high)
            return false;
        ++p_;
        return true;
    }
    int hex4() {
        int value = 0;
        for (int k = 0; k < 4; ++k, ++p_) {
            if (p_ == end_)
                return -1;
            const unsigned char c = *p_;
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return -1;
            value = value * 16 + digit;
        }
        return value;
    }
    bool string() {
        ++p_;  // the opening quote
        for (;;) {
            // Printable ASCII and two-byte UTF-8 sequences, the bulk of a save's texts: one step each
            // with nothing to mispredict, the position kept in a register.
            const unsigned char* p = p_;
            const unsigned char* const end = end_;
#if defined(__SSE2__)
            // Sixteen bytes at a time up to the first quote, backslash or control, while the bytes above
            // ASCII are whole two-byte sequences.
            while (end - p >= 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                const auto mask = [](__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); };
                const unsigned high = mask(v);
                // Signed bytes: those above ASCII are below zero, so "below 0x20" holds them as well.
                const unsigned stop = (mask(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                                         _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')))) |
                                       mask(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)))) &
                                      ~high;
                unsigned length = stop ? static_cast<unsigned>(std::countr_zero(stop)) : 16;
                const unsigned within = (1u << length) - 1;
                if (high & within) {
                    // Leads 0xC2..0xDF are -62..-33 signed, continuations 0x80..0xBF are -128..-65.
                    unsigned lead = mask(_mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-63)),
                                                       _mm_cmplt_epi8(v, _mm_set1_epi8(-32)))) &
                                    within;
                    const unsigned tail = mask(_mm_cmplt_epi8(v, _mm_set1_epi8(-64))) & within;
                    if ((lead | tail) != (high & within))
                        break;
                    if (lead & (1u << (length - 1))) {  // its continuation is past what is taken
                        --length;
                        lead &= ~(1u << length);
                    }
                    if (tail != lead << 1)
                        break;
                }
                p += length;
                if (stop)
                    break;
            }
#endif
            while (end - p >= 2) {
                // Plain ASCII passes, as does a two-byte UTF-8 sequence; anything else takes a look.
                const unsigned char kind = json_text::kinds[p[0]];
                const bool pair =
                    kind == json_text::two_byte_lead && json_text::kinds[p[1]] == json_text::continuation;
                if (!((kind == json_text::plain) | pair))
                    break;
                p += 1 + pair;
            }
            p_ = p;
            if (p_ == end_)
                return false;
            const unsigned char c = *p_++;
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (p_ == end_)
                    return false;
                const unsigned char e = *p_++;
                if (e == 'u') {
                    const int first = hex4();
                    if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF))
                        return false;
                    if (first >= 0xD800 && first <= 0xDBFF) {
                        if (!in('\\', '\\') || !in('u', 'u'))
                            return false;
                        const int second = hex4();
                        if (second < 0xDC00 || second > 0xDFFF)
                            return false;
                    }
                } else if (!std::strchr("\"\\/bfnrt", e) || e == '\0') {
                    return false;
                }
                continue;
            }
            // A multi-byte UTF-8 sequence, well formed and shortest.
            if (c >= 0xC2 && c <= 0xDF) {
                if (!in(0x80, 0xBF))
                    return false;
            } else if (c == 0xE0) {
                if (!in(0xA0, 0xBF) || !in(0x80, 0xBF))
                    return false;
            } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
                if (!in(0x80, 0xBF) || !in(0x80, 0xBF))
                    return false;
            } else if (c == 0xED) {
                if (!in(0x80, 0x9F) || !in(0x80, 0xBF))
                    return false;
            } else if (c == 0xF0) {
                if (!in(0x90, 0xBF) || !in(0x80, 0xBF) || !in(0x80, 0xBF))
                    return false;
            } else if (c >= 0xF1 && c <= 0xF3) {
                if (!in(0x80, 0xBF) || !in(0x80, 0xBF) || !in(0x80, 0xBF))
                    return false;
            } else if (c == 0xF4) {
                if (!in(0x80, 0x8F) || !in(0x80, 0xBF) || !in(0x80, 0xBF))
                    return false;
            } else {
                return false;
            }
        }
    }
    bool digits(long long& count) {
        const unsigned char* from = p_;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9')
            ++p_;
        count = p_ - from;
        return count > 0;
    }
    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, and not beyond a double's range: the library reads
    // a number too large for its integers as a double and refuses one that overflows.
    bool number() {
        const unsigned char* from = p_;
        if (*p_ == '-')
            ++p_;
        if (p_ == end_ || *p_ < '0' || *p_ > '9')
            return false;
        long long whole = 1;
        if (*p_ == '0')
            ++p_;
        else
            digits(whole);
        const bool zero = p_[-1] == '0' && whole == 1;
        long long count = 0;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (!digits(count))
                return false;
        }
        long long exponent = 0;
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            bool negative = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-'))
                negative = *p_++ == '-';
            const unsigned char* at = p_;
            if (!digits(count))
                return false;
            for (; at != p_ && exponent < 1000000; ++at)
                exponent = exponent * 10 + (*at - '0');
            if (negative)
                exponent = -exponent;
        }
        // The decimal magnitude is at most this; only a large one can overflow.
        if ((zero ? 0 : whole) + exponent <= 300)
            return true;
        double ignored = 0;
        const auto [end, error] = std::from_chars(reinterpret_cast<const char*>(from),
                                                  reinterpret_cast<const char*>(p_), ignored);
        (void)end;
        // Out of range here is an overflow: an underflow needs a negative magnitude.
        return error != std::errc::result_out_of_range;
    }

    const unsigned char* p_;
    const unsigned char* end_;
};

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

Loaded parse_source(Source source) {
    if (source.status == engine::FileRead::unreadable) {
        Loaded loaded;
        loaded.state = FileState::unreadable;
        loaded.error = std::move(source.error);
        return loaded;
    }
    if (source.status == engine::FileRead::missing)
        return parse_text(std::nullopt);
    return parse_text(std::move(source.text));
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

    // An object at the top, its members' text copied from `base` where `changed` does not name them
    // (`changed` null: every member changed); the text of each member goes into `members`.
    void top(Value& root, const Encoding* base, const std::vector<std::string>* changed,
             std::vector<Encoding::Member>& members) {
        out_ += '{';
        bool first = true;
        std::size_t at = 0;  // in base->members, which run in the same order
        for (auto& [key, element] : root.get_ref<Value::object_t&>()) {
            if (!first)
                out_ += ',';
            first = false;
            const std::size_t begin = out_.size();
            const Encoding::Member* was = nullptr;
            if (base != nullptr && changed != nullptr) {
                while (at < base->members.size() && base->members[at].key < key)
                    ++at;
                if (at < base->members.size() && base->members[at].key == key &&
                    std::find(changed->begin(), changed->end(), key) == changed->end())
                    was = &base->members[at];
            }
            if (was != nullptr) {
                out_.append(base->text, was->begin, was->end - was->begin);
            } else {
                key_text(key);
                out_ += ':';
                value(element);
            }
            members.push_back({key, begin, out_.size()});
        }
        out_ += '}';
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
        // The library's own digit writer, the one its dump calls, straight into a buffer: the file's
        // digits are the dump's to the last one (its shortest form is not always the standard
        // library's: 1e23 is 9.999999999999999e+22), without a serializer and a string per number.
        char buffer[64];
        const std::string_view digits(
            buffer, static_cast<std::size_t>(
                        nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, number) - buffer));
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
            const size_t length = engine::utf8_sequence_length(text, i);
            if (length == 0)
                return false;
            i += length;
        }
        return true;
    }

    static bool valid_utf8(std::string_view text) {
        for (size_t i = 0; i < text.size();) {
            const size_t length = engine::utf8_sequence_length(text, i);
            if (length == 0)
                return false;
            i += length;
        }
        return true;
    }

    std::string& out_;
    bool exact_ = true;
};

// The store keeps the parsed document of each file it read or wrote, with the file's stamp at that
// time (engine/data/files.h), so that a read parses a file again only once it has changed on disk, and
// a write starts from the document it left. A stamp is trusted only when the file's times lie well
// before the moment it was taken: a file changed again within the file system's time step may keep
// its stamp. Until then the store holds the file's bytes as well and compares them instead.
struct KeptDocument {
    std::string path;  // where the file was, as the areas' roots stood then
    FileArea area = FileArea::save;
    engine::FileStamp stamp;
    long long stamped_at_ns = 0;
    bool has_text = false;
    std::string text;
    Value root;
    std::optional<Encoding> encoding;  // when the store wrote the file from this document
};
std::unordered_map<std::string, KeptDocument> g_kept;
std::string g_encode_buffer;

// Writes held for the end of the frame while coalescing is on: each file's whole document, in the order
// the files were first written, so the flush keeps the order between files.
struct PendingWrite {
    std::string file;
    Value root;
    std::optional<Encoding> base;  // the file's last encoding, while only `changed` differ from it
    std::vector<std::string> changed;
};
std::vector<PendingWrite> g_pending;
bool g_coalescing = false;

PendingWrite* pending_of(std::string_view file) {
    for (PendingWrite& pending : g_pending)
        if (pending.file == file)
            return &pending;
    return nullptr;
}

// Writes handed to the writer thread at a frame's end (engine/data/files.h), in that order. Until the
// writer is done with one, its document answers the reads of its file and starts its next write; once
// done, the store keeps it as after a write of its own.
struct InFlight {
    std::string file;
    unsigned long long ticket = 0;
    Value root;
    std::optional<Encoding> encoding;
    bool exact = true;
    bool taken = false;  // a later write of the file took the document
};
std::vector<InFlight> g_in_flight;

// The newest write of the file under way, while its document is still there.
InFlight* in_flight_of(std::string_view file) {
    for (auto it = g_in_flight.rbegin(); it != g_in_flight.rend(); ++it)
        if (it->file == file)
            return it->taken ? nullptr : &*it;
    return nullptr;
}

void collect_done();

// For a change that cannot fail halfway: the held write of the file, made from the document on its way
// to disk when there is none (taken, not copied), or nullptr when neither holds an object.
PendingWrite* held_object(std::string_view file) {
    if (PendingWrite* pending = pending_of(file))
        return pending->root.is_object() ? pending : nullptr;
    if (g_in_flight.empty())
        return nullptr;
    collect_done();
    InFlight* write = in_flight_of(file);
    if (write == nullptr || !write->root.is_object())
        return nullptr;
    write->taken = true;
    g_pending.push_back({std::string(file), std::move(write->root), std::move(write->encoding), {}});
    write->root = Value();
    return &g_pending.back();
}

bool has_in_flight(std::string_view file) {
    return std::any_of(g_in_flight.begin(), g_in_flight.end(),
                       [&](const InFlight& write) { return write.file == file; });
}

// Above the coarsest time step of the file systems a save area may be on (two seconds).
constexpr long long stamp_margin_ns = 2'500'000'000;

long long wall_clock_ns() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool stamp_trusted(const engine::FileStamp& stamp, long long stamped_at_ns) {
    return stamp.modified_ns < stamped_at_ns - stamp_margin_ns &&
           stamp.changed_ns < stamped_at_ns - stamp_margin_ns;
}

std::string resolved_path(FileArea area, std::string_view file) {
    const auto path = engine::files_resolve(area, file);
    return path ? path->string() : std::string();
}

// Keeps the document of the file as it is now; `text` is its bytes, kept while the stamp cannot be
// trusted yet.
void keep_document(std::string_view file, FileArea area, const engine::FileStamp& stamp, long long stamped_at,
                   std::string&& text, Value&& root, std::optional<Encoding>&& encoding = std::nullopt) {
    KeptDocument& kept = g_kept[std::string(file)];
    kept.path = resolved_path(area, file);
    kept.area = area;
    kept.stamp = stamp;
    kept.stamped_at_ns = stamped_at;
    kept.has_text = !stamp_trusted(stamp, stamped_at);
    kept.text.clear();
    if (kept.has_text)
        kept.text.swap(text);
    else
        kept.text.shrink_to_fit();
    kept.root = std::move(root);
    kept.encoding = std::move(encoding);
}

// The kept document of the file when it still stands for the file's bytes. `text` and `status` get the
// bytes when they had to be read for the answer (the caller then needs not read them again).
KeptDocument* kept_if_current(std::string_view file, FileArea area, const engine::FileStamp& stamp,
                              std::optional<Source>& read) {
    const auto it = g_kept.find(std::string(file));
    if (it == g_kept.end())
        return nullptr;
    KeptDocument& kept = it->second;
    if (kept.area != area || kept.stamp != stamp || kept.path != resolved_path(area, file)) {
        g_kept.erase(it);
        return nullptr;
    }
    if (stamp_trusted(kept.stamp, kept.stamped_at_ns))
        return &kept;
    const long long now = wall_clock_ns();
    read = read_area(area, file);
    if (!kept.has_text || read->status != engine::FileRead::read || read->text != kept.text) {
        g_kept.erase(it);
        return nullptr;
    }
    // The bytes are still ours as of now: the stamp counts from now, and once trusted the bytes go.
    kept.stamped_at_ns = now;
    if (stamp_trusted(kept.stamp, now)) {
        kept.has_text = false;
        std::string().swap(kept.text);
    }
    return &kept;
}

// The document a read answers from: the kept one while the file is unchanged, else the file parsed
// now (and kept when it parsed). nullptr, with the reason in `loaded`, when there is none.
const Value* document_for_read(std::string_view file, Loaded& loaded) {
    collect_done();
    if (const PendingWrite* pending = pending_of(file))
        return &pending->root;
    if (const InFlight* write = in_flight_of(file))
        return &write->root;
    engine::FileStamp stamp;
    FileArea area = FileArea::save;
    engine::FileRead found = engine::files_stamp(area, file, stamp);
    if (found == engine::FileRead::missing) {
        area = FileArea::data;
        found = engine::files_stamp(area, file, stamp);
        if (found == engine::FileRead::unreadable && data_folder_named(file))
            found = engine::FileRead::missing;
    }
    if (found == engine::FileRead::missing) {
        g_kept.erase(std::string(file));
        forget_unreadable(file);
        loaded.state = FileState::missing;
        return nullptr;
    }
    std::optional<Source> read;
    if (found == engine::FileRead::read) {
        if (KeptDocument* kept = kept_if_current(file, area, stamp, read)) {
            forget_unreadable(file);
            return &kept->root;
        }
    }
    const long long stamped_at = wall_clock_ns();
    if (!read)
        read = read_area(area, file);
    if (read->status == engine::FileRead::unreadable || found == engine::FileRead::unreadable) {
        g_kept.erase(std::string(file));
        report_unreadable("save file exists but cannot be read; the default is used", file, read->error);
        loaded.state = FileState::unreadable;
        return nullptr;
    }
    forget_unreadable(file);
    // The bytes stay beside the document while the stamp cannot be trusted (parsing strips a copy).
    std::string text = stamp_trusted(stamp, stamped_at) ? std::string() : read->text;
    loaded = parse_source(std::move(*read));
    if (loaded.state != FileState::parsed) {
        g_kept.erase(std::string(file));
        return nullptr;
    }
    keep_document(file, area, stamp, stamped_at, std::move(text), std::move(loaded.root));
    return &g_kept[std::string(file)].root;
}

// Encodes the root (bringing it to its parsed form) and replaces the file; on success the store keeps
// the document for the next read or write of the file. With `base`, the root is the document that
// encoding was made from, changed only in the top-level members `changed` names.
// Encodes the root into `text` (its members into `encoding`); false when the text is not exactly the
// document (it is then not kept).
bool encode(Value& root, const Encoding* base, const std::vector<std::string>* changed, std::string& text,
            Encoding& encoding) {
    text.clear();
    Encoder encoder(text);
    if (root.is_object())
        encoder.top(root, base, changed, encoding.members);
    else
        encoder.value(root);
    return encoder.exact();
}

bool write_now(std::string_view file, Value& root, const Encoding* base = nullptr,
               const std::vector<std::string>* changed = nullptr) {
    std::string& text = g_encode_buffer;
    Encoding encoding;
    const bool exact = encode(root, base, changed, text, encoding);
    std::string error;
    g_kept.erase(std::string(file));
    if (!engine::files_write_text(FileArea::save, file, text, &error)) {
        log_error("cannot write save file", std::string(file), error);
        return false;
    }
    engine::FileStamp stamp;
    const long long stamped_at = wall_clock_ns();
    if (exact && engine::files_stamp(FileArea::save, file, stamp) == engine::FileRead::read) {
        std::optional<Encoding> kept_encoding;
        if (root.is_object()) {
            encoding.text = text;
            kept_encoding = std::move(encoding);
        }
        keep_document(file, FileArea::save, stamp, stamped_at, std::move(text), std::move(root),
                      std::move(kept_encoding));
    }
    return true;
}

// Writes the document now, or holds it for the frame's end while coalescing is on. `loaded_encoding`
// and `changed` as write_now's `base` and `changed`.
bool write_object(std::string_view file, Value& root, std::optional<Encoding>&& loaded_encoding = std::nullopt,
                  const std::vector<std::string>* changed = nullptr) {
    if (!g_coalescing)
        return write_now(file, root, loaded_encoding ? &*loaded_encoding : nullptr, changed);
    g_kept.erase(std::string(file));
    if (PendingWrite* pending = pending_of(file)) {
        pending->root = std::move(root);
        pending->base.reset();
    } else {
        g_pending.push_back({std::string(file), std::move(root), std::move(loaded_encoding),
                             changed != nullptr ? *changed : std::vector<std::string>()});
        if (changed == nullptr)
            g_pending.back().base.reset();
    }
    return true;
}

// The file's document for a write: the kept one when the save area's file is still what it stood
// for (taken out of the store: it comes back after the next successful write), else parsed from the
// file. Only the save area counts: a write never starts from the data folder's file.
Loaded load_for_update(std::string_view file) {
    engine::FileStamp stamp;
    std::optional<Source> read;
    if (g_kept.contains(std::string(file)) &&
        engine::files_stamp(FileArea::save, file, stamp) == engine::FileRead::read) {
        if (KeptDocument* kept = kept_if_current(file, FileArea::save, stamp, read)) {
            Loaded loaded;
            loaded.state = FileState::parsed;
            loaded.root = std::move(kept->root);
            loaded.encoding = std::move(kept->encoding);
            if (kept->has_text)
                g_encode_buffer.swap(kept->text);  // its buffer serves the next encode
            g_kept.erase(std::string(file));
            return loaded;
        }
    }
    g_kept.erase(std::string(file));
    if (!read)
        read = read_area(FileArea::save, file);
    return parse_source(std::move(*read));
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

bool has_pending(std::string_view file) {
    return pending_of(file) != nullptr;
}

// Takes the outcomes of the writer's finished writes: a failed one is reported as a write of its own
// would be (the file stays as it was; a later write that took its document still carries its changes),
// a written one's document is kept unless a later write of the file is held or under way.
void collect_done() {
    if (g_in_flight.empty())
        return;
    for (engine::FileWriteDone& done : engine::files_queued_writes_done()) {
        const auto it = std::find_if(g_in_flight.begin(), g_in_flight.end(),
                                     [&](const InFlight& write) { return write.ticket == done.ticket; });
        if (it == g_in_flight.end())
            continue;  // its file was deleted since
        if (!done.written) {
            log_error("cannot write save file", it->file, done.error);
        } else if (!it->taken && it->exact && done.stamp && in_flight_of(it->file) == &*it &&
                   !pending_of(it->file)) {
            keep_document(it->file, FileArea::save, *done.stamp, done.stamped_at_ns, std::move(done.text),
                          std::move(it->root), std::move(it->encoding));
        }
        g_in_flight.erase(it);
    }
}

// The frame's end: each held write is encoded here and handed to the writer thread, in the order held.
void hand_over_pending() {
    collect_done();
    std::vector<PendingWrite> pending;
    pending.swap(g_pending);
    for (PendingWrite& write : pending) {
        InFlight flight;
        std::string text;
        Encoding encoding;
        flight.exact = encode(write.root, write.base ? &*write.base : nullptr, &write.changed, text, encoding);
        if (write.root.is_object()) {
            encoding.text = text;
            flight.encoding = std::move(encoding);
        }
        g_kept.erase(write.file);
        std::string error;
        flight.ticket = engine::files_write_text_queued(FileArea::save, write.file, std::move(text), &error);
        if (flight.ticket == 0) {
            log_error("cannot write save file", write.file, error);
            continue;
        }
        flight.file = std::move(write.file);
        flight.root = std::move(write.root);
        g_in_flight.push_back(std::move(flight));
    }
}

// Hands over what is held and waits until every file is on disk.
void flush_pending() {
    hand_over_pending();
    engine::files_queued_writes_wait();
    collect_done();
}

// file_update, told when the change sets the one top-level member `only` (null: it may change anything).
bool update_document(std::string_view file, const std::function<bool(Value& root)>& change,
                     const std::string* only) {
    collect_done();
    if (InFlight* write = pending_of(file) ? nullptr : in_flight_of(file)) {
        // The file's newest document is on its way to disk: the change starts from it, held as a write.
        Value root = write->root;
        if (!change(root))
            return false;
        write->taken = true;
        write->root = Value();
        std::optional<Encoding> base = std::move(write->encoding);
        if (only == nullptr || !base)
            return write_object(file, root);
        const std::vector<std::string> changed{*only};
        return write_object(file, root, std::move(base), &changed);
    }
    if (PendingWrite* pending = pending_of(file)) {
        // A change refused halfway leaves the held document as it was.
        Value root = pending->root;
        if (!change(root))
            return false;
        pending->root = std::move(root);
        if (only == nullptr)
            pending->base.reset();
        else if (std::find(pending->changed.begin(), pending->changed.end(), *only) == pending->changed.end())
            pending->changed.push_back(*only);
        return true;
    }
    Loaded loaded = load_for_update(file);
    if (loaded.state == FileState::unreadable) {
        report_unreadable("save file exists but cannot be read; not written over", file, loaded.error);
        return false;
    }
    Value root = loaded.state == FileState::parsed ? std::move(loaded.root) : Value::object();
    // A refused change leaves everything as it was, a damaged file included.
    if (!change(root))
        return false;
    if (loaded.state == FileState::damaged && !keep_aside(file))
        return false;
    if (only == nullptr || !loaded.encoding)
        return write_object(file, root);
    const std::vector<std::string> changed{*only};
    return write_object(file, root, std::move(loaded.encoding), &changed);
}

}  // namespace

void file_store_coalesce_writes(bool on) {
    if (!on)
        flush_pending();
    g_coalescing = on;
}

bool file_store_coalescing() {
    return g_coalescing;
}

void file_store_flush() {
    flush_pending();
}

void file_store_end_frame() {
    hand_over_pending();
}

bool file_store_has_pending_writes() {
    collect_done();
    return !g_pending.empty() || !g_in_flight.empty();
}

bool file_exists(std::string_view file) {
    collect_done();
    return pending_of(file) || has_in_flight(file) || engine::files_exists(FileArea::save, file);
}

bool file_delete(std::string_view file) {
    std::erase_if(g_pending, [&](const PendingWrite& pending) { return pending.file == file; });
    // The delete waits for the writer's writes of the file, whose outcomes are taken first.
    const bool deleted = engine::files_delete(FileArea::save, file);
    collect_done();
    std::erase_if(g_in_flight, [&](const InFlight& write) { return write.file == file; });
    g_kept.erase(std::string(file));
    return deleted;
}

bool file_store_text_is_object(std::string_view text) {
    // As parse_text reads it, without building the document.
    std::string stripped;
    if (has_line_break(text)) {
        stripped = text;
        strip_line_breaks(stripped);
        text = stripped;
    }
    const std::size_t first = text.find_first_not_of(" \t");
    if (text == not_found || first == std::string_view::npos || text[first] != '{')
        return false;
    return ObjectScan(text).run();
}

void file_store_start() {
    save_restore_recover();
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
    Loaded loaded;
    const Value* root = document_for_read(file, loaded);
    return root ? *root : undefined;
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
    Loaded loaded;
    const Value* root = document_for_read(file, loaded);
    if (!root) {
        log(name, "Файл не существует! Возвращаю дефолтное значение", default_value);
        return default_value;
    }
    const auto it = root->find(name);
    if (it == root->end()) {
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
    return *it;
}

Value file_set_value(std::string_view file, std::string_view key, const Value& value, bool is_write_ds_map) {
    (void)is_write_ds_map;
    const std::string name(key);
    // A key set on a held document cannot fail halfway: no copy to fall back on is needed.
    if (PendingWrite* pending = held_object(file)) {
        pending->root[name] = value;
        if (std::find(pending->changed.begin(), pending->changed.end(), name) == pending->changed.end())
            pending->changed.push_back(name);
        log(name, "Сохранили значение", value);
        return value;
    }
    if (update_document(
            file,
            [&](Value& root) {
                root[name] = value;
                return true;
            },
            &name)) {
        log(name, "Сохранили значение", value);
    }
    return value;
}

Value file_get_nested_value(std::string_view file, const Value& path, const Value& default_value,
                            bool is_list) {
    const std::string path_text = value_to_text(path);
    Loaded loaded;
    const Value* at = document_for_read(file, loaded);
    if (!at) {
        log(path_text, "Файл не существует! Возвращаю дефолтное значение", default_value);
        return default_value;
    }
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
    return update_document(file, change, nullptr);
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
    // Written after every held write, as the order of calls asks.
    file_store_flush();
    std::string error;
    if (std::string old;
        engine::files_read(FileArea::save, file, old, &error) == engine::FileRead::unreadable) {
        report_unreadable("save file exists but cannot be read; not written over", file, error);
        return false;
    }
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
