/*
 * Cuts, pads, re-cases, transliterates and compares UTF-8 text. Functions that work by position
 * split the text with utf8_characters, which steps through it by character_bytes, and build a new
 * string from the pieces. Case changes also decode each piece to a code point, map it and encode
 * what changed. No state is kept between calls. The views from utf8_characters point into the
 * caller's text, so that text must outlive them.
 */
#include "core/strings.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace tolvane {
namespace {

// The lead byte alone promises the length: 0xD0 gives 2. A stray continuation byte such as 0x80,
// or 0xF8 and above, fits no pattern and counts as 1.
size_t sequence_length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

bool is_russian(char32_t c) {
    return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451;
}

char32_t general_lower(char32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    // 0xD7 is the multiplication sign, which sits among the Latin-1 capitals and has no lower
    // case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    // These letters stand 80 below their small forms, not 32: Ё is 0x401 + 80 = 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}

char32_t general_upper(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 32;
    // ÿ (0xFF) is left out because its capital lies outside Latin-1; 0xF7 is the division sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    if (c >= 0x430 && c <= 0x44F)
        return c - 32;
    if (c >= 0x450 && c <= 0x45F)
        return c - 80;
    return c;
}

char32_t russian_lower(char32_t c) {
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if (c == 0x401)
        return 0x451;  // Ё -> ё
    return c;
}

char32_t russian_upper(char32_t c) {
    if (c >= 0x430 && c <= 0x44F)
        return c - 32;
    if (c == 0x451)
        return 0x401;
    return c;
}

template <class Map>
std::string map_characters(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::string_view ch : utf8_characters(text)) {
        const char32_t c = utf8_code_point(ch);
        const char32_t mapped = map(c);
        if (mapped == c) {
            out += ch;  // keeps invalid bytes as they were
        } else {
            utf8_append(out, mapped);
        }
    }
    return out;
}

// Four bytes hold the longest sequence, so only the start is cut up. An empty text gives 0, which
// no alphabet test accepts.
char32_t first_code_point(std::string_view text) {
    return text.empty() ? 0 : utf8_code_point(utf8_characters(text.substr(0, 4)).front());
}

std::string digits_of(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

bool is_latin_letter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

namespace {

// The bytes of the character that starts at i: a broken or cut sequence is one byte.
size_t character_bytes(std::string_view text, size_t i) {
    size_t n = sequence_length(static_cast<unsigned char>(text[i]));
    // Must come before the loop below, which would read past the end when the text stops inside a
    // sequence.
    if (i + n > text.size())
        return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

}  // namespace

std::vector<std::string_view> utf8_characters(std::string_view text) {
    std::vector<std::string_view> chars;
    chars.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = character_bytes(text, i);
        chars.push_back(text.substr(i, n));
        i += n;
    }
    return chars;
}

size_t utf8_length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += character_bytes(text, i))
        ++count;
    return count;
}

char32_t utf8_code_point(std::string_view ch) {
    const auto lead = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1)
        return lead;
    // The mask keeps the lead's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4. Я is D0
    // AF: 0xD0 & 0x1F = 0x10, then 0x10 << 6 | 0x2F = 0x42F.
    char32_t c = lead & (0xFF >> (ch.size() + 1));
    for (size_t k = 1; k < ch.size(); ++k)
        c = c << 6 | (static_cast<unsigned char>(ch[k]) & 0x3F);
    return c;
}

void utf8_append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The decoding in reverse: 0x42F >> 6 = 0x10 gives 0xD0, and the low six bits 0x2F give
        // 0xAF.
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::vector<std::string> string_split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    // An empty delimiter would be found at 0 and remove nothing, so the loop would never end.
    if (!delimiter.empty()) {
        for (size_t at; (at = text.find(delimiter)) != std::string_view::npos;) {
            pieces.emplace_back(text.substr(0, at));
            text.remove_prefix(at + delimiter.size());
        }
    }
    // The rest is added even when empty, so there is at least one piece: "a,," gives "a", "" and
    // "".
    pieces.emplace_back(text);
    return pieces;
}

std::optional<std::vector<std::string>> string_split_qt(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (char c : text) {
        // A quote flips the state without ending the word: a'b c'd gives the one word "ab cd". An
        // unclosed quote runs to the end of the text.
        if (c == '\'') {
            quoted = !quoted;
        } else if (c != ' ' || quoted) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    if (words.empty())
        return std::nullopt;
    return words;
}

std::string string_space_separate(std::string_view text, int position) {
    const auto chars = utf8_characters(text);
    // The negative test comes first, as the cast would turn -1 into a huge number. Position 2
    // makes "12000" into "12 000"; position 5 leaves it alone.
    if (position < 0 || chars.size() <= static_cast<size_t>(position))
        return std::string(text);
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i == static_cast<size_t>(position))
            out += ' ';
        out += chars[i];
    }
    return out;
}

std::string string_bool(bool value) {
    return value ? "TRUE" : "FALSE";
}

std::string string_clipper(std::string_view text, int length) {
    const auto chars = utf8_characters(text);
    if (static_cast<long long>(chars.size()) <= length)
        return std::string(text);
    std::string out;
    // Three characters give way to the dots: 12 characters clipped to 10 become 7 and "...". At
    // length 3 only the dots remain.
    for (int i = 0; i < length - 3; ++i)
        out += chars[static_cast<size_t>(i)];
    return out + "...";
}

