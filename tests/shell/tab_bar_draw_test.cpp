// The tab bar drawn on a real context at the game's default window: its band and bar colours, the red
// dot at the corner of the reward icon only, the hover tint and the settings tab's version block. The
// shell's sprites are stand-ins made from the demo dot, in a data folder of the test's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "localisation/language.h"
#include "shell/shell.h"
#include "support/gl_test.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

class TabBarDrawTest : public GlTest {
  protected:
    static constexpr int port_w = 420;
    static constexpr int port_h = 750;

    void SetUp() override {
        char pattern[] = "/tmp/tolvane_tab_bar_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const fs::path data = dir / "data";
        fs::create_directories(data / "sprites");
        for (const char* sub : {"fonts", "shaders", "localisation"})
            fs::create_directory_symlink(fs::path(TOLVANE_SOURCE_DATA_DIR) / sub, data / sub);
        fs::copy_file(fs::path(TOLVANE_SOURCE_DATA_DIR) / "sprites" / "s_demo_dot.png",
                      data / "sprites" / "dot.png");
        // Frame 0 of the demo dot (red) in every frame of every sprite.
        for (const auto& [name, frames] : std::vector<std::pair<std::string, int>>{
                 {"s_ui_bottom_menu_icons", 10}, {"s_ui_phone_button", 1}}) {
            std::string list;
            for (int i = 0; i < frames; ++i)
                list += std::string(i ? ", " : "") + "[0, 0, 64, 64]";
            std::ofstream(data / "sprites" / (name + ".json"))
                << "{\"image\": \"dot.png\", \"frame_list\": [" << list << "]}";
        }
        fs::create_directories(dir / "save");
        setenv("TOLVANE_SAVE_DIR", (dir / "save").c_str(), 1);
        open_graphics("tab bar draw test", port_w, port_h, data.string());
        if (IsSkipped() || HasFatalFailure())
            return;
        rt = std::make_unique<engine::Runtime>();
        input = std::make_unique<engine::Input>(*rt);
        tweener = std::make_unique<engine::Tweener>(*rt);
        rt->port = {port_w, port_h};
        rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt->gui_width = view_w;
        rt->gui_height = view_h;
        rt->set_renderer(&g());
        is_night_mode = false;
        color_init();
        language_set_by_language_code("en");
        bar = rt->create<o_menu_top_and_bottom>(0, 0, -6);
        // The dots hold still at their smallest.
        tweener->discard(bar->red_dot_tween);
        frames(2);
    }
    void TearDown() override {
        if (rt)
            rt->set_renderer(nullptr);
        tweener.reset();
        input.reset();
        rt.reset();
        GlTest::TearDown();
        unsetenv("TOLVANE_SAVE_DIR");
        fs::remove_all(dir);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->step_frame();
    }
    struct Rgb {
        int r, g, b;
        bool operator==(const Rgb&) const = default;
    };
    Rgb at_view(double vx, double vy) {
        const int px = static_cast<int>(vx * port_w / view_w);
        const int py = static_cast<int>(vy * port_h / view_h);
        const std::vector<std::uint8_t> rgba = g().screen_read_pixels(px, py, 1, 1);
        return {rgba[0], rgba[1], rgba[2]};
    }
    // Where tab i's red dot shows its centre, and the middle of its icon.
    double dot_x(int tab) const { return tab * bar->button_width + bar->icon_padding + 55 + 4.5; }
    double dot_y() const { return bar->bar_top() + 11 + 4.5; }
    double icon_x(int tab) const { return tab * bar->button_width + bar->icon_padding + 27.5; }
    double icon_y() const { return bar->bar_top() + 11 + 27.5; }
    static bool reddish(Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; }

    fs::path dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;
    o_menu_top_and_bottom* bar = nullptr;
};

TEST_F(TabBarDrawTest, TheBandTheBarAndARedDotOnTheFreeRewardOnly) {
    EXPECT_EQ(at_view(15, 15), (Rgb{33, 33, 33}));
    EXPECT_EQ(at_view(8, view_h - 4), (Rgb{247, 247, 247}));
    // The messages tab is active and nothing blocks the story: the reward tab alone has a dot.
    EXPECT_TRUE(reddish(at_view(dot_x(3), dot_y()))) << "no dot on the reward icon";
    for (int tab : {0, 1, 2, 4})
        EXPECT_FALSE(reddish(at_view(dot_x(tab), dot_y()))) << "a dot on tab " << tab;
    // The active icon takes the active tint (68, 68, 68 of the red dot picture), the others white.
    EXPECT_LT(at_view(icon_x(0), icon_y()).r, 100);
    EXPECT_GT(at_view(icon_x(1), icon_y()).r, 200);
    // The tab's caption is one line across the band, not a letter a line down its left edge.
    int caption_ink = 0;
    for (double x = 80; x < 200; x += 2)
        caption_ink += at_view(x, bar->height - 43) != Rgb{33, 33, 33} ? 1 : 0;
    EXPECT_GT(caption_ink, 0) << "the caption does not run across the band";
    // Once the reward is taken, its dot goes.
    reward_cooldown_timer = 99999;
    frames(1);
    EXPECT_FALSE(reddish(at_view(dot_x(3), dot_y())));
    reward_cooldown_timer = noone;
}

TEST_F(TabBarDrawTest, AHeldFingerTintsItsTabTowardGrey) {
    const Rgb before = at_view(icon_x(2), icon_y());
    input->press(icon_x(2) * port_w / view_w, (view_h - 30.0) * port_h / view_h);
    frames(1);
    const Rgb held = at_view(icon_x(2), icon_y());
    EXPECT_NE(held, before);
    // 99 % of the day's grey 190, times the dot picture's red.
    EXPECT_NEAR(held.r, 190 * 224 / 255, 4);
    EXPECT_NEAR(held.g, 190 * 68 / 255, 4);
    input->release(0, 0);
    frames(2);
}

TEST_F(TabBarDrawTest, TheSettingsTabShowsTheVersionBlockAtTheTopRightAndNoButtons) {
    const auto ink_in = [this](double x1, double y1, double x2, double y2) {
        int count = 0;
        for (double y = y1; y < y2; y += 2)
            for (double x = x1; x < x2; x += 2)
                if (at_view(x, y) != Rgb{33, 33, 33})
                    ++count;
        return count;
    };
    const double right_block =
        ink_in(view_w - 200, screen_shift_top + 10, view_w - 10, screen_shift_top + 80);
    EXPECT_GT(ink_in(view_w - 80, screen_shift_top + 40, view_w - 10, screen_shift_top + 90), 0) << "no Add";
    ASSERT_TRUE(menu_go_to(4));
    frames(1);
    EXPECT_GT(ink_in(view_w - 200, screen_shift_top + 10, view_w - 10, screen_shift_top + 80), right_block)
        << "no version block";
    // Nothing right of the block: no coins, no "Add".
    EXPECT_EQ(ink_in(view_w - 9, screen_shift_top, view_w, bar->height), 0);
}

}  // namespace
}  // namespace tolvane::testing
