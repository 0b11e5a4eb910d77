// The banner queue: one banner at a time in the order asked, new-message banners giving way to a newer
// one, the photo viewer holding the queue, and no banner without a controller.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "messenger/messenger.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

// The queue's timing is pinned frame by frame against one runtime, with the controller made before
// a test runs. The ui_show calls take no runtime and only queue a banner; stepping frames lets the
// controller bring it in, so each test queues, steps and then looks.
class BannerQueueTest : public ::testing::Test {
  protected:
    BannerQueueTest() { controller = rt.create<o_ui_notification_controller>(0, 0, -1000); }

    // Frames until the banner is current (shown), -1 when not within the limit.
    int frames_until_shown(const ui_notification_banner* banner, int limit = 600) {
        // Steps before it looks, so the smallest answer is 1, also for a banner that was current
        // already. The banner is read after every step and must outlive the wait.
        for (int n = 1; n <= limit; ++n) {
            rt.step_frame();
            if (banner->is_current())
                return n;
        }
        return -1;
    }
    // Takes an id because the instance is destroyed during the wait and a pointer to it would
    // dangle.
    int frames_until_gone(engine::InstanceId id, int limit = 600) {
        for (int n = 1; n <= limit; ++n) {
            rt.step_frame();
            if (!rt.exists(id))
                return n;
        }
        return -1;
    }

    // Declared before the tweener, which is built on it and must be destroyed first.
    engine::Runtime rt;
    engine::Tweener tweener{rt};
    o_ui_notification_controller* controller = nullptr;
};

TEST_F(BannerQueueTest, ARewardBannerIsOnScreenFor2Point7Seconds) {
    auto* first = ui_show_reward_string("+50 coins", 0);
    auto* second = ui_show_reward_string("+1 life", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->visible) << "queued banners wait invisible";
    EXPECT_EQ(frames_until_shown(first), 1);
    EXPECT_TRUE(first->visible);
    // Read while the banner still exists; after the wait below the pointer must not be used.
    const engine::InstanceId first_id = first->id();
    // Slide in 60 frames, rest until 102, slide back 60: gone 161 frames after the one it came in.
    EXPECT_EQ(frames_until_gone(first_id), 161);
    // The frame that removes the first banner does not yet bring in the second.
    EXPECT_FALSE(second->is_current());
    // The controller notices the gone banner, then takes the next one.
    EXPECT_EQ(frames_until_shown(second), 2);
}

TEST_F(BannerQueueTest, ARewardBannerSlidesToTheTopInsetAndBack) {
    auto* banner = ui_show_reward_string("+50 coins", 0);
    const double above = banner->y;
    // Waits just above the screen: a banner 100 high would stand at y = -124.
    EXPECT_EQ(above, -(banner->height + 24));
    frames_until_shown(banner);
    // The slide in takes 60 frames and the rest lasts until 102, so y is read while the banner
    // stands still and can be compared exactly.
    for (int i = 0; i < 60; ++i)
        rt.step_frame();
    EXPECT_EQ(banner->y, screen_shift_top);
}

// Sprite, frame and scale are set by the call itself, as no frame is stepped here. Types 2, 3 and
// 4 share one sheet, with frames 1, 0 and 2, not in type order. Types on either side of 0 to 4 get
// the placeholder.
TEST_F(BannerQueueTest, RewardIconsByType) {
    struct Case {
        int type;
        std::string sprite;
        double frame, scale;
    };
    for (const Case& c :
         {Case{0, reward_sprite_coin, 0, 0.85}, Case{1, reward_sprite_life, 0, 1},
          Case{2, booster_sprite, 1, 1}, Case{3, booster_sprite, 0, 1}, Case{4, booster_sprite, 2, 1},
          Case{5, placeholder_sprite, 0, 1}, Case{-1, placeholder_sprite, 0, 1}}) {
        const o_ui_reward_notification* banner = ui_show_reward_string("x", c.type);
        EXPECT_EQ(banner->image, c.sprite) << c.type;
        EXPECT_EQ(banner->image_ind, c.frame) << c.type;
        EXPECT_EQ(banner->image_scale, c.scale) << c.type;
    }
}

