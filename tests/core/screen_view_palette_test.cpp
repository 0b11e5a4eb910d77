/*
 * Checks how a screen's pixel size and insets become a view size, scale factor and shifts, and how
 * the colour records follow night mode. adaptive_view_compute is judged by the struct it returns,
 * adaptive_view_init by the globals and the runtime it fills. The palette runs on shared globals:
 * color_init registers the records and selects day, a test sets is_night_mode by hand, and
 * color_control then carries that flag into slot 3 of each record.
 */
#include <gtest/gtest.h>

#include "core/palette/palette.h"
#include "core/view/adaptive_view.h"
#include "engine/runtime/runtime.h"

namespace tolvane {
namespace {

// One row: a screen size in pixels and the view expected for it. The view sizes drop their
// fraction: at 0.75 the width is 640 * 1.709333 = 1093.97, expected as 1093.
struct ViewCase {
    double width, height;
    double scale_factor;
    int view_w, view_h;
};

TEST(AdaptiveView, SizesForTheScreenShapes) {
    const ViewCase cases[] = {
        {750 * 0.75, 750, 1.709333, 1093, 1458},
        {750 * 0.6666, 750, 1.447765, 926, 1389},
        {750 * 0.56, 750, 1, 640, 1142},
        {750 * 0.4618, 750, 1, 640, 1385},
        {1080, 1920, 1.012444, 647, 1151},
        {1920, 1080, 1.012444, 647, 1151},  // landscape report
        {450, 1000, 1, 640, 1422},
    };
    for (const ViewCase& c : cases) {
        const AdaptiveView view = adaptive_view_compute({c.width, c.height, 0, 0, true});
        EXPECT_NEAR(view.scale_factor, c.scale_factor, 1e-6) << c.width << "x" << c.height;
        EXPECT_EQ(view.view_w, c.view_w) << c.width << "x" << c.height;
        EXPECT_EQ(view.view_h, c.view_h) << c.width << "x" << c.height;
    }
}

// With no inset the top shift is 42. A 40 pixel inset is 20 units and the expected 32 adds 12 to
// it, while the bottom's 68 pixels give a bare 34.
TEST(AdaptiveView, InsetsAndTheirTopMargin) {
    // 640 view units over 1280 pixels: two pixels a unit.
    EXPECT_EQ(adaptive_view_compute({1280, 2286, 0, 0, true}).screen_shift_top, 42);
    EXPECT_EQ(adaptive_view_compute({1280, 2286, 0, 0, true}).screen_shift_bottom, 0);
    EXPECT_EQ(adaptive_view_compute({1280, 2286, 40, 68, true}).screen_shift_top, 32);
    EXPECT_EQ(adaptive_view_compute({1280, 2286, 40, 68, true}).screen_shift_bottom, 34);
}

TEST(AdaptiveView, TestDevicesSetGlobalsAndRuntimeView) {
    // The runtime is not passed to adaptive_view_init, yet its view is changed by it, so it has to
    // exist before the first call.
    engine::Runtime rt;
    adaptive_view_init(4);
    EXPECT_EQ(view_w, 640);
    EXPECT_EQ(view_h, 1385);
    EXPECT_EQ(screen_shift_top, 87);
    EXPECT_EQ(screen_shift_bottom, 58);
    EXPECT_EQ(rt.view.width, 640);
    EXPECT_EQ(rt.gui_height, 1385);
    for (int device : {0, 1, 2, 3, 5, 9, -1}) {
        adaptive_view_init(device);
        EXPECT_EQ(screen_shift_top, 42) << device;
        EXPECT_EQ(screen_shift_bottom, 0) << device;
    }
    adaptive_view_init(0);
    EXPECT_EQ(view_w, 1093);
    EXPECT_EQ(app_surface_height, 1458);
    adaptive_view_init(7);  // unknown devices take the default shape
    EXPECT_EQ(view_w, 640);
    EXPECT_EQ(view_h, 1142);
    EXPECT_DOUBLE_EQ(screen_ratio, 0.56);
}

TEST(Palette, InitRegistersEveryRecordAtItsDayColour) {
    // Night is set first to show that color_init itself puts the flag back to day.
    is_night_mode = true;
    color_init();
    color_init();  // a second call registers nothing twice
    ASSERT_EQ(list_of_colors.size(), 64u);
    EXPECT_EQ(list_of_colors.front(), &color_header_text);
    EXPECT_EQ(list_of_colors.back(), &color_chat_status_text);
    EXPECT_FALSE(is_night_mode);
    for (const color_record* record : list_of_colors)
        EXPECT_EQ((*record)[3], (*record)[0]);
    EXPECT_EQ(color_notification_text[0], 3157807);
}

TEST(Palette, ControlSwitchesEveryRecordOnlyWhenTheFlagChanged) {
    color_init();
    // The flag ends where it began, so color_control has nothing to switch.
    is_night_mode = true;
    is_night_mode = false;
    color_control();
    EXPECT_EQ(color_chat_bg[3], 16777215);

    is_night_mode = true;
    color_control();
    EXPECT_EQ(color_progress, 1);
    EXPECT_EQ(color_chat_bg[3], 0);
    EXPECT_EQ(color_new_messages_circle[3], 3408126);
    EXPECT_EQ(color_header_bg[3], 2171169);  // equal day and night
    for (const color_record* record : list_of_colors)
        EXPECT_EQ((*record)[3], (*record)[1]);

    color_chat_bg[3] = 123;  // untouched while the flag stays
    color_control();
    EXPECT_EQ(color_chat_bg[3], 123);

    is_night_mode = false;
    color_control();
    EXPECT_EQ(color_chat_bg[3], 16777215);
}

TEST(Palette, MergeMixesChannelByChannel) {
    color_record record{};
    color_set(record, 0x000000, 0x0A14C8);
    // The list holds addresses and this record is a local, so its entry must go before the test
    // ends.
    list_of_colors.pop_back();
    color_merge(record, 0.5);
    // Halfway, 0x0A becomes 0x05, 0x14 becomes 0x0A and 0xC8 becomes 0x64.
    EXPECT_EQ(record[3], 0x050A64);
}

}  // namespace
}  // namespace tolvane
