// The reward wheel: the draw's exact odds, the spin coming to rest on the drawn sector from any start,
// the forward angle, and the tab's states (offline, no video, a paying player's tap, leaving mid-turn, a
// video that never pays).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "core/clock/time_controller.h"
#include "core/clock/timers.h"
#include "core/globals.h"
#include "core/player/player.h"
#include "engine/input/input.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "progression/reward_tab.h"
#include "progression/shop.h"
#include "services/ads_controller.h"
#include "services/ads_rewarded.h"
#include "services/ads_video_state.h"
#include "services/platform_services.h"
#include "services/services_globals.h"
#include "shell/notifications.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// With everything unlocked the weights are 2, 2, 2, 1, 1, 2, ten copies in all, so sector 0 has
// odds of 2 in 10. Endless lives take out sector 4 and leave nine. Locking the second booster
// takes out sector 1 with its two copies and leaves eight.
TEST(RewardDraw, ThePilesHoldEachAllowedSectorAsOftenAsItsWeight) {
    struct draw_case {
        bool all_unlocked;
        bool endless;
        std::array<bool, 3> unlocked;  // shuffle, shot, colour hit
        std::map<int, int> counts;     // sector -> copies
        int total;
    };
    const draw_case cases[] = {
        {true, false, {true, true, true}, {{0, 2}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 2}}, 10},
        {true, true, {true, true, true}, {{0, 2}, {1, 2}, {2, 2}, {3, 1}, {5, 2}}, 9},
        {false, false, {true, false, false}, {{0, 1}, {2, 1}, {4, 1}, {5, 1}}, 4},
        {false, true, {true, false, false}, {{0, 1}, {2, 1}, {5, 1}}, 3},
        // Weights taken with every booster unlocked, one locked later: left out at the draw.
        {true, false, {true, false, true}, {{0, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 2}}, 8},
    };
    for (const draw_case& c : cases) {
        const std::vector<int> pile = reward_pile(reward_weights(c.all_unlocked, c.endless), c.unlocked);
        std::map<int, int> counts;
        // Indexing the map creates a missing count at zero. Comparing whole maps also catches a
        // sector that should not be in the pile.
        for (int sector : pile)
            ++counts[sector];
        EXPECT_EQ(counts, c.counts) << c.total;
        EXPECT_EQ(static_cast<int>(pile.size()), c.total);
    }
}

TEST(RewardDraw, TheForwardAngleIsInZeroTo360AndReadsTexts) {
    struct angle_case {
        Value reward, wheel;
        double want;
    };
    // The result is reward minus wheel, brought into 0 to 360: 10 - 350 = -340 becomes 20, and 0 -
    // 359.9 becomes 0.1. The text pair gives 120 - 60.5 = 59.5.
    const angle_case cases[] = {{0, 0, 0},     {10, 350, 20},         {350, 10, 340},
                                {180, 0, 180}, {"120", "60.5", 59.5}, {0, 180, 180},
                                {300, 0, 300}, {0, 359.9, 0.1}};
    for (const angle_case& c : cases)
        EXPECT_NEAR(reward_calc_angle(c.reward, c.wheel), c.want, 1e-9) << c.reward << " " << c.wheel;
}

