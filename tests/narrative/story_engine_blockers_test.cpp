// Plot blockers: the stars blocker and its bookkeeping, the list-complete blocker, the 2-second
// re-tests, the switch to owner 2 and the debug lift.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/player/player.h"
#include "core/save_files.h"
#include "narrative/node_interpreter.h"
#include "narrative/plot_blockers.h"
#include "progression/level_lists.h"
#include "shell/shell.h"
#include "story_engine_harness.h"
#include "support/chat_checks.h"

namespace tolvane::testing {
namespace {

TEST_F(StoryEngineTest, AStarsBlockerLetsTheStoryThroughOnceTheStarsReachItsGoal) {
    put_chat("Sara_Richard", 56);
    start();
    open("Sara_Richard");
    frames(2);
    EXPECT_EQ(dc->collected_stars_goal, 5);
    EXPECT_EQ(dc->pending_plot_blocker_stars, (message_ref{"Sara_Richard", 57}));
    EXPECT_EQ(saved_lock("plot_blocker_stars"), Value::array({"Sara_Richard", 57}));
    // Four stars in a list that is not the last unlocked one are banked; the story holds.
    for (int level : {0, 0, 0, 1})
        game_level_progress(0, level);
    frames(300);
    EXPECT_FALSE(delivered("Stars done"));
    EXPECT_EQ(dc->collected_stars, 4);
    game_level_progress(0, 1);
    ASSERT_TRUE(run_until([&] { return delivered("Stars done"); }, 200));
    EXPECT_EQ(dc->collected_stars_goal, 0);
    EXPECT_EQ(dc->collected_stars, 0);
    EXPECT_TRUE(dc->pending_plot_blocker_stars.is_none());
    EXPECT_EQ(saved_lock("stars_goal"), 0);
    EXPECT_EQ(saved_lock("plot_blocker_stars"), Value::array({"", noone}));
    EXPECT_EQ(saved_chat_track("Sara_Richard"), 57);  // the blocker, until its next line lands
    ASSERT_TRUE(run_until([&] { return feed_size() > 0; }, 200));
    EXPECT_EQ(saved_chat_track("Sara_Richard"), 58);
}

// The stars a blocker took are spent once: a blocker lifted with its chat closed, its next line on its
// way, is not met again when the chat is opened (or the game killed and started again, then the chat
// opened) before that line lands; the line lands once.
TEST_F(StoryEngineTest, APassedStarsBlockerIsNotMetAgainBeforeItsNextLineLands) {
    for (const bool killed : {false, true}) {
        put_chat("Sara_Richard", 56);
        start();
        dialog_process_message(node("Sara_Richard", 57));
        ASSERT_EQ(dc->collected_stars_goal, 5);
        for (int level : {0, 0, 0, 1, 1})
            game_level_progress(0, level);
        ASSERT_TRUE(run_until([&] { return dc->collected_stars_goal == 0; }, 200)) << killed;
        // Lifted, with its next line pending and the chat's saved track still before the blocker.
        ASSERT_EQ(dc->new_pending_chat, (message_ref{"Sara_Richard", 58}));
        ASSERT_EQ(saved_chat_track("Sara_Richard"), 56);
        if (killed)
            restart();
        open("Sara_Richard");
        frames(2);
        EXPECT_EQ(dc->collected_stars_goal, 0) << killed;
        EXPECT_TRUE(dc->pending_plot_blocker_stars.is_none()) << killed;
        EXPECT_TRUE(run_until([&] { return delivered("Stars done"); }, 600)) << killed;
        frames(300);
        const std::vector<std::string> shown = texts();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "Stars done"), 1) << killed;
        EXPECT_EQ(dc->collected_stars_goal, 0) << killed;
        stop();
        std::filesystem::remove_all(save_dir);
        std::filesystem::create_directories(save_dir);
    }
}