TEST_F(BannerQueueTest, ASecondNewChatBannerWhileTheFirstIsQueuedNeverShowsTheFirst) {
    auto* reward = ui_show_reward_string("+50 coins", 0);
    frames_until_shown(reward);
    // Only the id is kept, since this banner is destroyed before the test ends.
    const engine::InstanceId first = ui_show_notification("Sara_Richard", "Hello.")->id();
    rt.step_frame();
    auto* second = ui_show_notification("Bill_Jeremy", "Hi");
    bool first_shown = false;
    // 200 frames leave room for the reward banner's remaining cycle of about 160 and the 2 frames
    // of changeover.
    for (int i = 0; i < 200 && !second->is_current(); ++i) {
        rt.step_frame();
        // Looked up anew each frame; a null result means the banner has gone.
        if (const auto* banner = rt.find_as<ui_notification_banner>(first))
            first_shown = first_shown || banner->is_current();
    }
    EXPECT_FALSE(first_shown);
    EXPECT_FALSE(rt.exists(first));
    EXPECT_TRUE(second->is_current());
}

TEST_F(BannerQueueTest, ANewChatBannerOnScreenSlidesOutForANewerOne) {
    auto* first = ui_show_notification("Sara_Richard", "Hello.");
    frames_until_shown(first);
    // 70 frames take it past its 60-frame slide in, so it is at rest when the newer one arrives.
    for (int i = 0; i < 70; ++i)
        rt.step_frame();
    auto* second = ui_show_notification("Bill_Jeremy", "Hi");
    // Out in 60 frames instead of resting its 3 s.
    EXPECT_LE(frames_until_gone(first->id()), 62);
    EXPECT_EQ(frames_until_shown(second), 2);
}

TEST_F(BannerQueueTest, NewMessageTextLosesItsLastDot) {
    const auto* banner =
        dynamic_cast<o_ui_new_message_notification*>(ui_show_notification("Sara_Richard", "Hello."));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text, "Hello");
    EXPECT_EQ(banner->tab_name, "Sara_Richard");
}

TEST_F(BannerQueueTest, ANewMessageBannerIsOnScreenFor4Seconds) {
    auto* banner = ui_show_notification("Sara_Richard", "Hello");
    frames_until_shown(banner);
    // 4 s are 240 frames, less the one in which it came in, counted as for the reward banner.
    EXPECT_EQ(frames_until_gone(banner->id()), 239);
}

TEST_F(BannerQueueTest, ThePhotoViewerHoldsTheQueueButNotTheBannerOnScreen) {
    auto* viewer = rt.create<o_ui_photo_controller>(0, 0, 0);
    viewer->is_showed = true;
    auto* held = ui_show_reward_string("+50 coins", 0);
    // 300 frames exceed a whole reward cycle, so the banner is held and not merely late.
    for (int i = 0; i < 300; ++i)
        rt.step_frame();
    EXPECT_FALSE(held->is_current());
    viewer->is_showed = false;
    // The viewer instance still exists here: its is_showed flag holds the queue, not its presence.
    EXPECT_EQ(frames_until_shown(held), 1);
    // Already on screen: it finishes its cycle with the viewer open again.
    viewer->is_showed = true;
    // The same 161 frames as without a viewer.
    EXPECT_EQ(frames_until_gone(held->id()), 161);
}

// The answer covers more than its name says: a waiting banner of either kind makes it true, and it
// turns false once a lone message banner has left the queue for the screen.
TEST_F(BannerQueueTest, RewardStringShowedCountsQueuedBannersOfBothKinds) {
    EXPECT_FALSE(is_ui_reward_string_showed());
    auto* banner = ui_show_notification("Sara_Richard", "Hello");
    EXPECT_TRUE(is_ui_reward_string_showed()) << "a queued new-message banner counts";
    frames_until_shown(banner);
    EXPECT_FALSE(is_ui_reward_string_showed()) << "a new-message banner alone on screen does not";
    ui_show_reward_string("+50 coins", 0);
    EXPECT_TRUE(is_ui_reward_string_showed());
}

TEST_F(BannerQueueTest, AnObjectOfAnotherKindInTheQueueIsSkipped) {
    // Put straight into the queue, ahead of the banner. Passing over it costs no frame, as the
    // banner still comes in on the first step.
    controller->queue_of_notifications.push_back(rt.create<o_ui_photo_controller>(0, 0, 0)->id());
    auto* banner = ui_show_reward_string("+50 coins", 0);
    EXPECT_EQ(frames_until_shown(banner), 1);
}

// Uses no fixture, so the runtime has a tweener but no controller. Callers must expect null from
// both functions.
TEST(BannerQueueWithoutController, MakesNoBanner) {
    engine::Runtime rt;
    engine::Tweener tweener(rt);
    EXPECT_EQ(ui_show_reward_string("+50 coins", 0), nullptr);
    EXPECT_EQ(ui_show_notification("Sara_Richard", "Hello"), nullptr);
    EXPECT_FALSE(rt.exists_kind<ui_notification_banner>());
    EXPECT_FALSE(is_ui_reward_string_showed());
}

}  // namespace
}  // namespace tolvane