// Walks each whole-degree start, each sector and both turn counts, because rounding while the
// wheel slows could miss the target from a few starts only.
TEST(RewardSpin, FromEveryStartTheWheelRestsOnTheDrawnSector) {
    double worst = 0;
    for (int start = 0; start < 360; ++start)
        for (int sector = 0; sector < reward_sectors; ++sector)
            for (int turns : {2, 3}) {
                reward_spin spin;
                spin.wheel_angle = start;
                spin.reward_angle = sector * reward_sector_size;
                spin.time_of_rotation = 180;
                int frames = 0;
                int slowing = 0;
                // The step that ends the spin returns true and skips the body, which is why
                // slowing is raised once more after the loop. Frames past the 180 of
                // time_of_rotation count as slowing.
                while (!reward_spin_step(spin, turns)) {
                    ++frames;
                    if (frames > 180)
                        ++slowing;
                    // Stops the test instead of looping forever should a spin never come to rest.
                    ASSERT_LT(frames, 1000) << start << " " << sector;
                }
                ++slowing;
                // std::remainder gives the signed shortest distance, so a wheel at 359.95 is 0.05
                // away from sector 0, not 359.95.
                const double off =
                    std::abs(std::remainder(spin.wheel_angle - sector * reward_sector_size, 360.0));
                worst = std::max(worst, off);
                EXPECT_EQ(reward_lit_sector(spin.wheel_angle), sector)
                    << start << " " << sector << " " << turns;
                EXPECT_LT(off, 0.1) << start << " " << sector << " " << turns;
                // The lower bound is the shortest distance, two whole turns: (720 + 8) / 8 = 91
                // frames. The upper one is three turns plus almost a fourth: (1440 + 8) / 8 = 181.
                EXPECT_GE(slowing, 91) << start << " " << sector << " " << turns;
                // About (distance + 8) / 8 frames for a distance of 720 up to 1440 degrees.
                EXPECT_LE(slowing, 181) << start << " " << sector << " " << turns;
            }
    // Only noted in the test report; the 0.1 degree limit above is what can fail.
    RecordProperty("worst_degrees", std::to_string(worst));
}

TEST(RewardSpin, TheLitSectorIsTheNearestCentre) {
    // Centres lie 60 degrees apart. The change from sector 0 to 1 falls between 29.4 and 29.6, and
    // from 330 on the wheel wraps round to sector 0.
    const std::pair<double, int> cases[] = {{0, 0},   {29.4, 0},  {29.6, 1}, {60, 1},
                                            {330, 0}, {329.4, 5}, {359.9, 0}};
    for (const auto& [angle, lit] : cases)
        EXPECT_EQ(reward_lit_sector(angle), lit) << angle;
}

// Runs the reward tab on a runtime of its own, online and with every booster unlocked. The clock
// is not trusted until a test calls trust_clock, so a tab opened before that waits.
class RewardTabTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        // With an OS that is not a phone a video counts as loaded, so the tab can become ready
        // without an adverts controller.
        setenv("TOLVANE_OS", "other", 1);
        rt.port = {view_w, view_h};
        is_network_connected = true;
        is_online_strict = true;
        rt.create<o_ui_notification_controller>(0, 0, 0);
        player_init();
        player_is_booster_unlocked = {true, true, true};
        in_app_is_paying_player = false;
    }
    void TearDown() override {
        unsetenv("TOLVANE_OS");
        SaveDirTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // Sets the controller's time equal to the device's, so the two agree, and runs a frame for it
    // to take effect.
    void trust_clock() {
        auto* clock = rt.create<o_time_controller>(0, 0, 0);
        clock->control_time = engine::clock_device_datetime();
        frames(1);
    }
    o_menu_reward* open() {
        tab = rt.create<o_menu_reward>(0, 0, 0);
        frames(2);
        return tab;
    }
    // Press and release each get a frame of their own, so the tab sees the finger go down before
    // it lifts.
    void tap_centre() {
        input.press(tab->weel_x, tab->weel_y);
        frames(1);
        input.release(tab->weel_x, tab->weel_y);
        frames(1);
    }
    // One sum over coins, lives and boosters, so a test can tell that something was paid without
    // knowing which sector was drawn.
    double gifts() {
        return player_coins + player_lives + player_boosters[0] + player_boosters[1] + player_boosters[2];
    }

    // Has to stay declared before input and tweener, which hold on to it: members are built in
    // this order and destroyed in reverse.
    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    o_menu_reward* tab = nullptr;
};

