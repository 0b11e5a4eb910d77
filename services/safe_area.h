// The screen's safe area: the insets [top, bottom] in screen pixels that keep the interface clear of the
// notch and the home indicator.
#pragma once

#include <array>
#include <string_view>

namespace tolvane {

using SafeArea = std::array<double, 2>;

// iOS: the platform's query, decoded by safe_area_decode for the screen's height; Android: [0, 0] with a
// log line that no query exists there; other platforms [0, 0].
SafeArea screen_get_safe_area();

// The query's answer as insets. It counts only as a JSON object whose "detected" is the boolean true and
// whose "top" and "bottom" are finite numbers, at least 0, together below half the screen's height;
// anything else is [0, 0] with a log line naming the fault.
SafeArea safe_area_decode(std::string_view answer, double screen_height);

}  // namespace tolvane