TEST_F(StoryEngineTest, StarsAreSpentBankedFirstThenFromTheLastList) {
    start();
    struct Case {
        double goal, banked, last;
        bool passes;
        double banked_after, last_after;
    };
    const Case cases[] = {
        {5, 2, 4, true, 0, 1}, {5, 7, 0, true, 2, 0}, {5, 1, 3, false, 1, 3}, {5, 3, 4, true, 0, 2}};
    for (const Case& c : cases) {
        plot_blocker_stars_set(message_ref_none);
        plot_blocker_collected_stars_goal_set(c.goal);
        plot_blocker_collected_stars_set(c.banked);
        plot_blocker_collected_stars_last_group_set(c.last);
        dialog_process_message(node("Sara_Richard", 57));
        EXPECT_EQ(dc->collected_stars_goal == 0, c.passes) << c.banked << " " << c.last;
        EXPECT_EQ(dc->collected_stars, c.banked_after) << c.banked << " " << c.last;
        EXPECT_EQ(dc->collected_stars_last_group, c.last_after) << c.banked << " " << c.last;
        EXPECT_EQ(saved_lock("stars_collected_last_group"), c.last_after);
        // With no chat open, a passed blocker makes its next line's chat pending.
        if (c.passes) {
            EXPECT_EQ(dc->new_pending_chat, (message_ref{"Sara_Richard", 58}));
        }
        chat_set_pending_chat("", noone);
    }
}

TEST_F(StoryEngineTest, ASecondStarsBlockerKeepsTheFirstGoalAndNode) {
    start();
    plot_blocker_collected_stars_goal_set(9);
    plot_blocker_stars_set({"Sara_Richard", 12});
    dialog_process_message(node("Sara_Richard", 57));
    EXPECT_EQ(dc->collected_stars_goal, 9);
    EXPECT_EQ(dc->pending_plot_blocker_stars, (message_ref{"Sara_Richard", 12}));
}

TEST_F(StoryEngineTest, TheBlockerThatCanNeverPassIsDroppedAtStart) {
    put("chat.kestel_save",
        R"({"levels_lock":{"plot_blocker_stars":["Vudi_Vuve",529],"stars_goal":12,"stars_collected":3}})");
    start();
    EXPECT_TRUE(dc->pending_plot_blocker_stars.is_none());
    EXPECT_EQ(dc->collected_stars_goal, 0);
    EXPECT_EQ(dc->collected_stars, 3);
    EXPECT_EQ(saved_lock("stars_goal"), 0);
}

TEST_F(StoryEngineTest, AListCompleteBlockerWaitsForSixteenStarsAndAsksForOwnerTwo) {
    put_chat("Sara_Richard", 58);
    save_set_value("current_player", 1);
    start();
    game_level_list_unlock(1);
    for (int level = 0; level < 5; ++level)
        for (int star = 0; star < 3; ++star)
            game_level_progress(0, level);  // 15 of 18 stars, won in the last list
    EXPECT_EQ(dc->collected_stars_last_group, 15);
    // Closed chat: the re-test every 2 seconds keeps the blocker and asks for owner 2's phone.
    dialog_process_message(node("Sara_Richard", 59));
    EXPECT_EQ(dc->pending_plot_blocker_list_complete, (message_ref{"Sara_Richard", 59}));
    frames(130);
    EXPECT_EQ(dc->is_need_change_player, 2);
    EXPECT_TRUE(dc->new_pending_chat.is_none());
    game_level_progress(0, 5);
    frames(121);
    EXPECT_TRUE(dc->pending_plot_blocker_list_complete.is_none());
    EXPECT_EQ(dc->collected_stars_last_group, 0);
    EXPECT_EQ(saved_lock("stars_collected_last_group"), 0);
    EXPECT_EQ(dc->new_pending_chat, (message_ref{"Sara_Richard", 60}));
}

TEST_F(StoryEngineTest, TheDebugLiftWorksOnlyInDebugModeAndCostsNothing) {
    start();
    player_coins = 0;
    plot_blocker_list_complete_set({"Sara_Richard", 59});
    speed_up_show_unlock_pop_up();
    EXPECT_FALSE(rt->exists_kind<o_ui_pop_up_window>());
    debug_is_debug_mode = true;
    speed_up_show_unlock_pop_up();
    debug_is_debug_mode = false;
    auto* window = rt->first<o_ui_pop_up_window>();
    ASSERT_NE(window, nullptr);
    window->fire(1);
    EXPECT_TRUE(dc->is_force_pending_plot_blocker_list_complete);
    frames(2);
    EXPECT_TRUE(dc->pending_plot_blocker_list_complete.is_none());
    EXPECT_FALSE(dc->is_force_pending_plot_blocker_list_complete);
    EXPECT_EQ(player_coins, 0);
}

}  // namespace
}  // namespace tolvane::testing
