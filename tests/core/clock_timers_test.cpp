// The persisted timers and the time controller's upkeep, under a trusted and an untrusted clock.
// Trust is given by hand (a control time and the network flag), so no time server is needed here.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/clock/time_controller.h"
#include "core/clock/timers.h"
#include "core/file_store.h"
#include "core/network/online_status.h"
#include "core/player/player.h"
#include "core/save_files.h"
#include "core/startup/startup_globals.h"
#include "engine/data/datetime.h"
#include "engine/platform/network.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "game/debug/time_debug_panel.h"
#include "narrative/plot_blockers.h"
#include "progression/level_lists.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {
namespace {

// The game's answers, with the first-launch flag set by hand; a level is played while the puzzle's
// board exists.
class FakeWorld : public TimeControllerWorld {
  public:
    // Set by the test before the controller runs. Answers that are not overridden here, such as
    // the special offer's number, come from the base class.
    bool first_launch = false;
    bool is_first_launch() override { return first_launch; }
    // The qualification is needed: the bare name would find this member again and call itself
    // without end.
    bool is_in_mini_game() override { return tolvane::is_in_mini_game(); }
};

// Like the fixture for the server tests, but trust is switched by trust() and distrust(), so tests
// control exactly which frame sees a trusted clock.
class TimersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        save_dir = std::filesystem::temp_directory_path() /
                   ("tolvane_timers_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(save_dir);
        std::filesystem::create_directories(save_dir);
        ::setenv("TOLVANE_SAVE_DIR", save_dir.c_str(), 1);
        engine::network_simulate(engine::NetworkSimulation::online);
        engine::clock_set_fixed(engine::datetime_from_fields(2024, 6, 1, 10, 0, 0));
        // The slot holds a plain pointer to a member of this fixture, so TearDown clears it before
        // the fixture goes away.
        WorldSlot<TimeControllerWorld>::set(&world);
        // Comes last, when the test's own save folder, clock and world are already in force.
        player_init();
    }
    void TearDown() override {
        WorldSlot<TimeControllerWorld>::set(nullptr);
        engine::network_simulate(engine::NetworkSimulation::none);
        engine::clock_use_system();
        std::filesystem::remove_all(save_dir);
    }
    void start() {
        controller = runtime.create<o_time_controller>(0, 0, 0)->id();
        runtime.create<o_online_status_controller>(0, 0, 0);
    }
    o_time_controller& tc() { return *runtime.find_as<o_time_controller>(controller); }
    // As an accepted answer would: a control time, the fix over; the next check trusts the clock.
    void trust() {
        is_network_connected = true;
        // Taking the device's time as the control time leaves nothing to correct, so advancing the
        // device clock moves the corrected time by the same amount.
        tc().control_time = engine::clock_device_datetime();
        tc().is_local_time_fix_in_process = false;
        runtime.step_frame();
        ASSERT_TRUE(time_is_correct());
    }
    // Clearing the network flag is enough; the next check drops the trust. The frame is needed, as
    // the tests rely on the controller having seen the change.
    void distrust() {
        is_network_connected = false;
        runtime.step_frame();
        ASSERT_FALSE(time_is_correct());
    }
    // Positive while the expiry lies ahead and negative once it has passed. It only makes sense
    // for a real expiry, so tests check for noone separately.
    double seconds_left(double expiry) { return engine::datetime_span_seconds(time_correct_get(), expiry); }

    std::filesystem::path save_dir;
    FakeWorld world;
    engine::Runtime runtime;
    engine::InstanceId controller = engine::noone;
};

// One persisted timer as a row: its key in the save, the address of the global that mirrors it,
// and its functions. The loops can then hold all the timers to the same rules.
struct Family {
    const char* key;
    double* global;
    void (*init)();
    void (*reset)();
    double (*get)();
    void (*set)(double);
    bool (*exists)();
};

