// Touch zones a finger can hit: 48 port pixels at least each way on the narrowest port the game is
// laid out for (420 pixels for the 640-wide view). A control may be drawn smaller; its zone grows about
// the drawn box's middle.
#pragma once

#include <algorithm>

namespace tolvane {

// 48 port pixels at 420 wide, in view units (48 × 640 / 420 = 73.1), rounded up.
inline constexpr double touch_target_min = 74;

struct TouchZone {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The drawn box from (x1, y1) to (x2, y2), grown about its middle to the least touch target each way.
inline TouchZone touch_zone_of(double x1, double y1, double x2, double y2) {
    const double grow_x = std::max(0.0, touch_target_min - (x2 - x1)) / 2;
    const double grow_y = std::max(0.0, touch_target_min - (y2 - y1)) / 2;
    return {x1 - grow_x, y1 - grow_y, x2 + grow_x, y2 + grow_y};
}

}  // namespace tolvane
