// A small pull reader for the plot files: it walks JSON text in place and decodes only what the
// loader asks for, so the plot loads straight into its records without a document in between.
// Internal to the narrative folder. Inline, so that the loader's many small calls fold into it.
#pragma once

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tolvane::plot_json {

enum class Kind { object, array, string, number, boolean, null, end, invalid };

class Reader {
  public:
    explicit Reader(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    // The kind of the next value (after whitespace), without consuming it.
    Kind peek();

    // Objects: begin_object(), then while next_key(key) read or skip the value. The key view stays
    // valid until the next call (it may point into a scratch buffer when the key has escapes).
    bool begin_object();
    bool next_key(std::string_view& key);
    // Arrays: begin_array(), then while next_element() read or skip the element.
    bool begin_array();
    bool next_element();

    bool read_string(std::string& out);
    bool read_number(double& out);
    bool read_bool(bool& out);
    bool read_null();
    // Skips any value; `raw` gets its text as written.
    bool skip_value(std::string_view* raw = nullptr);

    // True once the whole text has been read (only whitespace left).
    bool at_end();

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Sets an error at the current position unless one is already set; returns false.
    bool fail(const std::string& message);
    // "line L, column C" of the current position.
    std::string position() const;

  private:
    void skip_whitespace();
    void skip_whitespace_run();
    bool expect(char c);
    // The step between members or elements: false at the closing bracket, else past a comma if due.
    bool next_in_container(char close);
    bool scan_string(std::string* out, std::string_view* view);
    bool scan_number(double* out);

    const char* begin_;
    const char* p_;
    const char* end_;
    std::string error_;
    std::string scratch_;
    bool first_in_container_ = false;
};

}  // namespace tolvane::plot_json

// ---- implementation -----------------------------------------------------------------------------

namespace tolvane::plot_json {
namespace detail {

inline bool is_space(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
inline bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

inline std::uint64_t load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

constexpr std::uint64_t ones = 0x0101010101010101ull;
constexpr std::uint64_t highs = 0x8080808080808080ull;

// High bit set in the bytes of `word` that are below `limit` (exact for bytes below 0x80).
inline std::uint64_t bytes_below(std::uint64_t word, unsigned char limit) {
    return (word - ones * limit) & ~word & highs;
}

// High bit set in the bytes of `word` that are '"', a backslash or a control character: where a string
// scan must look. Bytes above the first one may be marked wrongly; the first is exact.
inline std::uint64_t string_stops(std::uint64_t word) {
    const std::uint64_t quote = bytes_below(word ^ (ones * '"'), 1);
    const std::uint64_t backslash = bytes_below(word ^ (ones * '\\'), 1);
    const std::uint64_t control = bytes_below(word, 0x20);
    return quote | backslash | control;
}

inline bool has_string_stop(std::uint64_t word) {
    return string_stops(word) != 0;
}

// High bit set in exactly the bytes of `word` that equal c.
inline std::uint64_t bytes_equal(std::uint64_t word, char c) {
    constexpr std::uint64_t lows = ~highs;
    const std::uint64_t x = word ^ (ones * static_cast<unsigned char>(c));
    return ~(((x & lows) + lows) | x | lows);
}

// High bit set in exactly the bytes of `word` that are not JSON whitespace.
inline std::uint64_t non_space_bytes(std::uint64_t word) {
    const std::uint64_t space =
        bytes_equal(word, ' ') | bytes_equal(word, '\n') | bytes_equal(word, '\r') | bytes_equal(word, '\t');
    return ~space & highs;
}

// Position of the first marked byte of a non-zero mask, in text order.
inline int first_marked(std::uint64_t mask) {
    return std::countr_zero(mask) / 8;
}

inline void append_utf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

inline int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace detail

using namespace detail;

inline void Reader::skip_whitespace() {
    if (p_ < end_ && is_space(*p_))  // mostly there is nothing to skip: that test stays inline
        skip_whitespace_run();
}

inline void Reader::skip_whitespace_run() {
    // Indented files have long runs of spaces; take them eight at a time and stop at the exact byte.
    if constexpr (std::endian::native == std::endian::little) {
        while (end_ - p_ >= 8) {
            const std::uint64_t marks = non_space_bytes(load8(p_));
            if (marks) {
                p_ += first_marked(marks);
                return;
            }
            p_ += 8;
        }
    }
    while (p_ < end_ && is_space(*p_))
        ++p_;
}

inline bool Reader::fail(const std::string& message) {
    if (error_.empty())
        error_ = message + " at " + position();
    return false;
}

inline std::string Reader::position() const {
    int line = 1;
    int column = 1;
    for (const char* q = begin_; q < p_ && q < end_; ++q) {
        if (*q == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(*q) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

inline bool Reader::expect(char c) {
    skip_whitespace();
    if (p_ < end_ && *p_ == c) {
        ++p_;
        return true;
    }
    return fail(std::string("expected '") + c + "'");
}

inline Kind Reader::peek() {
    if (failed())
        return Kind::invalid;
    skip_whitespace();
    if (p_ >= end_)
        return Kind::end;
    switch (*p_) {
        case '{':
            return Kind::object;
        case '[':
            return Kind::array;
        case '"':
            return Kind::string;
        case 't':
        case 'f':
            return Kind::boolean;
        case 'n':
            return Kind::null;
        default:
            return (*p_ == '-' || is_digit(*p_)) ? Kind::number : Kind::invalid;
    }
}

inline bool Reader::begin_object() {
    if (failed() || !expect('{'))
        return false;
    first_in_container_ = true;
    return true;
}

inline bool Reader::next_in_container(char close) {
    if (failed())
        return false;
    skip_whitespace();
    if (p_ < end_ && *p_ == close) {
        ++p_;
        first_in_container_ = false;
        return false;
    }
    if (!first_in_container_ && !expect(','))
        return false;
    first_in_container_ = false;
    return true;
}

inline bool Reader::next_key(std::string_view& key) {
    if (!next_in_container('}'))
        return false;
    skip_whitespace();
    if (p_ >= end_ || *p_ != '"')
        return fail("expected a key");
    if (!scan_string(nullptr, &key))
        return false;
    return expect(':');
}

inline bool Reader::begin_array() {
    if (failed() || !expect('['))
        return false;
    first_in_container_ = true;
    return true;
}

inline bool Reader::next_element() {
    return next_in_container(']');
}

inline bool Reader::scan_string(std::string* out, std::string_view* view) {
    ++p_;  // opening quote
    const char* run = p_;
    // Fast path: no escapes, the value is a view of the text itself.
    while (end_ - p_ >= 8) {
        const std::uint64_t stops = string_stops(load8(p_));
        if (stops) {
            if constexpr (std::endian::native == std::endian::little)
                p_ += first_marked(stops);
            break;
        }
        p_ += 8;
    }
    while (p_ < end_) {
        const char c = *p_;
        if (c == '"') {
            if (view)
                *view = std::string_view(run, static_cast<std::size_t>(p_ - run));
            if (out)
                out->assign(run, static_cast<std::size_t>(p_ - run));
            ++p_;
            return true;
        }
        if (c == '\\')
            break;
        if (static_cast<unsigned char>(c) < 0x20)
            return fail("control character in a string");
        ++p_;
    }
    if (p_ >= end_)
        return fail("unterminated string");
    std::string& decoded = out ? *out : scratch_;
    decoded.assign(run, static_cast<std::size_t>(p_ - run));
    while (p_ < end_) {
        const char c = *p_++;
        if (c == '"') {
            if (view)
                *view = decoded;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20)
            return fail("control character in a string");
        if (c != '\\') {
            // Plain bytes up to the next quote, escape or control character go over in one piece.
            const char* plain = p_ - 1;
            while (end_ - p_ >= 8 && !has_string_stop(load8(p_)))
                p_ += 8;
            while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20)
                ++p_;
            decoded.append(plain, static_cast<std::size_t>(p_ - plain));
            continue;
        }
        if (p_ >= end_)
            break;
        const char e = *p_++;
        switch (e) {
            case '"':
                decoded += '"';
                break;
            case '\\':
                decoded += '\\';
                break;
            case '/':
                decoded += '/';
                break;
            case 'b':
                decoded += '\b';
                break;
            case 'f':
                decoded += '\f';
                break;
            case 'n':
                decoded += '\n';
                break;
            case 'r':
                decoded += '\r';
                break;
            case 't':
                decoded += '\t';
                break;
            case 'u': {
                auto read_hex4 = [this](unsigned& value) {
                    if (end_ - p_ < 4)
                        return false;
                    value = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int h = hex_value(p_[i]);
                        if (h < 0)
                            return false;
                        value = value * 16 + static_cast<unsigned>(h);
                    }
                    p_ += 4;
                    return true;
                };
                unsigned code = 0;
                if (!read_hex4(code))
                    return fail("bad \\u escape");
                if (code >= 0xD800 && code <= 0xDBFF) {
                    unsigned low = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                        return fail("lone surrogate in \\u escape");
                    p_ += 2;
                    if (!read_hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return fail("bad surrogate pair");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    return fail("lone surrogate in \\u escape");
                }
                append_utf8(decoded, code);
                break;
            }
            default:
                return fail("bad escape in a string");
        }
    }
    return fail("unterminated string");
}

inline bool Reader::scan_number(double* out) {
    const char* start = p_;
    const char* q = p_;
    if (q < end_ && *q == '-')
        ++q;
    if (q >= end_ || !is_digit(*q))
        return fail("bad number");
    if (*q == '0') {
        ++q;
    } else {
        while (q < end_ && is_digit(*q))
            ++q;
    }
    if (q < end_ && *q == '.') {
        ++q;
        if (q >= end_ || !is_digit(*q))
            return fail("bad number");
        while (q < end_ && is_digit(*q))
            ++q;
    }
    if (q < end_ && (*q == 'e' || *q == 'E')) {
        ++q;
        if (q < end_ && (*q == '+' || *q == '-'))
            ++q;
        if (q >= end_ || !is_digit(*q))
            return fail("bad number");
        while (q < end_ && is_digit(*q))
            ++q;
    }
    if (out && q - start <= 15 &&
        std::find_if(start, q, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == q) {
        // Whole numbers (ids, counts) are most of a plot's numbers: read them directly.
        const bool negative = *start == '-';
        std::int64_t value = 0;
        for (const char* d = start + (negative ? 1 : 0); d < q; ++d)
            value = value * 10 + (*d - '0');
        *out = static_cast<double>(negative ? -value : value);
    } else if (out) {
        const auto result = std::from_chars(start, q, *out);
        if (result.ec != std::errc())
            return fail("number out of range");
    }
    p_ = q;
    return true;
}

inline bool Reader::read_string(std::string& out) {
    if (peek() != Kind::string)
        return fail("expected a text");
    return scan_string(&out, nullptr);
}

inline bool Reader::read_number(double& out) {
    if (peek() != Kind::number)
        return fail("expected a number");
    return scan_number(&out);
}

inline bool Reader::read_bool(bool& out) {
    if (peek() != Kind::boolean)
        return fail("expected true or false");
    if (end_ - p_ >= 4 && std::memcmp(p_, "true", 4) == 0) {
        p_ += 4;
        out = true;
        return true;
    }
    if (end_ - p_ >= 5 && std::memcmp(p_, "false", 5) == 0) {
        p_ += 5;
        out = false;
        return true;
    }
    return fail("bad literal");
}

inline bool Reader::read_null() {
    if (peek() == Kind::null && end_ - p_ >= 4 && std::memcmp(p_, "null", 4) == 0) {
        p_ += 4;
        return true;
    }
    return fail("expected null");
}

inline bool Reader::skip_value(std::string_view* raw) {
    const Kind kind = peek();
    const char* start = p_;
    bool ok = false;
    switch (kind) {
        case Kind::object: {
            ok = begin_object();
            std::string_view key;
            while (ok && next_key(key))
                ok = skip_value();
            ok = ok && !failed();
            break;
        }
        case Kind::array:
            ok = begin_array();
            while (ok && next_element())
                ok = skip_value();
            ok = ok && !failed();
            break;
        case Kind::string:
            ok = scan_string(nullptr, nullptr);
            break;
        case Kind::number:
            ok = scan_number(nullptr);
            break;
        case Kind::boolean: {
            bool ignored = false;
            ok = read_bool(ignored);
            break;
        }
        case Kind::null:
            ok = read_null();
            break;
        case Kind::end:
            return fail("unexpected end of text");
        case Kind::invalid:
            return fail("unexpected character");
    }
    if (ok && raw)
        *raw = std::string_view(start, static_cast<std::size_t>(p_ - start));
    return ok;
}

inline bool Reader::at_end() {
    skip_whitespace();
    return p_ >= end_;
}

}  // namespace tolvane::plot_json
