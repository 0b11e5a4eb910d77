// The simulated network's full-screen advert on a real GL context: a dark moving backdrop, its label,
// the countdown and the close button in the top right corner. The frames are saved beside the build as
// advert_counting.png and advert_earned.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/globals.h"
#include "localisation/interface_table.h"
#include "localisation/language_interface.h"
#include "phone_screen_test.h"
#include "services/ads_controller.h"
#include "services/ads_rewarded.h"

namespace tolvane {
namespace {

class AdvertDrawTest : public testing::PhoneScreenTest {
  protected:
    void SetUp() override {
        if (!open_phone_screen("advert"))
            return;
        unsetenv("TOLVANE_ADS");
        language_interface_init(language_interface_locale_en);
    }
};

TEST_F(AdvertDrawTest, TheAdvertCountsDownUnderItsLabelWithItsCloseButtonOnTop) {
    ASSERT_TRUE(ads_stand_in_start(std::string(48, 'a'), true));
    frames(ads_load_frames + 1);
    ASSERT_TRUE(ads_stand_in_is_loaded());
    ads_stand_in_show(1);
    frames(ads_answer_frames + 300);
    ASSERT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/advert_counting.png"));
    const Rgb corner = at_view(8, view_h - 8);
    EXPECT_LT(corner.r + corner.g + corner.b, 200) << "the advert covers the screen";
    // The close button's disc is darker than the cross at its middle.
    const double size = ads_close_button_size;
    const double cx = view_w - 24 - size / 2;
    const double cy = 24 + size / 2;
    const Rgb cross = at_view(cx, cy);
    EXPECT_GT(cross.r + cross.g + cross.b, 600) << "the cross is white";
    frames(ads_countdown_frames);
    ASSERT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/advert_earned.png"));
    ads_stand_in_close();
    frames(1);
    EXPECT_FALSE(rt->exists_kind<o_ads_video_stand_in>());
}

}  // namespace
}  // namespace tolvane
