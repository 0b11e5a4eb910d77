// The offer pop-up and a promo shop drawn on a real GL context: the offer's countdown, contents, the
// struck reference price and its own price in red, and the x3 sale's struck figures. The frames are
// saved beside the build (offer_pop_up.png, promo_shop.png) for a look.
#include <gtest/gtest.h>

#include <string>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/startup/startup_globals.h"
#include "localisation/interface_table.h"
#include "localisation/language_interface.h"
#include "progression/shop.h"
#include "progression/special_offers.h"
#include "shell/phone_screen_test.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

class OfferDrawTest : public testing::PhoneScreenTest {
  protected:
    void SetUp() override {
        if (!open_phone_screen("offers"))
            return;
        color_init();
        language_interface_init(language_interface_locale_en);
        shop_scripts_register();
        pop_up_painters_scripts_register();
        rt->create<o_transition_controller_universal>(0, 0, -100);
        rt->create<o_background_blur_controller>(0, 0, -1000);
        is_network_connected = true;
        is_online_strict = true;
    }
    // Pixels in the band that are clearly red.
    int red_pixels(double top, double bottom) {
        int count = 0;
        for (double vy = top; vy < bottom; vy += 2)
            for (double vx = 100; vx < 540; vx += 2) {
                const Rgb c = at_view(vx, vy);
                if (c.r > 180 && c.g < 90 && c.b < 90)
                    ++count;
            }
        return count;
    }
};

TEST_F(OfferDrawTest, TheOfferPopUpShowsItsPriceInRedAndTheSaleShopItsNewFigures) {
    special_offer_number = 15;
    game_special_offer_show(15, 0);
    frames(60);
    ASSERT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/offer_pop_up.png"));
    EXPECT_GT(red_pixels(view_h * 0.3, view_h * 0.7), 20) << "the offer's price";
    ui_close_pop_up(pop_up_every_window);
    frames(60);

    ASSERT_NE(shop_create(2), 0);
    frames(45);
    ASSERT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/promo_shop.png"));
    EXPECT_GT(red_pixels(view_h - 880, view_h), 100) << "the sale's new figures";
}

}  // namespace
}  // namespace tolvane