// Follows current_state along the whole path: 7 waiting, 1 ready, 3 zooming, 4 turning, 6 paid,
// and 5 once the cooldown runs. Going offline sends a ready tab back to 7.
TEST_F(RewardTabTest, UntrustedOrOfflineWaitsThenATapZoomsSpinsAndPaysOnce) {
    open();
    EXPECT_EQ(tab->current_state, 7) << "the time is not trusted yet";
    trust_clock();
    time_reward_cooldown_timer_reset();
    frames(3);
    EXPECT_EQ(tab->current_state, 1) << "off the phones a video counts as loaded";
    is_online_strict = false;
    frames(1);
    EXPECT_EQ(tab->current_state, 7);
    is_online_strict = true;
    frames(2);
    ASSERT_EQ(tab->current_state, 1);

    const double before = gifts();
    tap_centre();
    EXPECT_EQ(tab->current_state, 3);
    // The tap itself took two frames, so these 88 stay within the 90 of the zoom and the four
    // after them go past it.
    frames(88);
    EXPECT_LT(tab->image_xscale, 1) << "zoomed";
    frames(4);
    EXPECT_EQ(tab->current_state, 4) << "the zoom ends after 90 frames, then the turn without a video";
    EXPECT_EQ(tab->image_xscale, 1);
    int turning = 0;
    // The cap of 400 lies above the longest turn, 180 + 181 = 361 frames, so it only ends the loop
    // if the wheel never stops.
    while (tab->current_state == 4 && turning < 400) {
        frames(1);
        ++turning;
    }
    EXPECT_EQ(tab->current_state, 6);
    // Two whole turns at least to slow down: 2 × 720 / speed + 1 steps, one fewer when rounding
    // lands the speed on zero a step early.
    EXPECT_GE(turning, 180 + 90);
    EXPECT_LE(turning, 180 + 181);
    EXPECT_EQ(reward_lit_sector(tab->wheel_angle()), tab->reward);
    EXPECT_GT(gifts(), before);
    EXPECT_TRUE(time_is_reward_cooldown_timer_exists());
    frames(300);
    EXPECT_EQ(tab->current_state, 5);
}

TEST_F(RewardTabTest, APayingPlayersTapSpinsAtOnceAndLeavingMidTurnPaysNothing) {
    trust_clock();
    time_reward_cooldown_timer_reset();
    in_app_is_paying_player = true;
    open();
    frames(2);
    ASSERT_EQ(tab->current_state, 1);
    const double before = gifts();
    tap_centre();
    EXPECT_EQ(tab->current_state, 4);
    EXPECT_EQ(tab->image_xscale, 1);
    // Still within the 180 frames before the wheel slows, so the tab is destroyed while turning.
    // The 400 frames after that outlast a full turn, so a late payout would show in gifts().
    frames(100);
    rt.destroy(tab);
    frames(400);
    EXPECT_EQ(gifts(), before);
    EXPECT_FALSE(time_is_reward_cooldown_timer_exists());
    // The view must be whole again although the tab went away in the middle of a turn.
    EXPECT_EQ(rt.view.x, 0);
    EXPECT_EQ(rt.view.width, view_w);
}

