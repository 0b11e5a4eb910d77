// The universal slide on a real GL context at the game's default window: 420 × 750 port pixels for a
// 640 × 1142 view. A light screen with a dark column gives way to a blue one; the frame halfway
// through the slide is saved beside the build as transition_midway.png for a look.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/scripts.h"
#include "phone_screen_test.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

// The world layer: the old screen (light, with a dark column from x 200 to 300) until the action
// turns it into the new one (blue).
struct Screen : engine::Instance {
    void on_draw() override {
        engine::Graphics& g = engine::graphics();
        if (is_new) {
            g.draw_set_colour(engine::make_colour_rgb(30, 90, 200));
            g.draw_rectangle(0, 0, view_w, view_h, false);
        } else {
            g.draw_set_colour(engine::make_colour_rgb(240, 240, 240));
            g.draw_rectangle(0, 0, view_w, view_h, false);
            g.draw_set_colour(engine::make_colour_rgb(40, 40, 40));
            g.draw_rectangle(200, 0, 300, view_h, false);
        }
        g.draw_set_colour(engine::c_white);
    }
    void on_user_event(int) override { is_new = true; }
    bool is_new = false;
};

class TransitionDrawTest : public testing::PhoneScreenTest {
  protected:
    void SetUp() override {
        if (!open_phone_screen("transition"))
            return;
        screen = rt->create<Screen>(0, 0, 100);
        slide = rt->create<o_transition_controller_universal>(0, 0, -100);
    }

    Screen* screen = nullptr;
    o_transition_controller_universal* slide = nullptr;
};

TEST_F(TransitionDrawTest, TheSlideTakesItsPicturesOnTheFramesAfterArmingAndSlidesThemAcrossInHalfASecond) {
    frames(1);
    rt->with_instance(screen->id(), [](engine::Instance&) { ui_universal_transition(0, 10 + 0); });
    EXPECT_EQ(slide->state, 1);
    // The old picture is taken and the action run in the first frame; the player still sees it while
    // the new screen is drawn and taken in the second; the slide starts in the third.
    frames(1);
    EXPECT_EQ(slide->state, 2);
    EXPECT_TRUE(screen->is_new);
    EXPECT_TRUE(g().surface_exists(slide->old_layer_surface));
    frames(1);
    EXPECT_EQ(slide->state, 3);
    EXPECT_NEAR(at_view(100, 500).r, 240, 3) << "the old picture covers the new screen";
    EXPECT_TRUE(g().surface_exists(slide->new_layer_surface));
    frames(1);
    EXPECT_EQ(slide->state, 4);

    // Halfway through the 0.5 s slide, x = view_w / 2: the new screen stands right of it, the old one
    // is shifted left by view_w / 3.5 × 0.5 under a veil of 0.2.
    frames(15);
    EXPECT_NEAR(slide->x, view_w / 2.0, 1e-6);
    ASSERT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/transition_midway.png"));
    const Rgb right = at_view(500, 500);
    EXPECT_NEAR(right.r, 30, 3);
    EXPECT_NEAR(right.b, 200, 3);
    const double shift = view_w / 3.5 * 0.5;
    const Rgb column = at_view(250 - shift, 500);
    const Rgb light = at_view(250 + 10, 500);
    EXPECT_NEAR(column.r, 40 * 0.8, 4) << "the dark column has moved left with the old picture";
    EXPECT_NEAR(light.r, 240 * 0.8, 4) << "the old picture is veiled at 0.2";

    int more = 0;
    while (slide->state != 0 && more < 60) {
        frames(1);
        ++more;
    }
    EXPECT_EQ(15 + more, 30) << "the slide lasts 0.5 s";
    EXPECT_FALSE(is_ui_transition_in_progress());
    frames(1);
    EXPECT_NEAR(at_view(100, 500).b, 200, 3);

    // The pictures are kept for the next slide, which takes its pictures into them and shows the same,
    // and are freed once no slide has come for the time they are kept.
    const engine::SurfaceId old_picture = slide->old_layer_surface, new_picture = slide->new_layer_surface;
    EXPECT_TRUE(g().surface_exists(old_picture));
    EXPECT_TRUE(g().surface_exists(new_picture));
    frames(100);
    screen->is_new = false;
    rt->with_instance(screen->id(), [](engine::Instance&) { ui_universal_transition(0, 10 + 0); });
    frames(2);
    EXPECT_EQ(slide->state, 3);
    EXPECT_EQ(slide->old_layer_surface, old_picture);
    EXPECT_EQ(slide->new_layer_surface, new_picture);
    EXPECT_NEAR(at_view(100, 500).r, 240, 3) << "the old picture taken again covers the new screen";
    frames(1 + 30);
    ASSERT_EQ(slide->state, 0);
    frames(o_transition_controller_universal::pictures_kept_frames - 1);
    EXPECT_TRUE(g().surface_exists(old_picture));
    frames(1);
    EXPECT_FALSE(g().surface_exists(old_picture));
    EXPECT_FALSE(g().surface_exists(new_picture));
    EXPECT_NEAR(at_view(100, 500).b, 200, 3);
}

TEST_F(TransitionDrawTest, GoingBackTheOldPictureLeavesToTheRightOverTheVeiledNewOne) {
    frames(1);
    rt->with_instance(screen->id(), [](engine::Instance&) { ui_universal_transition(1, 10 + 0); });
    frames(3 + 15);
    ASSERT_EQ(slide->state, 4);
    EXPECT_NEAR(slide->x, view_w / 2.0, 1e-6);
    // The old picture starts at x: its dark column from x + 200 to x + 300, light left of it.
    EXPECT_NEAR(at_view(view_w / 2.0 + 250, 500).r, 40, 3);
    EXPECT_NEAR(at_view(view_w / 2.0 + 150, 500).r, 240, 3);
    // Left of x the new screen, veiled at 0.2.
    const Rgb left = at_view(100, 500);
    EXPECT_NEAR(left.r, 30 * 0.8, 4);
    EXPECT_NEAR(left.b, 200 * 0.8, 4);
}

}  // namespace
}  // namespace tolvane
