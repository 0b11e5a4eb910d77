// Bottom sheets and the skip-time overlay drawn on a real GL context at the game's default window, over
// a banded backdrop: the add-contact sheet's rounded body over the veiled blur, the shop panel's rows,
// and the overlay's white. The frames are saved beside the build (sheet_add_contact.png,
// sheet_shop.png, skip_time.png) for a look.
#include <gtest/gtest.h>

#include <string>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "localisation/interface_table.h"
#include "localisation/language_interface.h"
#include "messenger/add_contact.h"
#include "phone_screen_test.h"
#include "progression/shop.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

struct Backdrop : engine::Instance {
    void on_draw() override {
        engine::Graphics& g = engine::graphics();
        for (int band = 0; band < 12; ++band) {
            g.draw_set_colour(band % 2 ? engine::make_colour_rgb(30, 90, 200)
                                       : engine::make_colour_rgb(240, 240, 240));
            g.draw_rectangle(0, band * 100.0, view_w, band * 100.0 + 99, false);
        }
        g.draw_set_colour(engine::c_white);
    }
};

class SheetDrawTest : public testing::PhoneScreenTest {
  protected:
    void SetUp() override {
        if (!open_phone_screen("sheets"))
            return;
        color_init();
        language_interface_init(language_interface_locale_en);
        rt->create<Backdrop>(0, 0, 100);
        rt->create<o_transition_controller_universal>(0, 0, -100);
        rt->create<o_background_blur_controller>(0, 0, -1000);
        is_network_connected = true;
    }
    static void expect_colour(const Rgb& got, int colour, int tolerance = 3) {
        EXPECT_NEAR(got.r, colour & 0xFF, tolerance);
        EXPECT_NEAR(got.g, (colour >> 8) & 0xFF, tolerance);
        EXPECT_NEAR(got.b, (colour >> 16) & 0xFF, tolerance);
    }
};

TEST_F(SheetDrawTest, TheAddContactSheetStandsOnTheVeiledBlurWithRoundedTopCorners) {
    frames(1);
    const Rgb light_before = at_view(320, 40);
    auto* sheet = ui_add_contact_create();
    frames(45);
    ASSERT_TRUE(sheet->is_open());
    ASSERT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/sheet_add_contact.png"));
    const double top = sheet->top();
    expect_colour(at_view(320, top + 300), color_modal_window_bg[3]);
    // The very corner lies outside the rounding and shows the veiled screen, not the body.
    const Rgb corner = at_view(1, top + 1);
    const int body = color_modal_window_bg[3];
    EXPECT_GT(std::abs(corner.r - (body & 0xFF)) + std::abs(corner.b - ((body >> 16) & 0xFF)), 30);
    const Rgb light = at_view(320, 40);
    EXPECT_NEAR(light.r, light_before.r * 0.7, 15) << "the veil of 0.3 darkens the screen above";
}

TEST_F(SheetDrawTest, TheShopPanelsRowsAndPrices) {
    auto* shop = rt->find_as<o_ui_menu_shop>(static_cast<engine::InstanceId>(shop_create(1)));
    ASSERT_NE(shop, nullptr);
    frames(45);
    ASSERT_TRUE(shop->is_open());
    ASSERT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/sheet_shop.png"));
    // Each row ends in a rule of the header shadow colour.
    const double rule = shop->top() + 120 + 120;
    expect_colour(at_view(320, rule), color_shop_header_shadow_line[3], 40);
}

TEST_F(SheetDrawTest, TheSkipTimeOverlayTurnsTheScreenWhite) {
    auto* overlay = rt->create<o_ui_skip_time>(0, 0, -1000);
    frames(61);
    ASSERT_EQ(overlay->opacity, 1);
    ASSERT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/skip_time.png"));
    const Rgb white = at_view(40, 1000);
    EXPECT_GT(white.r, 250);
    EXPECT_GT(white.b, 250);
}

}  // namespace
}  // namespace tolvane
