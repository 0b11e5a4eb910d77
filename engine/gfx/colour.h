// Colours as the game stores them: 24-bit integers with red in the low byte, green in the middle
// and blue in the high byte (red + 256 × green + 65536 × blue). Opacity is kept apart, 0 to 1.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tolvane::engine {

using Colour = std::uint32_t;

constexpr Colour make_colour_rgb(int red, int green, int blue) {
    return static_cast<Colour>(std::clamp(red, 0, 255)) |
           (static_cast<Colour>(std::clamp(green, 0, 255)) << 8) |
           (static_cast<Colour>(std::clamp(blue, 0, 255)) << 16);
}
constexpr int colour_get_red(Colour c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int colour_get_green(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int colour_get_blue(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

inline constexpr Colour c_white = 0xFFFFFF;
inline constexpr Colour c_black = 0x000000;
inline constexpr Colour c_red = make_colour_rgb(255, 0, 0);
inline constexpr Colour c_green = make_colour_rgb(0, 255, 0);
inline constexpr Colour c_blue = make_colour_rgb(0, 0, 255);
inline constexpr Colour c_grey = make_colour_rgb(128, 128, 128);

// A colour with its opacity packed as the GPU takes it: r, g, b, a bytes in memory order.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

inline Rgba8 to_rgba8(Colour c, double alpha) {
    const auto a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
    return {static_cast<std::uint8_t>(colour_get_red(c)), static_cast<std::uint8_t>(colour_get_green(c)),
            static_cast<std::uint8_t>(colour_get_blue(c)), a};
}

}  // namespace tolvane::engine
