/*
 * Checks which vibrations reach the motor and which screen insets are believed. Both parts steer
 * the code through environment variables that name the platform and the safe area, and these are
 * unset again at the end of a test. The motor's history is shared by the whole process and only
 * grows, so each check looks at the entries added since its own start. The safe area is tested
 * twice: first the decoding of a raw answer, then the whole path from the variable to the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/vibration.h"
#include "engine/runtime/runtime.h"
#include "services/platform_services.h"
#include "services/safe_area.h"
#include "services/vibration.h"
#include "support/fake_worlds.h"

namespace tolvane::testing {
namespace {

// Answers for the game's vibration setting, so a test can switch it between rows without saved
// settings.
class SwitchableVibration : public ScopedWorld<PlatformServicesWorld> {
  public:
    bool vibration_is_enabled() override { return enabled; }
    bool enabled = true;
};

// The durations the motor was given by `ask`.
std::vector<int> motor_after(void (*ask)()) {
    // The length is noted first and the tail returned, so entries left by earlier calls do not
    // count. An empty result means the motor was not used.
    const std::size_t before = engine::device_vibration_history().size();
    ask();
    const auto& all = engine::device_vibration_history();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

TEST(Vibration, EachKindVibratesOnItsPlatformsOnlyWhileSwitchedOn) {
    SwitchableVibration setting;
    struct Case {
        const char* os;
        bool enabled;
        std::vector<int> tap, short_one, long_one, ringing;
    };
    // The first list is the tap, which vibrates on iOS only; the other three vibrate on both
    // phones. With the setting off, or on another platform, all four stay silent.
    const Case cases[] = {
        {"ios", true, {10}, {10}, {300}, {1630}},
        {"android", true, {}, {10}, {300}, {1630}},
        {"other", true, {}, {}, {}, {}},
        {"ios", false, {}, {}, {}, {}},
        {"android", false, {}, {}, {}, {}},
    };
    for (const Case& row : cases) {
        setenv("TOLVANE_OS", row.os, 1);
        setting.enabled = row.enabled;
        const std::string label = std::string(row.os) + (row.enabled ? " on" : " off");
        EXPECT_EQ(motor_after(vibration_tap), row.tap) << label;
        EXPECT_EQ(motor_after(vibration_short), row.short_one) << label;
        EXPECT_EQ(motor_after(vibration_long), row.long_one) << label;
        EXPECT_EQ(motor_after([] { vibration_custom(1630); }), row.ringing) << label;
    }
    unsetenv("TOLVANE_OS");
}

TEST(Vibration, ADurationOutOfReasonVibratesNothingOrIsCutToFiveSeconds) {
    SwitchableVibration setting;
    setenv("TOLVANE_OS", "android", 1);
    struct Case {
        double ms;
        std::vector<int> motor;
    };
    // Zero, negative and non-finite values give nothing, so infinity is not cut to the limit as
    // 1e9 is. The rest is rounded to whole milliseconds: 12.3 gives 12 and 4999.6 gives 5000.
    const Case cases[] = {{-1, {}},
                          {0, {}},
                          {std::nan(""), {}},
                          {std::numeric_limits<double>::infinity(), {}},
                          {1e9, {5000}},
                          {5000.4, {5000}},
                          {4999.6, {5000}},
                          {12.3, {12}}};
    for (const Case& row : cases) {
        // motor_after takes a plain function pointer, and a lambda that captures the row cannot
        // become one, so the tail of the history is taken by hand here.
        const std::size_t before = engine::device_vibration_history().size();
        vibration_custom(row.ms);
        const auto& all = engine::device_vibration_history();
        EXPECT_EQ(std::vector<int>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), row.motor)
            << row.ms;
    }
    unsetenv("TOLVANE_OS");
}

TEST(SafeArea, OnlyADetectedObjectWithSaneInsetsCounts) {
    struct Case {
        const char* answer;
        SafeArea area;
    };
    // One bad field voids the whole answer, not just that inset. "detected" must be a real
    // boolean, the insets numbers of at least 0. On a height of 1280 the two together must stay
    // below half: 500 + 139 = 639 passes and 500 + 140 = 640 does not.
    const Case cases[] = {
        {R"({"detected": true, "top": 88, "bottom": 68})", {88, 68}},
        {R"({"detected": true, "top": 0, "bottom": 0})", {0, 0}},
        {R"({"detected": false, "top": 88, "bottom": 68})", {0, 0}},
        {R"({"detected": "true", "top": 88, "bottom": 68})", {0, 0}},
        {R"({"detected": 1, "top": 88, "bottom": 68})", {0, 0}},
        {R"({"detected": true, "top": "88", "bottom": 68})", {0, 0}},
        {R"({"detected": true, "top": -1, "bottom": 68})", {0, 0}},
        {R"({"detected": true, "top": 88})", {0, 0}},
        {R"({"detected": true, "top": NaN, "bottom": 0})", {0, 0}},
        {R"({"detected": true, "top": 1e400, "bottom": 0})", {0, 0}},
        {R"({"detected": true, "top": 500, "bottom": 139})", {500, 139}},
        {R"({"detected": true, "top": 500, "bottom": 140})", {0, 0}},
        {R"([true, 88, 68])", {0, 0}},
        {"not json", {0, 0}},
        {"", {0, 0}},
    };
    for (const Case& row : cases)
        EXPECT_EQ(safe_area_decode(row.answer, 1280), row.area) << row.answer;
}

TEST(SafeArea, IosAsksTheDesktopsQueryAndOtherPlatformsHaveNone) {
    engine::Runtime rt;  // a 1280-pixel screen
    setenv("TOLVANE_SAFE_AREA", "88,68", 1);
    setenv("TOLVANE_OS", "ios", 1);
    EXPECT_EQ(screen_get_safe_area(), (SafeArea{88, 68}));
    setenv("TOLVANE_OS", "android", 1);
    EXPECT_EQ(screen_get_safe_area(), (SafeArea{0, 0}));
    setenv("TOLVANE_OS", "other", 1);
    EXPECT_EQ(screen_get_safe_area(), (SafeArea{0, 0}));
    setenv("TOLVANE_OS", "ios", 1);
    // Only the separator is wrong here, and the result is no insets at all instead of the 88 that
    // could still be read.
    setenv("TOLVANE_SAFE_AREA", "88;68", 1);
    EXPECT_EQ(screen_get_safe_area(), (SafeArea{0, 0}));
    unsetenv("TOLVANE_SAFE_AREA");
    // Without the variable the query still gives a well-formed answer, one that says nothing was
    // detected.
    EXPECT_EQ(engine::device_safe_area_query(), R"({"detected": false, "top": 0, "bottom": 0})");
    unsetenv("TOLVANE_OS");
}

}  // namespace
}  // namespace tolvane::testing
