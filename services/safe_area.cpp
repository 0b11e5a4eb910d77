/*
 * Turns the platform's safe-area answer into top and bottom insets. Decoding is all or nothing: an
 * answer that fails a check gives [0, 0], never one good inset beside a zero.
 */
#include "services/safe_area.h"

#include <cmath>

#include "core/log.h"
#include "core/values.h"
#include "engine/platform/device.h"
#include "engine/platform/vibration.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

SafeArea safe_area_decode(std::string_view answer, double screen_height) {
    // Parsing without exceptions turns malformed text into a discarded value, which the object
    // check then rejects.
    const Value parsed = Value::parse(answer.begin(), answer.end(), nullptr, false);
    if (!parsed.is_object()) {
        log("safe area: the answer is not a JSON object", std::string(answer.substr(0, 80)));
        return {0, 0};
    }
    const auto detected = parsed.find("detected");
    if (detected == parsed.end() || !detected->is_boolean()) {
        log("safe area: \"detected\" is not a boolean");
        return {0, 0};
    }
    // A plain false is a valid answer, so it gives [0, 0] without a log line.
    if (!detected->get<bool>())
        return {0, 0};
    SafeArea area{};
    const char* keys[] = {"top", "bottom"};
    for (std::size_t k = 0; k < 2; ++k) {
        const auto inset = parsed.find(keys[k]);
        if (inset == parsed.end() || !inset->is_number()) {
            log("safe area: the inset is not a number", keys[k]);
            return {0, 0};
        }
        area[k] = inset->get<double>();
        if (!std::isfinite(area[k]) || area[k] < 0) {
            log("safe area: the inset is negative or not finite", keys[k]);
            return {0, 0};
        }
    }
    // On a screen 2000 high, insets 100 and 60 pass (160 < 1000), while 600 and 400 are refused
    // because 1000 is not below 1000. The negated comparison also refuses a height that is NaN.
    if (!(area[0] + area[1] < screen_height / 2)) {
        log("safe area: the insets take half the screen or more", area[0], area[1], screen_height);
        return {0, 0};
    }
    return area;
}

SafeArea screen_get_safe_area() {
    switch (engine::device_os_type()) {
        case engine::OsType::ios:
            return safe_area_decode(engine::device_safe_area_query(), engine::runtime().port.height);
        case engine::OsType::android:
            log("safe area: Android has no safe-area query");
            return {0, 0};
        case engine::OsType::macos:
        case engine::OsType::other: break;
    }
    return {0, 0};
}

}  // namespace tolvane
