/*
 * Turns bytes into padded base64 text and back with tables built at compile time from one alphabet
 * string. The encoder packs input bytes into an integer and copies its output from a table of
 * character pairs, while the decoder looks up one character at a time. The decoder is strict: it
 * accepts only text the encoder could have produced, so decoding and encoding again gives the same
 * text.
 */
#include "engine/data/base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tolvane::engine {
namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet stay at -1. That includes '=', which is how padding in a wrong
// place gets refused.
constexpr std::array<int8_t, 256> make_decode_table() {
    std::array<int8_t, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto decode_table = make_decode_table();

// Every pair of output characters, for twelve bits of input at a time.
constexpr std::array<std::array<char, 2>, 4096> make_pair_table() {
    std::array<std::array<char, 2>, 4096> table{};
    // The upper six bits choose the first character and the lower six the second: i = 65 is 1 and
    // 1, giving "BB".
    for (int i = 0; i < 4096; ++i)
        table[static_cast<std::size_t>(i)] = {alphabet[i >> 6], alphabet[i & 63]};
    return table;
}
constexpr auto pair_table = make_pair_table();

// The four characters of three bytes `n` holds in its low 24 bits.
char* encode_group(char* out, uint32_t n) {
    std::memcpy(out, pair_table[n >> 12 & 0xFFF].data(), 2);
    std::memcpy(out + 2, pair_table[n & 0xFFF].data(), 2);
    return out + 4;
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
    const size_t n = bytes.size();
    // Rounds up to whole groups of four: 3 bytes take 4 characters, 4 bytes take (4 + 2) / 3 * 4 =
    // 8.
    std::string out((n + 2) / 3 * 4, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* o = out.data();
    size_t i = 0;
    // Six bytes at a time: two groups, four table reads.
    for (; i + 6 <= n; i += 6) {
        // The first byte goes highest, so the upper 24 of these 48 bits are the first group.
        const uint64_t word = uint64_t{in[i]} << 40 | uint64_t{in[i + 1]} << 32 | uint64_t{in[i + 2]} << 24 |
                              uint64_t{in[i + 3]} << 16 | uint64_t{in[i + 4]} << 8 | uint64_t{in[i + 5]};
        o = encode_group(o, static_cast<uint32_t>(word >> 24));
        o = encode_group(o, static_cast<uint32_t>(word & 0xFFFFFF));
    }
    for (; i + 3 <= n; i += 3)
        o = encode_group(o, uint32_t{in[i]} << 16 | uint32_t{in[i + 1]} << 8 | uint32_t{in[i + 2]});
    // One or two bytes can be left. The single byte 0x4D makes group 0x4D0000, whose top sextets
    // 19 and 16 give "TQ==".
    const size_t rest = n - i;
    if (rest > 0) {
        uint32_t group = uint32_t{in[i]} << 16;
        if (rest == 2)
            group |= uint32_t{in[i + 1]} << 8;
        *o++ = alphabet[group >> 18 & 63];
        *o++ = alphabet[group >> 12 & 63];
        *o++ = rest == 2 ? alphabet[group >> 6 & 63] : '=';
        *o++ = '=';
    }
    return out;
}

// Empty text passes the length test and decodes to an empty string, not to nullopt.
std::optional<std::string> base64_decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        // A '=' in the third place counts only with another after it. "AB=C" has pad 0, so its '='
        // fails the table lookup.
        if (last)
            pad = (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=');
        uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            // Padding shifts in zero bits, so n still holds 24 bits. "TR==" gives 0x4D1000, whose
            // low 16 bits are not zero, and is refused below.
            if (k >= 4 - pad) {
                n <<= 6;
                continue;
            }
            const int8_t v = decode_table[static_cast<unsigned char>(text[i + k])];
            if (v < 0)
                return std::nullopt;
            n = n << 6 | static_cast<uint32_t>(v);
        }
        // Bits past the end must be zero, so each byte string has exactly one encoding.
        if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0))
            return std::nullopt;
        out += static_cast<char>(n >> 16 & 0xFF);
        if (pad < 2)
            out += static_cast<char>(n >> 8 & 0xFF);
        if (pad < 1)
            out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace tolvane::engine
