// The settings tab, the credits' roll and the advert consent drawn on a real GL context at the game's
// default window: 420 × 750 port pixels for a 640 × 1142 view. Each frame is saved beside the build
// (settings_tab_en.png, settings_tab_ru.png, credits_roll.png, epilogue_line.png, ad_consent.png) for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "localisation/language.h"
#include "localisation/language_globals.h"
#include "phone_screen_test.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

// Puts one screen object per test into the runtime, steps it by single frames, saves a screenshot
// and samples the pixels drawn. SetUp points the saves at a random folder before the screen opens,
// then loads the palette and the English texts that the tests draw with. Sampled points are given
// in view units, so the expected places are written with the numbers of the layout itself. Text is
// checked by counting pixels that stand out from the ground, not by the shape of its letters.
class ScreensDrawTest : public testing::PhoneScreenTest {
  protected:
    void SetUp() override {
        save_dir = std::filesystem::temp_directory_path() /
                   ("tolvane_screens_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(save_dir);
        // Set before the screen opens, so that code reading the variable from then on finds the
        // temporary folder. The last argument, 1, replaces a value already in the environment.
        setenv("TOLVANE_SAVE_DIR", save_dir.c_str(), 1);
        if (!open_phone_screen("screens"))
            return;
        color_init();
        language_prepare_lang_array();
        language_set_by_language_code("en");
    }
    void shot(const char* name) {
        // A failed ASSERT leaves only this helper: the test is marked as failed, but its pixel
        // checks still run.
        ASSERT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/" + name));
    }
    // How many pixels of a view row differ from the colour.
    int pixels_unlike(double view_y, Rgb colour) {
        // Samples every second unit, so a view 640 wide gives at most 320. The three channel
        // differences are added up: 10 in each makes 30 and does not count, 11 in each makes 33
        // and does.
        int count = 0;
        for (double x = 0; x < view_w; x += 2) {
            const Rgb p = at_view(x, view_y);
            count += std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) > 30;
        }
        return count;
    }
    static Rgb rgb(engine::Colour c) {
        return {engine::colour_get_red(c), engine::colour_get_green(c), engine::colour_get_blue(c)};
    }
    void TearDown() override {
        // The base goes first, while the folder and its variable still exist, so a save made in
        // that step would still land in the temporary folder.
        PhoneScreenTest::TearDown();
        std::filesystem::remove_all(save_dir);
        unsetenv("TOLVANE_SAVE_DIR");
    }
    std::filesystem::path save_dir;
};

TEST_F(ScreensDrawTest, SettingsRowsShowTheirLabelsInBothLanguages) {
    rt->create<o_menu_settings>(0, 0, 0);
    frames(1);
    shot("settings_tab_en.png");
    const Rgb background = rgb(color_chat_bg[3]);
    const double header = 100 + screen_shift_top;
    for (int row = 0; row < 7; ++row) {
        // Rows are 104 high: row 2 spans header + 208 to header + 312, and its middle lies at
        // header + 260.
        const double middle = header + 104 * row + 52;
        EXPECT_GT(pixels_unlike(middle, background), 4) << "row " << row << " has no label";
        // The upper bound keeps a row filled with some other colour, up to 320 samples, from
        // passing as a label.
        EXPECT_LT(pixels_unlike(middle, background), 200) << "row " << row;
        EXPECT_EQ(pixels_unlike(middle - 30, background), 0) << "row " << row;
    }
    EXPECT_GT(pixels_unlike(view_h - header - 25, background), 4);  // the support address

    settings_next_value("language");
    rt->perform_user_event(rt->first<o_menu_settings>()->id(), 1);
    frames(1);
    shot("settings_tab_ru.png");
    EXPECT_EQ(language, "ru");
    EXPECT_GT(pixels_unlike(header + 104 * 3 + 52, background), 4);
}

TEST_F(ScreensDrawTest, TheRollShowsGreyTitlesAndWhiteNames) {
    auto* credits = rt->create<o_ui_credits>(0, 0, -999);
    credits->main_alpha = 1;
    credits->current_stage = 1;
    credits->shift_y = 900;
    // Drops the tweens tied to this object, so that none of them moves the values set above during
    // the frame.
    engine::Tweener::current().discard_of(credits->id());
    frames(1);
    shot("credits_roll.png");
    EXPECT_EQ(at_view(10, 10).r, 0);
    int grey = 0, white = 0;
    for (double y = 0; y < view_h; y += 3)
        for (double x = 200; x < 440; x += 3) {
            // Grey wants red from 141 to 174 with an equal green, white wants all three above 245;
            // the blended shades between count as neither.
            const Rgb p = at_view(x, y);
            grey += p.r > 140 && p.r < 175 && p.g == p.r;
            white += p.r > 245 && p.g > 245 && p.b > 245;
        }
    EXPECT_GT(grey, 10);
    EXPECT_GT(white, 10);
}

TEST_F(ScreensDrawTest, AnEpilogueLineStandsInGreyOnBlack) {
    auto* epilogue = rt->create<o_ui_game_final_result>(0, 0, -999);
    epilogue->alarm[0] = 0;  // no fade of its own here
    epilogue->current_string_index = 0;
    frames(1);
    shot("epilogue_line.png");
    EXPECT_EQ(at_view(10, 10).r, 0);
    int lit = 0;
    // Stays 75 from each side, half of the 150 that the wrap leaves free: 75 to 565 in a view 640
    // wide.
    for (double y = view_h / 2.0 - 150; y < view_h / 2.0 + 150; y += 2)
        for (double x = 75; x < view_w - 75; x += 2) {
            const Rgb p = at_view(x, y);
            EXPECT_LE(p.r, 201);
            lit += p.r > 150;
        }
    EXPECT_GT(lit, 50);
    for (double y = 0; y < view_h; y += 4) {
        EXPECT_LT(at_view(30, y).r, 10) << y;  // wrapped at the view width less 150
        EXPECT_LT(at_view(view_w - 30, y).r, 10) << y;
    }
}

TEST_F(ScreensDrawTest, TheConsentScreenDrawsItsTextsAndButtons) {
    auto* screen = rt->create<o_ui_gdpr>(0, 0, -100);
    frames(1);
    shot("ad_consent.png");
    // The button's top and the header's height are read from the object after the frame, so the
    // sampled points follow its layout.
    const Rgb button = at_view(20, screen->button_y + 10);
    EXPECT_EQ(button.r, 33);
    EXPECT_GT(at_view(20, screen->height + 20).r, 250);  // white under the header
}

}  // namespace
}  // namespace tolvane