// A timer added here is covered by both tests that loop over the table. The key must be the one
// the timer is saved under, as the tests read the save directly.
const Family families[] = {
    {"live_timer", &live_timer, time_restore_live_timer_init, time_restore_live_timer_reset,
     time_restore_live_timer_get, time_restore_live_timer_set, time_restore_live_timer_is_exist},
    {"endless_live_timer", &endless_live_timer, time_endless_live_timer_init, time_endless_live_timer_reset,
     time_endless_live_timer_get, time_endless_live_timer_set, time_is_endless_live_timer_exist},
    {"reward_cooldown_timer", &reward_cooldown_timer, time_reward_cooldown_timer_init,
     time_reward_cooldown_timer_reset, time_reward_cooldown_timer_get, time_reward_cooldown_timer_set,
     time_is_reward_cooldown_timer_exists},
    {"live_ads_cooldown_timer", &live_ads_cooldown_timer, time_live_ads_cooldown_timer_init,
     time_live_ads_cooldown_timer_reset, time_live_ads_cooldown_timer_get, time_live_ads_cooldown_timer_set,
     time_is_live_ads_cooldown_timer_exists},
    {"special_offer_cooldown_timer", &special_offer_cooldown_timer, time_special_offer_cooldown_timer_init,
     time_special_offer_cooldown_timer_reset, time_special_offer_cooldown_timer_get,
     time_special_offer_cooldown_timer_set, time_is_special_offer_cooldown_timer_exists},
    {"camera_ads_cooldown_timer", &camera_ads_cooldown_timer, time_camera_ads_cooldown_timer_init,
     time_camera_ads_cooldown_timer_reset, time_camera_ads_cooldown_timer_get,
     time_camera_ads_cooldown_timer_set, time_is_camera_ads_cooldown_timer_exists},
    {"promo_shop_timer", &promo_shop_timer, time_promo_shop_timer_init, time_promo_shop_timer_reset,
     time_promo_shop_timer_get, time_promo_shop_timer_set, time_is_promo_shop_timer_exists},
};

TEST_F(TimersTest, EachTimerSetsGetsAndResetsWhileTrustedAndMirrorsTheSave) {
    player_lives = 5;  // keep the upkeep's own starts out of the way
    start();
    trust();
    for (const Family& f : families) {
        SCOPED_TRACE(f.key);
        // set() takes a duration in seconds, while get() returns the moment of expiry; hence the
        // conversion through seconds_left().
        f.set(100);
        EXPECT_TRUE(f.exists());
        EXPECT_NEAR(seconds_left(f.get()), 100, 0.01);
        // The save and the global must hold the same expiry, not the duration that was passed in.
        EXPECT_EQ(save_get_value(f.key, undefined), Value(*f.global));
        f.set(50);  // a running timer is replaced
        EXPECT_NEAR(seconds_left(f.get()), 50, 0.01);
        f.reset();
        EXPECT_FALSE(f.exists());
        EXPECT_EQ(f.get(), noone);
        EXPECT_EQ(save_get_value(f.key, undefined), Value(noone));
        f.reset();  // resetting none still stores -4
        EXPECT_EQ(save_get_value(f.key, undefined), Value(noone));
        // Loading the stored -4 back must again mean "no timer" and not an expiry.
        f.init();
        EXPECT_EQ(*f.global, noone);
    }
}

TEST_F(TimersTest, AnUntrustedClockHidesRunningTimersAndNeverChangesThem) {
    player_lives = 4;  // a running restore timer is kept below 5 lives
    start();
    trust();
    for (const Family& f : families)
        f.set(600);
    distrust();
    for (const Family& f : families) {
        SCOPED_TRACE(f.key);
        const double expiry = *f.global;
        // Whether a timer exists depends on the stored expiry alone, but reading it needs a
        // trusted clock. This is why exists() is true while get() gives noone.
        EXPECT_TRUE(f.exists());
        EXPECT_EQ(f.get(), noone);
        // The start is not carried out now, and neither the global nor the save may move. It is
        // remembered and replaces the running 600 s timer later.
        f.set(5);
        EXPECT_EQ(*f.global, expiry);
        EXPECT_EQ(save_get_value(f.key, undefined), Value(expiry));
    }
    // The later start is made once the clock is trusted again, from that moment.
    engine::clock_advance_seconds(120);
    // If the 5 s had counted from the call to set(), the timers would be 115 s overdue by now.
    // They show the full 5 s, so the duration is applied only when trust returns.
    trust();
    for (const Family& f : families)
        EXPECT_NEAR(seconds_left(f.get()), 5, 0.1) << f.key;
}

