// The pop-up window drawn over the blurred, veiled screen, on a real GL context at the game's default
// window: 420 × 750 port pixels for a 640 × 1142 view. The frame is saved beside the build as
// pop_up_over_blur.png for a look.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/scripts.h"
#include "engine/gfx/gfx_log.h"
#include "phone_screen_test.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

// A chat-like screen in the world layer: bands of two colours with hard edges, and a line of text.
struct Backdrop : engine::Instance {
    void on_draw() override {
        engine::Graphics& g = engine::graphics();
        for (int band = 0; band < 12; ++band) {
            g.draw_set_colour(band % 2 ? engine::make_colour_rgb(30, 90, 200)
                                       : engine::make_colour_rgb(240, 240, 240));
            g.draw_rectangle(0, band * 100.0, view_w, band * 100.0 + 99, false);
        }
        g.draw_set_colour(engine::c_black);
        g.draw_set_font(g.font_find("f_sf_ui_text_regular_mid"));
        g.draw_text(20, 210, "Sara: are you still there?");
        g.draw_set_colour(engine::c_white);
    }
};

class PopUpDrawTest : public testing::PhoneScreenTest {
  protected:
    void SetUp() override {
        if (!open_phone_screen("pop-up"))
            return;
        color_init();
        rt->create<Backdrop>(0, 0, 100);
        rt->create<o_transition_controller_universal>(0, 0, -100);
        blur = rt->create<o_background_blur_controller>(0, 0, -1000);
    }

    o_background_blur_controller* blur = nullptr;
};

TEST_F(PopUpDrawTest, AWindowStandsOnTheVeiledBlurAndTheBlurGoesWithIt) {
    frames(1);
    const Rgb light_before = at_view(320, 40);
    const Rgb edge_before = at_view(40, 99.5);
    EXPECT_GT(light_before.r, 200);

    auto* window = ui_show_pop_up(
        Value::array({"Speed up the story?", 132}),
        Value::array(
            {Value::array({Value::array({"Sara is waiting for your answer.", 64})}), 256,
             Value::array({Value::array({"It costs nothing in debug mode.", 36})}), 512,
             Value::array({Value::array({Value::array({"sprite_script", "no_such_painter", 1, 2})})})}),
        Value::array({Value::array({"No", 2, noone}), Value::array({"Yes", 4, noone})}));
    frames(40);
    ASSERT_TRUE(window->is_showed);
    EXPECT_DOUBLE_EQ(blur->blur_progress, 1);
    ASSERT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/pop_up_over_blur.png"));

    // The panel in its palette colour at the window's centre line, left of the texts.
    const Rgb panel = at_view(320 - 230, 571);
    const int panel_colour = color_chat_room_online_icon_bg[3];
    EXPECT_NEAR(panel.r, panel_colour & 0xFF, 3);
    EXPECT_NEAR(panel.g, (panel_colour >> 8) & 0xFF, 3);
    EXPECT_NEAR(panel.b, (panel_colour >> 16) & 0xFF, 3);
    // Outside it the screen is darkened by the veil of 0.3.
    const Rgb light = at_view(320, 40);
    EXPECT_NEAR(light.r, light_before.r * 0.7, 12);
    // A hard edge of the backdrop is softened by the blur: its two sides come closer.
    const Rgb above = at_view(40, 96);
    const Rgb below = at_view(40, 104);
    const Rgb above_before_veil = {static_cast<int>(above.r / 0.7), 0, 0};
    EXPECT_LT(above_before_veil.r, 235) << "the light band's edge keeps its full colour: no blur";
    EXPECT_GT(below.r, 30 * 0.7 + 4) << "the dark band's edge keeps its full colour: no blur";
    (void)edge_before;

    ui_close_pop_up(window->id());
    frames(35);
    EXPECT_FALSE(rt->exists_kind<o_ui_pop_up_window>());
    EXPECT_DOUBLE_EQ(blur->blur_progress, 0);
    EXPECT_FALSE(g().surface_exists(blur->screen_surface));
    EXPECT_FALSE(g().surface_exists(blur->screen_blur_surface));
    frames(1);
    const Rgb after = at_view(320, 40);
    EXPECT_NEAR(after.r, light_before.r, 3);
}

// A settled blur over a still copy draws neither pass again: it copies the picture it kept, the one
// both passes draw.
TEST_F(PopUpDrawTest, ASettledBlurKeepsItsFirstPassAndDrawsTheSamePicture) {
    frames(1);
    auto* window =
        ui_show_pop_up("Speed up the story?", "Sara is waiting for your answer.",
                       Value::array({Value::array({"No", 2, noone}), Value::array({"Yes", 4, noone})}));
    frames(40);
    ASSERT_TRUE(window->is_showed);
    ASSERT_DOUBLE_EQ(blur->blur_progress, 1);
    const long passes = blur->vertical_passes;
    const long second_passes = blur->second_passes;
    frames(5);
    EXPECT_EQ(blur->vertical_passes, passes) << "the first pass is drawn again on still frames";
    EXPECT_EQ(blur->second_passes, second_passes) << "the second pass is drawn again on still frames";
    const std::vector<std::uint8_t> kept = g().screen_read_pixels(0, 0, port_w, port_h);
    blur->vertical_pass_strength = -1;
    frames(1);
    EXPECT_EQ(blur->vertical_passes, passes + 1);
    EXPECT_EQ(blur->second_passes, second_passes + 1);
    EXPECT_TRUE(kept == g().screen_read_pixels(0, 0, port_w, port_h));
    // The kept picture is copied over a cleared screen, and the screen under it is not drawn: the
    // same picture as the copy over the screen drawn whole, alpha and all.
    EXPECT_GT(g().covered_draws_last_frame(), 0);
    blur->clears_under_copy = false;
    frames(1);
    EXPECT_EQ(g().covered_draws_last_frame(), 0);
    EXPECT_TRUE(kept == g().screen_read_pixels(0, 0, port_w, port_h));
    blur->clears_under_copy = true;

    // A strength on its way down redraws both passes every frame.
    ui_close_pop_up(window->id());
    frames(6);
    EXPECT_GE(blur->vertical_passes, passes + 5);
}