std::string string_add_zero(const Value& value, const Value& width) {
    std::string text = value_to_text(value);
    double wanted = 0;
    if (width.is_number()) {
        wanted = width.get<double>();
    } else if (width.is_string()) {
        wanted = std::atof(width.get_ref<const std::string&>().c_str());
    }
    // Signed, so that a text longer than the width gives a negative count instead of wrapping. 7
    // with width 2 lacks 1 and becomes "07"; a width that is neither number nor text counts as 0.
    const long long missing = static_cast<long long>(wanted) - static_cast<long long>(utf8_length(text));
    if (missing > 0)
        text.insert(0, static_cast<size_t>(missing), '0');
    return text;
}

std::string string_one_line(std::string_view text) {
    return std::string(text.substr(0, text.find('\n')));
}

std::string string_lower_case(const Value& value) {
    const std::string text = value_to_text(value);
    // The first character alone decides: "1ABC" starts with no letter, so it comes back unchanged.
    const char32_t first = first_code_point(text);
    if (is_russian(first))
        return map_characters(text, russian_lower);
    if (first >= 65 && first <= 122)
        return map_characters(text, general_lower);
    log("Непонятный язык строки", text);
    return text;
}

std::string string_upper_case(const Value& value) {
    const std::string text = value_to_text(value);
    if (is_russian(first_code_point(text)))
        return map_characters(text, russian_upper);
    return map_characters(text, general_upper);
}

std::string string_ru_to_en_translit(std::string_view text) {
    // а..я in alphabetical order, then ё.
    static const char* const lower[] = {"a",  "b",  "v",  "g",   "d", "e", "zh", "z", "i",  "j", "k",
                                        "l",  "m",  "n",  "o",   "p", "r", "s",  "t", "u",  "f", "kh",
                                        "ts", "ch", "sh", "sch", "'", "y", "'",  "e", "yu", "ya"};
    // Both tables need 32 entries in code-point order, since the letter's offset is the index: щ
    // is 0x449 - 0x430 = 25, "sch". ъ and ь both become an apostrophe.
    static const char* const upper[] = {"A",  "B",  "V",  "G",   "D", "E", "ZH", "Z", "I",  "J", "K",
                                        "L",  "M",  "N",  "O",   "P", "R", "S",  "T", "U",  "F", "KH",
                                        "TS", "CH", "SH", "SCH", "'", "Y", "'",  "E", "YU", "YA"};
    std::string out;
    out.reserve(text.size());
    for (std::string_view ch : utf8_characters(text)) {
        const char32_t c = utf8_code_point(ch);
        if (c >= 0x430 && c <= 0x44F) {
            out += lower[c - 0x430];
        } else if (c >= 0x410 && c <= 0x42F) {
            out += upper[c - 0x410];
        } else if (c == 0x451) {
            out += "jo";
        } else if (c == 0x401) {
            out += "JO";
        } else {
            out += ch;
        }
    }
    return out;
}

std::string string_reverse(std::string_view text) {
    auto chars = utf8_characters(text);
    std::string out;
    out.reserve(text.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it)
        out += *it;
    return out;
}

bool string_compare(const Value& first, const Value& second) {
    const std::string a = value_to_text(first);
    const std::string b = value_to_text(second);
    // One byte is enough to look at: the lead byte of a multi-byte character is never an ASCII
    // letter, so a Cyrillic start goes on to the number comparison.
    if (a.empty() || b.empty() || is_latin_letter(static_cast<unsigned char>(a[0])) ||
        is_latin_letter(static_cast<unsigned char>(b[0]))) {
        return a < b;
    }
    // Compare the digit strings as numbers of any length: fewer significant digits is smaller.
    std::string da = digits_of(a), db = digits_of(b);
    // Without leading zeros, more digits means a larger number: "007" and "12" become "7" and
    // "12". For all zeros find gives npos and min erases everything, so zero and no digits compare
    // equal.
    da.erase(0, std::min(da.find_first_not_of('0'), da.size()));
    db.erase(0, std::min(db.find_first_not_of('0'), db.size()));
    if (da.size() != db.size())
        return da.size() < db.size();
    return da < db;
}

std::string string_copy_from(std::string_view text, int begin, int end) {
    const auto chars = utf8_characters(text);
    std::string out;
    // The long long index cannot overflow when end is the largest int. "hello" from 2 to 4 gives
    // "ell"; a begin below 1 counts as 1.
    for (long long i = std::max(begin, 1); i <= end && i <= static_cast<long long>(chars.size()); ++i)
        out += chars[static_cast<size_t>(i - 1)];
    return out;
}

std::string string_delete_from(std::string_view text, int begin, int end) {
    const auto chars = utf8_characters(text);
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        const long long position = static_cast<long long>(i) + 1;
        // "hello" from 2 to 4 leaves "ho"; an end before the begin matches no position.
        if (position >= begin && position <= end)
            continue;
        out += chars[i];
    }
    return out;
}

}  // namespace tolvane
