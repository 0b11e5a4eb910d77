// The pop-up painters: the booster badge's parts and result, the special-offer body's layout, the
// loading window's time limit and the new-booster window.
#include <gtest/gtest.h>

#include <optional>

#include "core/globals.h"
#include "core/scripts.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

// The stamp frame follows the number of digits: 9 gives 0, 10 gives 1, 100 gives 2. The flag
// changes only the text for a count of zero, "+" in place of "0".
TEST(BoosterBadge, StampFramesAndCountTexts) {
    struct Case {
        double count;
        int frame;
        std::string plus_text, zero_text;
    };
    for (const Case& c : {Case{0, 0, "+", "0"}, Case{1, 0, "1", "1"}, Case{9, 0, "9", "9"},
                          Case{10, 1, "10", "10"}, Case{99, 1, "99", "99"}, Case{100, 2, "100", "100"}}) {
        EXPECT_EQ(ui_booster_stamp_frame(c.count), c.frame) << c.count;
        EXPECT_EQ(ui_booster_count_text(c.count, true), c.plus_text) << c.count;
        EXPECT_EQ(ui_booster_count_text(c.count, false), c.zero_text) << c.count;
    }
}

// Each type looks at its own entry in player_boosters, so owning type 1 leaves types 0 and 2 grey.
TEST(BoosterBadge, GreyWhileThePlayerOwnsNone) {
    player_boosters = {0, 2, 0};
    EXPECT_STREQ(ui_booster_icon_sprite(0), booster_grey_sprite);
    EXPECT_STREQ(ui_booster_icon_sprite(1), booster_sprite);
    EXPECT_STREQ(ui_booster_icon_sprite(2), booster_grey_sprite);
    // The counts are global and outlive the test, so they are put back to none.
    player_boosters = {0, 0, 0};
}

// The result is the height used: 88 times the scale plus a fixed 32, so half scale gives 44 + 32 =
// 76. Types just outside 0 to 2 take no height.
TEST(BoosterBadge, ATypeOutsideTheThreeDrawsNothing) {
    engine::Runtime rt;
    EXPECT_EQ(ui_draw_booster(320, 100, 1, 0, 3), 88 + 32);
    EXPECT_EQ(ui_draw_booster(320, 100, 0.5, 2, 3), 44 + 32);
    EXPECT_EQ(ui_draw_booster(320, 100, 1, 3, 3), 0);
    EXPECT_EQ(ui_draw_booster(320, 100, 1, -1, 3), 0);
}

// Heights are compared by difference, so each assertion isolates one part of the layout. With 20 ×
// 0.85 + 20 = 37 for the countdown, the three bodies come to 81, 177 and 246.
TEST(OfferBody, KnownOffersOnlyAndOneItemRowEach) {
    engine::Runtime rt;
    const std::optional<double> one = ui_pop_up_draw_last_offer(320, 100, 1, 15, "special_offer_1.kestel");
    const std::optional<double> two = ui_pop_up_draw_last_offer(320, 100, 1, 26, "special_offer_2.kestel");
    const std::optional<double> three = ui_pop_up_draw_last_offer(320, 100, 1, 44, "special_offer_3.kestel");
    ASSERT_TRUE(one && two && three);
    // Without a window the icon sheet reads as 64 high: an item takes 64 + 32.
    EXPECT_EQ(*two - *one, 96);
    // The last offer has no countdown line (20 × 0.85 + 20) but 10 in its place, and a third item.
    EXPECT_DOUBLE_EQ(*three - *two, 96 - (20 * 0.85 + 20) + 10);
    EXPECT_DOUBLE_EQ(*one, -20 + (20 * 0.85 + 20) + 96 - 32);
    // The number picks the offer: 16 is refused although the name is that of a known one.
    EXPECT_FALSE(ui_pop_up_draw_last_offer(320, 100, 1, 16, "special_offer_1.kestel"));
}

// Scripts are found by name, so they are registered first. The painter's empty result reaches the
// script caller as false, and a height as a number.
TEST(OfferBody, ThePainterScriptAnswersFalseForAnUnknownOffer) {
    engine::Runtime rt;
    pop_up_painters_scripts_register();
    EXPECT_EQ(script_execute_ext("ui_pop_up_draw_last_offer", Value::array({320, 100, 1, 16, "x"})), false);
    EXPECT_TRUE(
        script_execute_ext("ui_pop_up_draw_last_offer", Value::array({320, 100, 1, 15, "x"})).is_number());
    EXPECT_EQ(script_execute_ext("ui_pop_up_draw_loading", Value::array({320, 100, 1, noone, noone})), 70);
}

TEST(OfferBody, TheCountdownReadsTildesWithoutATimer) {
    special_offer_cooldown_timer = noone;
    EXPECT_EQ(ui_special_offer_countdown_text(), "~~:~~:~~");
}

// The limit is counted in frames: 30 × 60 = 1800. After 1799 the window is still open, and the
// next step starts its closing.
TEST(LoadingWindow, ClosesItselfAfter30Seconds) {
    engine::Runtime rt;
    engine::Input input(rt);
    engine::Tweener tweener(rt);
    const o_ui_pop_up_window* window = ui_pop_up_loading();
    EXPECT_EQ(window->number_of_choices, 0);
    // Masked so that both bits must be set while other style bits stay free.
    EXPECT_EQ(window->button_style & (pop_up_style_narrow | pop_up_style_stacked),
              pop_up_style_narrow | pop_up_style_stacked);
    const engine::InstanceId id = window->id();
    for (int i = 0; i < 30 * 60 - 1; ++i)
        rt.step_frame();
    ASSERT_TRUE(rt.exists(id));
    EXPECT_FALSE(window->is_closing());
    rt.step_frame();
    // Closing is animated, so the window still exists here; after the 40 frames below only its id
    // may be used.
    EXPECT_TRUE(window->is_closing());
    for (int i = 0; i < 40; ++i)
        rt.step_frame();
    EXPECT_FALSE(rt.exists(id));
    EXPECT_FALSE(is_pop_up_showed());
}

TEST(LoadingWindow, ClosedByItsCallerItLeavesNoTimerBehind) {
    engine::Runtime rt;
    engine::Input input(rt);
    engine::Tweener tweener(rt);
    const engine::InstanceId id = ui_pop_up_loading()->id();
    rt.step_frame();
    ui_close_pop_up(id);
    for (int i = 0; i < 40; ++i)
        rt.step_frame();
    EXPECT_FALSE(rt.exists(id));
    // Counts every instance, so a timer left waiting for the closed window would show up here.
    EXPECT_EQ(rt.instance_count(), 0);
}

TEST(BoosterUnlockWindow, GreetsAKnownBoosterWithItsBadge) {
    engine::Runtime rt;
    engine::Tweener tweener(rt);
    const o_ui_pop_up_window* window = ui_booster_unlock_pop_up(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->header_style, 128);
    EXPECT_EQ(window->number_of_choices, 1);
    EXPECT_EQ(window->delay, 0.3);
    // The painter line carries only the booster type, 1, and the count, 3; position and scale are
    // put in front when the painter is called.
    EXPECT_EQ(window->text[1][0][0], Value::array({"sprite_script", "ui_draw_booster", 1, 3}));
    // Type 3 is the first past the known ones, and it makes no window.
    EXPECT_EQ(ui_booster_unlock_pop_up(3), nullptr);
}

}  // namespace
}  // namespace tolvane