// The window is measured in its step: with drawing off (a headless run that takes no picture) its
// buttons are where a drawn frame puts them, a finger's size high, and take a tap.
TEST_F(PopUpDrawTest, TheStepLaysTheButtonsOutSoAnUndrawnFrameTakesTheirTap) {
    std::vector<std::string> ran;
    script_register("record_choice", [&ran](const ScriptArguments& args) {
        ran.push_back(args[0].get<std::string>());
        return Value();
    });
    rt->set_draw_enabled(false);
    auto* window = ui_show_pop_up(
        "Speed up the story?",
        "Sara is waiting for your answer. It costs nothing in debug mode, and the story goes on at once.",
        Value::array({Value::array({"No", 2, Value::array({"record_choice", "no"})}),
                      Value::array({"Yes", 4, Value::array({"record_choice", "yes"})})}));
    frames(40);
    ASSERT_TRUE(window->is_showed);
    const auto undrawn = window->button_rects();
    rt->set_draw_enabled(true);
    frames(1);
    const auto drawn = window->button_rects();
    ASSERT_EQ(undrawn.size(), 2u);
    ASSERT_EQ(drawn.size(), 2u);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_DOUBLE_EQ(undrawn[i].y1, drawn[i].y1) << i;
        EXPECT_DOUBLE_EQ(undrawn[i].y2, drawn[i].y2) << i;
        EXPECT_GE((drawn[i].y2 - drawn[i].y1) * port_w / view_w, 48) << i;
        EXPECT_GE((drawn[i].x2 - drawn[i].x1) * port_w / view_w, 48) << i;
    }
    rt->set_draw_enabled(false);
    // The finger lands in port pixels, near the button's bottom edge.
    const double px = (drawn[1].x1 + drawn[1].x2) / 2 * port_w / view_w;
    const double py = (drawn[1].y2 - 5) * port_h / view_h;
    input->press(px, py);
    frames(1);
    input->release(px, py);
    frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"yes"}));
    script_unregister("record_choice");
}

TEST_F(PopUpDrawTest, LostBlurCopiesAreTakenAgainBeforeTheyAreDrawn) {
    auto* window = ui_show_pop_up("Header", "Body", Value::array());
    frames(30);
    ASSERT_TRUE(g().surface_exists(blur->screen_surface));
    ASSERT_TRUE(g().surface_exists(blur->screen_blur_surface));
    engine::gfx_errors_clear();
    g().surfaces_lose_all();
    frames(3);
    EXPECT_TRUE(engine::gfx_errors().empty()) << engine::gfx_errors().front();
    EXPECT_TRUE(g().surface_exists(blur->screen_surface));
    EXPECT_TRUE(g().surface_exists(blur->screen_blur_surface));
    // Still blurred: the dark band's edge is lifted by the light band beside it.
    EXPECT_GT(at_view(40, 104).r, 30 * 0.7 + 4);
    ui_close_pop_up(window->id());
    frames(35);
    EXPECT_FALSE(g().surface_exists(blur->screen_surface));
}

TEST_F(PopUpDrawTest, PaintersAreCalledWithTheirLineAndAddTheHeightTheyUsed) {
    std::vector<Value> calls;
    script_register("test_painter", [&](const ScriptArguments& args) {
        calls.push_back(Value(args));
        return Value(100);
    });
    const auto measured = [&](const Value& body, double style) {
        auto* window = ui_show_pop_up("Header", body, Value::array(), style);
        frames(30);
        const double height = window->static_height;
        rt->destroy(window);
        frames(1);
        return height;
    };
    const Value plain = Value::array({Value::array({Value::array({"Line", 64})})});
    Value unnamed = plain;
    unnamed.push_back(
        Value::array({Value::array({Value::array({"sprite_script", "no_such_painter", 1, 2})})}));
    Value painted = plain;
    painted.push_back(
        Value::array({Value::array({Value::array({"sprite_script", "test_painter", 7, "v"})})}));
    const double base = measured(plain, 16);
    EXPECT_GT(base, 0);
    // A painter naming no script draws nothing and takes no height; one that draws adds its height + 25.
    EXPECT_DOUBLE_EQ(measured(unnamed, 16), base);
    calls.clear();
    EXPECT_DOUBLE_EQ(measured(painted, 16), base + 100 + 25);
    ASSERT_FALSE(calls.empty());
    const Value& last = calls.back();
    ASSERT_EQ(last.size(), 5u);
    EXPECT_DOUBLE_EQ(last[0].get<double>(), view_w / 2.0);
    EXPECT_DOUBLE_EQ(last[2].get<double>(), 1);  // the window's scale once it has appeared
    EXPECT_EQ(last[3], Value(7));
    EXPECT_EQ(last[4], Value("v"));
    // Without choices, stacked buttons reserve no row and side-by-side ones still reserve one line.
    EXPECT_LT(measured(plain, 8), base);
    script_unregister("test_painter");
}

}  // namespace
}  // namespace tolvane