TEST_F(TimersTest, AStartInAnUntrustedPeriodIsMadeWhenTrustReturnsUnlessResetMeanwhile) {
    player_lives = 5;
    start();
    // Before its first check the controller reads as trusted, and a start would be taken at once.
    // This frame ends that state.
    runtime.step_frame();
    ASSERT_FALSE(time_is_correct());
    time_promo_shop_timer_set(86399);
    time_live_ads_cooldown_timer_set(7199);
    // Nothing is running yet, so this reset has only the remembered start to cancel. Without that,
    // the timer would appear when trust returns.
    time_live_ads_cooldown_timer_reset();
    EXPECT_FALSE(time_is_promo_shop_timer_exists());
    // Not even noone has been written: the save has no entry until the start is really made.
    EXPECT_TRUE(is_undefined(save_get_value("promo_shop_timer", undefined)));
    EXPECT_TRUE(time_timer_is_pending(time_timer::promo_shop));
    trust();
    EXPECT_NEAR(seconds_left(time_promo_shop_timer_get()), 86399, 0.1);
    EXPECT_FALSE(time_is_live_ads_cooldown_timer_exists());
    EXPECT_FALSE(time_timer_is_pending(time_timer::promo_shop));
}

TEST_F(TimersTest, LivesCatchUpForTheTimeOverdue) {
    struct Case {
        double lives;
        double overdue;  // seconds past the expiry; negative: not yet due
        double lives_after;
        double left_after;  // -4: no timer
    };
    // The expiry gives one life and each further full 1199 s another, up to 5. Row one: 1 life,
    // 3000 s overdue, gives 1 + 1 + 2 = 4, as 3000 = 2 * 1199 + 602, and 1199 - 602 = 597 s are
    // left. With 0 lives and 6005 s it would come to 6, so it stops at 5 and the timer goes.
    const Case cases[] = {
        {1, 3000, 4, 597},   {2, 3000, 5, noone}, {4, 0, 5, noone},  {3, 0, 4, 1199},
        {0, 6005, 5, noone}, {0, 1198, 1, 1},     {4, -100, 4, 100}, {5, 500, 5, noone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.overdue) + " s overdue");
        engine::Runtime local;
        const engine::InstanceId id = local.create<o_time_controller>(0, 0, 0)->id();
        auto& controller_of_case = *local.find_as<o_time_controller>(id);
        is_network_connected = true;
        controller_of_case.control_time = engine::clock_device_datetime();
        player_lives = c.lives;
        // Written straight into the global, because an expiry in the past is needed here. An
        // overdue of -100 puts it 100 s ahead instead.
        live_timer = engine::datetime_add_seconds(time_correct_get(), -c.overdue);
        // A single frame has to hand out all the lives that are due, not one life per frame.
        local.step_frame();
        ASSERT_TRUE(time_is_correct());
        EXPECT_EQ(player_lives, c.lives_after);
        if (c.left_after == noone) {
            EXPECT_FALSE(time_restore_live_timer_is_exist());
        } else {
            EXPECT_NEAR(seconds_left(time_restore_live_timer_get()), c.left_after, 0.05);
        }
        // Only a change of lives has to reach the player's save, so the rows that change nothing
        // are not checked there.
        if (c.lives_after != c.lives) {
            EXPECT_EQ(player_get_value("player_lives", 5), Value(player_lives));
        }
        // The timer is a global and outlives the local runtime, so it is cleared before the next
        // case.
        time_restore_live_timer_reset();
    }
}

TEST_F(TimersTest, UntrustedTimeRestoresNothingUntilTrustReturns) {
    player_lives = 2;
    start();
    trust();
    EXPECT_NEAR(seconds_left(time_restore_live_timer_get()), 1199, 0.1);  // started below 5 lives
    distrust();
    // 2408 s pass: the running timer is due after 1199 s and the next one after 2398 s, while a
    // third would need 3597 s. So exactly two lives are owed, and none is given during the
    // untrusted frames.
    engine::clock_advance_seconds(2 * 1199 + 10);
    runtime.run_frames(10);
    EXPECT_EQ(player_lives, 2);
    tc().is_local_time_fix_in_process = false;
    trust();
    // The time that passed without trust is not lost; both lives come in the first trusted frame.
    EXPECT_EQ(player_lives, 4);
}