TEST_F(RewardTabTest, AVideoThatDoesNotFinishReturnsTheWheelToReadyWithTheFullView) {
    // The advert consent was answered long ago.
    put("settings", R"({"is_gdpr_allowed":true})");
    trust_clock();
    time_reward_cooldown_timer_reset();
    // As a phone the tab depends on the adverts controller for its video. Both variables are set
    // before that controller is created.
    setenv("TOLVANE_OS", "android", 1);
    // A network that shows the video and never reports its end.
    setenv("TOLVANE_ADS", "never", 1);
    shop_init();  // the shop hears the adverts' answers
    auto* ads = rt.create<o_ads_controller>(0, 0, 0);
    // First the controller's own time limit ends the video, then the tab is told directly that it
    // was closed. Neither may pay or start the cooldown.
    for (const bool closed_early : {false, true}) {
        frames(ads_load_frames + 2);
        open();
        frames(2);
        ASSERT_EQ(tab->current_state, 1);
        tap_centre();
        EXPECT_EQ(tab->current_state, 3);
        // Longer than the 90 frames of the zoom, so state 3 now means the tab is waiting for the
        // video.
        frames(95);
        ASSERT_EQ(tab->current_state, 3) << "waiting for the video";
        if (closed_early)
            tab->video_ended(false);
        else
            frames(ads_answer_frames + ads_shown_limit_frames + 2);  // the adverts' bound ends it unpaid
        frames(1);
        EXPECT_NE(tab->current_state, 3) << "out of the video " << closed_early;
        EXPECT_EQ(tab->image_xscale, 1);
        EXPECT_FALSE(time_is_reward_cooldown_timer_exists());
        rt.destroy(tab);
        frames(1);
    }
    // The second round told only the tab that the video had ended, so the controller still has to
    // reach its own limit before the control lock can be off.
    frames(ads_answer_frames + ads_shown_limit_frames + ads_load_frames + 4);  // the bound, then a load
    EXPECT_FALSE(is_ads_control_lock);
    rt.destroy(ads);
    unsetenv("TOLVANE_ADS");
    // Set by hand because the controller that would load a video has just been destroyed.
    is_ads_loaded = true;
    // Watched to the end: the turn.
    open();
    frames(2);
    tap_centre();
    frames(95);
    tab->video_ended(true);
    EXPECT_EQ(tab->current_state, 4);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// The rewarded video as the stand-in network answers it: only a video watched to its end pays, once.
class RewardedVideoTest : public RewardTabTest {
  protected:
    // The base class sets TOLVANE_OS to "other", so the switch to android has to follow its SetUp.
    void SetUp() override {
        RewardTabTest::SetUp();
        put("settings", R"({"is_gdpr_allowed":true})");
        setenv("TOLVANE_OS", "android", 1);
        shop_scripts_register();
    }
    void TearDown() override {
        unsetenv("TOLVANE_ADS");
        RewardTabTest::TearDown();
    }
};

// Tries each network answer on both rewards, first the life and then the wheel's turn. Only "fill"
// watched to the end pays; closing early, a failed video and one that never ends leave lives and
// cooldowns as they were.
TEST_F(RewardedVideoTest, OnlyAFinishedVideoPaysTheLifeOrTheTurn) {
    struct video_case {
        const char* mode;
        bool close_early;
        bool pays;
    };
    const video_case cases[] = {
        {"fill", false, true}, {"fill", true, false}, {"fail", false, false}, {"never", false, false}};
    trust_clock();
    // One video as the player meets it: the advert shows, is closed early or plays to its end (or to
    // the controller's bound when the network never ends it), then the "Reward earned" screen goes.
    auto watch = [&](const video_case& c) {
        frames(ads_answer_frames + 10);
        if (c.close_early)
            ads_stand_in_close();
        frames(ads_countdown_frames + 10);
        if (std::string(c.mode) == "never")
            frames(ads_shown_limit_frames);
    };
    // Closes what is still on screen, then waits long enough for the next video to load, since the
    // wheel needs one right after the life.
    auto leave_advert = [&] {
        ads_stand_in_close();
        frames(ads_load_frames + 2);
    };
    for (const video_case& c : cases) {
        setenv("TOLVANE_ADS", c.mode, 1);
        shop_init();
        auto* ads = rt.create<o_ads_controller>(0, 0, 0);
        frames(ads_load_frames + 2);
        // A case that paid has started both cooldowns. Left running, the wheel's would keep the
        // tab out of state 1 in the next case.
        time_live_ads_cooldown_timer_reset();
        time_reward_cooldown_timer_reset();
        // Read anew in each case, because lives gained earlier stay with the player.
        const double lives = player_lives;

        ads_show_video(1);
        watch(c);
        leave_advert();
        EXPECT_EQ(player_lives, lives + (c.pays ? 1 : 0)) << c.mode << " " << c.close_early;
        EXPECT_EQ(time_is_live_ads_cooldown_timer_exists(), c.pays) << c.mode;
        EXPECT_FALSE(is_ads_control_lock) << c.mode;

        open();
        frames(2);
        ASSERT_EQ(tab->current_state, 1) << c.mode;
        tap_centre();
        frames(92);  // the zoom, then the video is asked
        watch(c);
        // Watching takes many frames, so the turn may already be over and paid (6) or still be
        // going (4).
        if (c.pays)
            EXPECT_TRUE(tab->current_state == 4 || tab->current_state == 6) << c.mode;
        else
            EXPECT_EQ(tab->current_state, 1) << c.mode << ": ready again, no cooldown";
        leave_advert();
        rt.destroy(tab);
        rt.destroy(ads);
        frames(1);
    }
}

}  // namespace
}  // namespace tolvane
