/*
 * Changes letter case by decoding UTF-8 one character at a time, mapping the code point through
 * fixed ranges and encoding it again. The three public functions differ in the mapping they hand
 * to map_case and in how many leading characters it forces to upper case.
 */
#include <cstdint>

#include "localisation/text_case_local.h"

namespace tolvane {
namespace {

// Decodes one UTF-8 character at `i` and moves past it; a broken sequence reads as its first byte.
char32_t decode(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i);
    // The top bits of the first byte tell how many bytes follow; -1 marks a byte that cannot start
    // a character.
    const int extra = first < 0x80           ? 0
                      : (first >> 5) == 0x6  ? 1
                      : (first >> 4) == 0xE  ? 2
                      : (first >> 3) == 0x1E ? 3
                                             : -1;
    // Also catches a sequence cut off by the end of the text, before the loop below would read
    // past it.
    if (extra < 0 || i + extra >= text.size()) {
        ++i;
        return first;
    }
    // The mask drops the length bits of the first byte. For the bytes D0 90, extra is 1 and the
    // mask 0x1F, which leaves 0x10; the loop then makes (0x10 << 6) | 0x10 = 0x410, the Russian А.
    char32_t c = extra == 0 ? first : first & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Moves one byte on, not the whole sequence, so the byte that broke it is decoded
            // afresh.
            ++i;
            return first;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return c;
}

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t lower(char32_t c) {
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;  // À..Þ without ×
    // These two pairs do not lie 32 apart, so the range above cannot cover them.
    if (c == 0x152 || c == 0x178)
        return c == 0x152 ? 0x153 : 0xFF;  // Œ, Ÿ
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;  // А..Я
    // This block lies 80 below its small letters: Ё is 0x401 and ё is 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;  // Ѐ..Џ, Ё among them
    return c;
}

char32_t upper(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return c - 32;
    // Leaves out ÷ (0xF7), which would turn into ×, and stops before ÿ (0xFF), whose capital lies
    // outside this block.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    if (c == 0x153)
        return 0x152;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x430 && c <= 0x44F)
        return c - 32;
    if (c >= 0x450 && c <= 0x45F)
        return c - 80;
    return c;  // ß has no single capital and stays
}

template <class Map>
std::string map_case(std::string_view text, Map map, std::size_t first_upper_count = 0) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    std::size_t n = 0;
    while (i < text.size()) {
        char32_t c = decode(text, i);
        // Counts characters, not bytes, so an accented first letter is raised whole: "ÉTOILE" with
        // a count of 1 gives "Étoile". A leading digit or space uses up the count.
        encode(n++ < first_upper_count ? upper(c) : map(c), out);
    }
    return out;
}

}  // namespace

std::string localisation_text_lower(std::string_view text) {
    return map_case(text, lower);
}
std::string localisation_text_upper(std::string_view text) {
    return map_case(text, upper);
}
std::string localisation_text_capital(std::string_view text) {
    return map_case(text, lower, 1);
}

}  // namespace tolvane