TEST_F(TimersTest, NoRestoreTimerStartsDuringALevel) {
    player_lives = 3;
    // The existing board is what makes the world answer that a level is being played.
    o_dots_core* board = runtime.create<o_dots_core>(0, 0, 0);
    start();
    trust();
    runtime.run_frames(5);
    EXPECT_FALSE(time_restore_live_timer_is_exist());
    runtime.destroy(board);
    // With the board gone, the next check starts the timer for the missing lives without any
    // further call.
    runtime.step_frame();
    EXPECT_TRUE(time_restore_live_timer_is_exist());
}

TEST_F(TimersTest, EndlessLivesRunForTheirDurationThenEnd) {
    player_lives = 5;
    // Done before the controller exists: the duration waits with the player, and the first trusted
    // frame turns it into a timer.
    player_is_endless_lives_change(true, 3599);
    start();
    trust();
    EXPECT_NEAR(seconds_left(time_endless_live_timer_get()), 3599, 0.1);
    // Moving the expiry to the present spares the test from advancing the clock by an hour, which
    // would cost the trust.
    endless_live_timer = time_correct_get();  // due now
    runtime.step_frame();
    ASSERT_TRUE(time_is_correct());
    EXPECT_FALSE(player_is_endless_lives);
    EXPECT_EQ(player_endless_lives_duration, 0);
    EXPECT_FALSE(time_is_endless_live_timer_exist());
}

TEST_F(TimersTest, SpecialOffersGetADayExceptOffer44AndEndWithTheTimer) {
    player_lives = 5;
    // 15 and 26 stand for offers that run for a day; 44 is the exception, which gets no timer even
    // under a trusted clock.
    for (const double offer : {15.0, 26.0, 44.0}) {
        SCOPED_TRACE(offer);
        world.special_offer_number_set(offer);
        // The timer's global survives from one round to the next, so each offer starts without
        // one.
        time_special_offer_cooldown_timer_reset();
        engine::Runtime local;
        const engine::InstanceId id = local.create<o_time_controller>(0, 0, 0)->id();
        is_network_connected = true;
        local.find_as<o_time_controller>(id)->control_time = engine::clock_device_datetime();
        local.step_frame();
        if (offer == 44) {
            EXPECT_FALSE(time_is_special_offer_cooldown_timer_exists());
            continue;
        }
        EXPECT_NEAR(seconds_left(time_special_offer_cooldown_timer_get()), 86399, 0.1);
        special_offer_cooldown_timer = time_correct_get();  // due now
        local.step_frame();
        EXPECT_FALSE(time_is_special_offer_cooldown_timer_exists());
        // The end of the timer also withdraws the offer, in memory and in the "special" file, so
        // it is not armed again in later frames or after a restart.
        EXPECT_EQ(world.special_offer_number(), noone);
        EXPECT_EQ(file_get_value("special", "special_offer_number", 0), Value(noone));
    }
}

TEST_F(TimersTest, TheClockTakesTheOfferFromTheShopAndNeverReadsTheFileItself) {
    // "special" holds a value outside the offers; the shop's start-up refused it, so the global is -4,
    // and the clock arms nothing for it.
    file_set_value("special", "special_offer_number", 16);
    // As with the offer, the file and the global disagree on purpose. If the clock read the file,
    // it would see 16 and 7 and might start timers for them.
    file_set_value("special", "promo_shop_enabled", 7);
    tolvane::special_offer_number = noone;
    tolvane::promo_shop_enabled = noone;
    start();
    trust();
    runtime.run_frames(2);
    EXPECT_EQ(world.special_offer_number(), noone);
    EXPECT_EQ(world.promo_shop_enabled(), noone);
    EXPECT_FALSE(time_is_special_offer_cooldown_timer_exists());
    EXPECT_FALSE(time_is_promo_shop_timer_exists());
}

