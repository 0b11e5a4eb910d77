// The pieces' sprite table: its rows, the lookup by code and name, and a code without a row.
#include <gtest/gtest.h>

#include <string>

#include "core/audio/sound_table.h"
#include "core/globals.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "puzzle/board_cell.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"
#include "shell/debug_widgets.h"
#include "support/fake_worlds.h"

namespace tolvane {
namespace {

TEST(SpriteTable, RowsInOrderAndTheLookupByCodeAndName) {
    dots_sprites_table_init();
    ASSERT_EQ(sprites_array.size(), 23U);
    EXPECT_EQ(sprites_array.front().label, "Goal Dot");
    EXPECT_EQ(sprites_array[10].name, "powder_shield");
    EXPECT_EQ(sprites_array.back().label, "Chameleon");
    for (const SpriteRow& row : sprites_array) {
        EXPECT_EQ(row.variants.size(), 1U) << row.label;
        EXPECT_EQ(row.chosen, 0) << row.label;
    }
    // Fire is a dot with its flow.
    EXPECT_EQ(dots_get_sprite(piece::fire), dots_get_sprite(piece::dot));
    EXPECT_EQ(dots_get_sprite(piece::dot), "s_dot");
    EXPECT_EQ(dots_get_sprite(32), "s_boosters");
    EXPECT_EQ(dots_get_sprite("powder_shield"), "powder_shield");
    EXPECT_EQ(dots_get_sprite("chameleon"), "chameleon");
    EXPECT_EQ(dots_get_sprite("22"), "s_pacman");
    EXPECT_EQ(dots_get_sprite("rnd"), "");
}

TEST(SpriteTable, ACodeWithoutARowShowsAPlaceholder) {
    for (int code : {2, 4, 11, 13, 15, 17, 18, 21, 27, 28, 33, -3})
        EXPECT_EQ(dots_get_sprite(code), "s_ui_placeholder") << code;
    // No piece: nothing to draw.
    EXPECT_EQ(dots_get_sprite(0), "");
}

// The overlay on a runtime of its own, with the sound rows' buttons made as the game makes them.
class SpriteOverlayTest : public ::testing::Test {
  protected:
    struct Buttons : testing::ScopedWorld<SoundTableWorld> {
        engine::InstanceId ui_button_create(double x, double y, const std::string& text) override {
            return tolvane::ui_button_create(x, y, text);
        }
    };
    void SetUp() override {
        saved_debug_ = debug_is_debug_mode;
        view_w = 420;
        view_h = 750;
    }
    void TearDown() override { debug_is_debug_mode = saved_debug_; }
    o_dots_sprite_settings* make() {
        auto* panel = rt.create<o_dots_sprite_settings>(0, 0, -10);
        rt.step_frame();
        return panel;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    void tap(engine::InstanceId id) {
        const auto* b = rt.find_as<o_button>(id);
        ASSERT_TRUE(b && b->visible);
        const double px = (b->x + b->width / 2) * rt.port.width / rt.view.width;
        const double py = (b->y + b->height / 2) * rt.port.height / rt.view.height;
        input.press(px, py);
        frames(1);
        input.release(px, py);
        frames(2);
    }
    int shown_buttons() const {
        int n = 0;
        for (const o_button* b : rt.all<o_button>())
            n += b->visible ? 1 : 0;
        return n;
    }

    Buttons buttons;
    engine::Runtime rt;
    engine::Input input{rt};
    bool saved_debug_ = false;
};

TEST_F(SpriteOverlayTest, OutsideDebugModeItNeitherShowsNorActsAndEveryDebugWidgetHides) {
    debug_is_debug_mode = false;
    const engine::InstanceId earlier = ui_text_button_create(0, 0, "", "1", "");
    o_dots_sprite_settings* panel = make();
    EXPECT_FALSE(rt.find(earlier)->visible);
    EXPECT_EQ(color_variant, 1);
    // Opened anyway, it closes at once and no button of its shows.
    dots_sprite_settings_open();
    frames(2);
    EXPECT_FALSE(panel->visible);
    EXPECT_EQ(shown_buttons(), 0);
}

TEST_F(SpriteOverlayTest, InDebugModeTheColourButtonCyclesThePaletteAndBackCloses) {
    debug_is_debug_mode = true;
    o_dots_sprite_settings* panel = make();
    EXPECT_FALSE(panel->visible);
    EXPECT_EQ(shown_buttons(), 0);
    dots_sprite_settings_open();
    frames(2);
    auto* colour = rt.find_as<o_button>(panel->color_variant_button);
    ASSERT_TRUE(colour && colour->visible);
    EXPECT_EQ(colour->text, "Color: 1");
    EXPECT_EQ(colour->y, screen_shift_top + 70);
    // The sprite rows have one variant each: none shows; the sound rows follow the colour button.
    for (const auto& [label, id] : panel->map_of_sprites_buttons)
        EXPECT_FALSE(rt.find(id)->visible) << label;
    const auto* first_sound = rt.find_as<o_button>(sounds_arr[3].debug_button);
    ASSERT_TRUE(first_sound && first_sound->visible);
    EXPECT_EQ(first_sound->y, colour->y + panel->button_height + 10);
    EXPECT_EQ(first_sound->text, "grav block hit:" + sounds_arr[3].variants[0]);
    for (const char* expected : {"Color: 2", "Color: 0", "Color: 1"}) {
        tap(panel->color_variant_button);
        EXPECT_EQ(colour->text, expected);
    }
    EXPECT_EQ(color_variant, 1);
    tap(panel->back_button);
    EXPECT_FALSE(panel->visible);
    frames(1);
    EXPECT_EQ(shown_buttons(), 0);
}

TEST_F(SpriteOverlayTest, TheListScrollsByWheelAndDragWithinItsLengthAndClosesWhenDebugModeEnds) {
    debug_is_debug_mode = true;
    view_h = 300;
    rt.view.height = 300;
    o_dots_sprite_settings* panel = make();
    dots_sprite_settings_open();
    frames(2);
    // The wheel moves 10 px a notch; towards the top the list stops at 0.
    input.scroll(-3);
    frames(1);
    EXPECT_EQ(panel->scroll, -30);
    input.scroll(5);
    frames(1);
    EXPECT_EQ(panel->scroll, 0);
    // A drag moves it by the distance dragged, at most until its end is in the view.
    const double px = 200 * rt.port.width / rt.view.width;
    input.press(px, 250 * rt.port.height / rt.view.height);
    frames(1);
    input.move(px, 200 * rt.port.height / rt.view.height);
    frames(1);
    EXPECT_NEAR(panel->scroll, -50, 1);
    input.move(px, -2000);
    frames(1);
    input.release(px, -2000);
    frames(1);
    const double end = panel->scroll;
    EXPECT_LT(end, -50);
    frames(30);
    EXPECT_NEAR(panel->scroll_lerp, end, 1e-3);
    const auto* last = rt.find_as<o_button>(sounds_arr[25].debug_button);
    ASSERT_TRUE(last);
    EXPECT_LE(last->y + last->height, view_h);
    EXPECT_GT(last->y + last->height, view_h - 40);
    // Debug mode ends with the overlay open: it closes, not to stay over the game.
    debug_is_debug_mode = false;
    frames(1);
    EXPECT_FALSE(panel->visible);
    EXPECT_EQ(shown_buttons(), 0);
}

}  // namespace
}  // namespace tolvane
