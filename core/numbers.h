// Small number, colour and identifier helpers: nearness and ranges, linear re-mapping, turning toward
// an angle, the engine's colour form, hexadecimal text, pop-up text scales, the made-up size of a sent
// file, random identifiers and the map lookup with a readable fallback.
//
// Colours are 24-bit with red in the low byte (the engine's form); angles are degrees, counter-clockwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/values.h"

namespace tolvane {

bool is_near(double a, double b);          // | |a| - |b| | < 3
double real_abs_diff(double a, double b);  // | |a| - |b| |
bool in_range(double value, double low, double high);
// Linear, unclamped; an empty old range gives new_low rather than dividing by zero.
double real_set_in_range(double value, double old_low, double old_high, double new_low, double new_high);
// from + (to - from) × amount, unclamped: an easing step toward `to` or a point between the two.
double lerp(double from, double to, double amount);
// The signed turn from `current` toward `target`, at most `step` degrees.
double angle_rotate(double target, double current, double step);

// 0xRRGGBB to the engine's form (and back: it is its own inverse).
std::int32_t color_hex(std::int64_t rgb);
// Upper-case hexadecimal without leading zeros ("0" for 0); negative values give "0".
std::string dec_to_hex(std::int64_t value);
double text_get_scale(int style);  // 0.85, 1 or 1.35

// A stable made-up size text for a file name ("abc" gives "0.51 MB"). Names of any characters are
// computed in floating point, so long or non-ASCII names neither overflow nor vary between runs.
std::string file_get_random_size(std::string_view file_name);

// A random identifier in the form of a version-4 UUID, upper case.
std::string uuid_generate();

// The map's value for the key, or the fallback text with every "%" removed.
Value ds_map_try_find(const Value& map, std::string_view key, std::string_view fallback);

}  // namespace tolvane
