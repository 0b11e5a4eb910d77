// What a byte is to a scan over JSON string text: the save check's and the cloud record's escaper's
// fast steps pass plain ASCII, quotes and backslashes (the escaper writes them escaped, the check stops
// there) and two-byte UTF-8 sequences, and leave everything else to their long ways.
#pragma once

#include <array>
#include <cstddef>

namespace tolvane::json_text {

// In this order: the escaper's fast step takes every kind up to `two_byte_lead`.
enum Kind : unsigned char { plain, escaped, two_byte_lead, continuation, other };

constexpr std::array<unsigned char, 256> make_kinds() {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c)
        kinds[static_cast<std::size_t>(c)] = c < 0x20                 ? other
                                             : c == '"' || c == '\\'  ? escaped
                                             : c < 0x80               ? plain
                                             : c < 0xC0               ? continuation
                                             : c >= 0xC2 && c <= 0xDF ? two_byte_lead
                                                                      : other;
    return kinds;
}
inline constexpr std::array<unsigned char, 256> kinds = make_kinds();

}  // namespace tolvane::json_text