TEST_F(TimersTest, FirstLaunchCooldownAndLaunchDateWaitForTheFirstTrustedFrame) {
    player_lives = 5;
    world.first_launch = true;
    start();
    // Three frames without trust, so a cooldown or date taken from the uncorrected device clock
    // would show up here.
    runtime.run_frames(3);
    EXPECT_FALSE(time_is_reward_cooldown_timer_exists());
    // The key is spelled this way in the save; the test has to use the same spelling to find the
    // entry.
    EXPECT_TRUE(is_undefined(file_get_value("game_statistic", "first_laucnh_date", undefined)));
    trust();
    EXPECT_NEAR(seconds_left(time_reward_cooldown_timer_get()), 86399, 0.1);
    EXPECT_TRUE(file_get_value("game_statistic", "first_laucnh_date", undefined).is_number());
    // Play time: one minute at the start of every run.
    EXPECT_EQ(file_get_value("game_statistic", "play_time_seconds", 0), Value(60));
}

TEST_F(TimersTest, TheDebugPanelSaysNotWhereTheClockCannotAnswer) {
    player_lives = 4;
    start();
    runtime.step_frame();
    // Compares only the label and the end of the line, so the padding between them may change.
    auto has = [](const std::vector<std::string>& lines, const std::string& start, const std::string& end) {
        for (const std::string& line : lines)
            if (line.starts_with(start) && line.ends_with(end))
                return true;
        return false;
    };
    std::vector<std::string> lines = time_controller_debug_lines(tc());
    EXPECT_TRUE(has(lines, "correct time:", "NOT"));
    EXPECT_TRUE(has(lines, "live timer:", "NOT"));
    EXPECT_EQ(lines.back(), std::string(22, '-'));
    trust();
    lines = time_controller_debug_lines(tc());
    // Four lives start the restore timer in the trusted frame, and its 1199 s are shown as 19
    // minutes and 59 seconds.
    EXPECT_TRUE(has(lines, "live timer:", "19:59"));
    EXPECT_TRUE(has(lines, "is_network_conn:", "TRUE"));
}

TEST_F(TimersTest, TheDebugPanelShowsTheStoryAndStarLinesInTheirPlaces) {
    start();
    runtime.step_frame();
    plot_blocker_collected_stars_goal_set(16);
    plot_blocker_collected_stars_set(7);
    plot_blocker_collected_stars_last_group_set(5);
    // The map and the selected group are globals, so they are kept here and put back right after
    // the lines are made, before any check can end the test early.
    const auto progress = map_of_progress;
    // The stars of the selected group are added up: 3 + 3 + 2 = 8, the value expected in the last
    // line below.
    map_of_progress[2] = {3, 3, 2, 0, 0, 0};
    selected_level_group = 2;
    const std::vector<std::string> lines = time_controller_debug_lines(tc());
    map_of_progress = progress;
    selected_level_group = 0;

    // Without a dialogue controller the story's lines have nothing to show.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"endless_live_tmr:", "NOT"},
        {"message delay:", "NOT"},
        {"message timer:", "NOT"},
        {"PlayHour:", "0"},
        {"PlayDate:", "0"},
        {"pending_plot_blocker_stars:", "NOT"},
        {"pending_plot_blocker_list_complete:", "NOT"},
        {"collected_stars_goal:", "16"},
        {"collected_stars:", "7"},
        {"collected_stars_last_group:", "5"},
        {"game_level_number_of_stars:", "8"},
    };
    // The block is found by its first label and not by a fixed index, so lines added above it do
    // not break the test.
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("endless_live_tmr:");
    });
    ASSERT_NE(first, lines.end());
    // Makes sure that the loop below cannot run past the end of a list that is too short.
    ASSERT_GE(static_cast<std::size_t>(lines.end() - first), expected.size());
    // The longest label sets the column at which every value starts.
    const std::size_t column = std::string("pending_plot_blocker_list_complete:").size() + 1;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string& line = *(first + static_cast<std::ptrdiff_t>(i));
        EXPECT_TRUE(line.starts_with(expected[i].first)) << line;
        // A line that ends before the column would make substr throw; the smaller of the two
        // positions gives an empty text instead, and the check fails with the line printed.
        EXPECT_EQ(line.substr(std::min(column, line.size())), expected[i].second) << line;
    }
    // The next section's heading must follow directly, so an extra line at the end of the block is
    // noticed as well.
    EXPECT_EQ(*(first + static_cast<std::ptrdiff_t>(expected.size())), "-------plotkeys-------");
}

}  // namespace
}  // namespace tolvane
