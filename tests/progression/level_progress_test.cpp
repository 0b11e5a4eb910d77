// The level progress store: the saved lists, the star counters the story spends, unlocking and
// locking, the list-complete test, the labels and the percent, on the real dialogue controller.
#include <gtest/gtest.h>

#include "core/file_store.h"
#include "core/save_files.h"
#include "narrative/plot_blockers.h"
#include "narrative/story_engine_harness.h"
#include "progression/level_lists.h"
#include "services/services_globals.h"
#include "support/analytics_rows.h"

namespace tolvane::testing {
namespace {

class LevelProgressTest : public StoryEngineTest {
  protected:
    // Lists are members of an object keyed by their number as text, hence the conversion; a
    // missing list comes back as undefined.
    Value saved_list(int list) {
        return save_get_nested_value(Value::array({"levels", std::to_string(list)}), undefined);
    }
    // The text is pasted into the JSON unquoted, so it must itself be valid JSON. The tests call
    // restart() afterwards to have it loaded.
    void put_levels(const std::string& levels, int unlocked = 0) {
        put("chat.kestel_save", R"({"plot":[],"levels":)" + levels + R"(,"levels_lock":{"unlocked_level_group":)" +
                                    std::to_string(unlocked) + "}}");
    }
};

// The argument is the number of lists to be open, while the selected group is an index from 0:
// unlocking 3 selects 2. Asking for 3 again, or for 16 when there are 15 lists, answers 0 and
// changes nothing.
TEST_F(LevelProgressTest, UnlockOpensUpwardOnlyAndAsksForAHack) {
    start();
    // Set to true first, so that the false read after the unlock can only come from the unlock.
    save_key_set(save_key_is_group_hacked, true);
    const std::size_t earlier = analytics_payloads("next_level").size();
    EXPECT_EQ(game_level_number_of_stars(-1), 0);
    EXPECT_FALSE(game_level_list_is_complete());
    EXPECT_EQ(game_level_list_unlock(3), 1);
    EXPECT_EQ(number_of_unlocked_groups, 3);
    EXPECT_EQ(selected_level_group, 2);
    EXPECT_FALSE(game_get_hacked_status());
    EXPECT_EQ(saved_lock("unlocked_level_group"), 3);
    EXPECT_EQ(analytics_payloads("next_level").size(), earlier + 1);
    EXPECT_EQ(analytics_payloads("next_level").back(), "[13]");
    EXPECT_EQ(game_level_list_unlock(3), 0);
    EXPECT_EQ(game_level_list_unlock(16), 0);
    EXPECT_EQ(number_of_unlocked_groups, 3);
    // After a restart both values have to be rebuilt from the save.
    restart();
    EXPECT_EQ(number_of_unlocked_groups, 3);
    EXPECT_EQ(selected_level_group, 2);
}

TEST_F(LevelProgressTest, AStarFeedsTheCounterOfItsListInTheSameWrite) {
    start();
    game_level_list_unlock(4);
    struct Case {
        int list, slot;
        int answer;
        double banked, last;
    };
    // Four lists are open, so index 3 is the last one. The answer is the slot's new star count, or
    // 0 when nothing was booked. The cases share one running state and must stay in order: the
    // star banked by the first is still expected in all the later ones.
    const Case cases[] = {
        {1, 0, 1, 1, 0},   // an earlier list banks the star
        {3, 0, 1, 1, 1},   // the last list counts it
        {3, 0, 2, 1, 2},   //
        {3, 0, 3, 1, 3},   //
        {3, 0, 0, 1, 3},   // a fourth win on a full slot books nothing
        {15, 0, 0, 1, 3},  // outside the lists and slots
        {-1, 0, 0, 1, 3},  //
        {0, 6, 0, 1, 3},   //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game_level_progress(c.list, c.slot), c.answer) << c.list << " " << c.slot;
        EXPECT_EQ(dc->collected_stars, c.banked) << c.list;
        EXPECT_EQ(dc->collected_stars_last_group, c.last) << c.list;
        // A counter not yet written to the save reads as null and is taken as 0.
        const auto saved_or_0 = [&](const char* key) { return saved_lock(key).is_null() ? Value(0) : saved_lock(key); };
        EXPECT_EQ(saved_or_0("stars_collected"), c.banked);
        EXPECT_EQ(saved_or_0("stars_collected_last_group"), c.last);
    }
    EXPECT_EQ(saved_list(3), Value::array({3, 0, 0, 0, 0, 0}));
    // Every list is written, each as six integers.
    for (int list = 0; list < level_list_count; ++list)
        ASSERT_EQ(saved_list(list).size(), 6u) << list;
    // A star clears a pending claim with it.
    save_key_set(save_key_pending_claim, Value::array({3, 1, 1}));
    EXPECT_EQ(game_level_progress(3, 1, true), 1);
    EXPECT_EQ(saved_lock("pending_claim"), noone);
}

// The sums are 3+3+3+3+2+1 = 15, not complete, and 16, complete, out of a possible 18. With the
// force flag set even an empty list answers true, but the question itself clears the flag, so
// asking twice gives true and then false.
TEST_F(LevelProgressTest, TheLastListIsCompleteAtSixteenAndTheForceFlagAnswersOnce) {
    start();
    game_level_list_unlock(1);
    map_of_progress[0] = {3, 3, 3, 3, 2, 1};
    EXPECT_FALSE(game_level_list_is_complete());
    map_of_progress[0] = {3, 3, 3, 3, 2, 2};
    EXPECT_TRUE(game_level_list_is_complete());
    map_of_progress[0] = {};
    dc->is_force_pending_plot_blocker_list_complete = true;
    EXPECT_TRUE(game_level_list_is_complete());
    EXPECT_FALSE(dc->is_force_pending_plot_blocker_list_complete);
    EXPECT_FALSE(game_level_list_is_complete());
}

// The argument is how many lists stay open. With three open, 3 closes none and -1 is ignored, and
// the star goal survives both calls. Locking to 0 resets the selection to -1 and sets the hacked
// status to true, where an unlock sets it to false.
TEST_F(LevelProgressTest, LockKeepsTheFirstListsAndClearsTheRest) {
    start();
    game_level_list_unlock(3);
    map_of_progress[0] = {3, 3, 0, 0, 0, 0};
    map_of_progress[2] = {1, 0, 0, 0, 0, 0};
    // The goal, both counters and the pending blocker are filled first, so the zeros and none
    // expected after the lock show a real clearing.
    plot_blocker_stars_set({"Sara_Richard", 57});
    plot_blocker_collected_stars_goal_set(5);
    plot_blocker_collected_stars_set(2);
    plot_blocker_collected_stars_last_group_set(1);
    game_level_list_lock(3);  // closes none
    game_level_list_lock(-1);
    EXPECT_EQ(number_of_unlocked_groups, 3);
    EXPECT_EQ(dc->collected_stars_goal, 5);
    game_level_list_lock(0);
    EXPECT_EQ(number_of_unlocked_groups, 0);
    EXPECT_EQ(selected_level_group, -1);
    EXPECT_TRUE(game_get_hacked_status());
    EXPECT_EQ(game_level_number_of_stars(0), 0);
    // The stars are gone from the save as well as from memory, so a restart can't bring them back.
    EXPECT_EQ(saved_list(0), Value::array({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(dc->collected_stars_goal, 0);
    EXPECT_EQ(dc->collected_stars, 0);
    EXPECT_EQ(dc->collected_stars_last_group, 0);
    EXPECT_TRUE(dc->pending_plot_blocker_stars.is_none());
    EXPECT_EQ(saved_lock("plot_blocker_list_complete"), Value::array({"", noone}));
}

TEST_F(LevelProgressTest, DamagedOrOlderProgressIsReadIntoSixSlotsOfZeroToThree) {
    struct Case {
        const char* levels;
        int list;
        std::array<int, levels_in_list> stars;
    };
    // In the mixed case the text "3" and null become 0, 7 becomes 3, -1 becomes 0 and 2.5 is cut
    // to 2. 1e300 doesn't fit an int, so it has to be clamped before it is converted. In the older
    // members "0_4" means list 0, slot 4.
    const Case cases[] = {
        {R"({"7":[3,3,1,0,0,0]})", 7, {3, 3, 1, 0, 0, 0}},
        {R"({"7":[3,3,1,0,0,0]})", 0, {0, 0, 0, 0, 0, 0}},
        {R"({"0":[2,1]})", 0, {2, 1, 0, 0, 0, 0}},                    // short
        {R"({"0":[1,1,1,1,1,1,3,3]})", 0, {1, 1, 1, 1, 1, 1}},        // long
        {R"({"0":["3",7,-1,1e300,2.5,null]})", 0, {0, 3, 0, 3, 2, 0}},  // wrong kinds, clamped
        {R"({"0":{"a":3}})", 0, {0, 0, 0, 0, 0, 0}},                  // not a list
        {R"([[3,3,3,3,3,3]])", 0, {0, 0, 0, 0, 0, 0}},                // "levels" as an array
        {R"({"0_0":3,"0_4":2,"1_5":1})", 0, {3, 0, 0, 0, 2, 0}},      // an older build's members
        {R"({"0_0":3,"0_4":2,"1_5":1})", 1, {0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        put_levels(c.levels, 2);
        restart();
        EXPECT_EQ(map_of_progress[static_cast<std::size_t>(c.list)], c.stars) << c.levels << " list " << c.list;
    }
    // The older members are dropped at the next save; their stars stay.
    game_level_progress(1, 0);
    EXPECT_TRUE(save_get_nested_value(Value::array({"levels", "0_0"}), undefined).is_null());
    EXPECT_EQ(saved_list(0), Value::array({3, 0, 0, 0, 2, 0}));
    // Relies on the state the last case left: the 1 in slot 5 came from "1_5", and the 1 in slot 0
    // is the star just won.
    EXPECT_EQ(saved_list(1), Value::array({1, 0, 0, 0, 0, 1}));
    // Neither a number in place of the lists nor a count above the maximum may break loading; the
    // count is cut to level_list_count.
    put_levels("99", 99);
    restart();
    EXPECT_EQ(number_of_unlocked_groups, level_list_count);
}

// Labels are saved as one flat array of 15 * 6 = 90 entries at list * 6 + slot. List 14, slot 5 is
// entry 14 * 6 + 5 = 89, and its name counts from 1, giving "90".
TEST_F(LevelProgressTest, LabelsRoundTripForEveryListIncludingTheLast) {
    start();
    auto* tab = rt->create<o_menu_game>(0, 0, 0);
    for (int slot : {0, 5})
        tab->map_of_levels[14][static_cast<std::size_t>(slot)].is_new = true;
    tab->map_of_levels[0][1].is_new = true;
    game_save_new_label();
    const Value labels = file_get_value(save_file_levels_new_label, "levels_new_label", undefined);
    ASSERT_EQ(labels.size(), 90u);
    EXPECT_EQ(labels[84], true);
    EXPECT_EQ(labels[89], true);
    EXPECT_EQ(labels[1], true);
    // An unset label is stored as the number 0, while a set one is stored as true.
    EXPECT_EQ(labels[85], 0);
    // The second tab is a new object, so the labels it shows must have come from the file.
    rt->destroy(tab);
    rt->step_frame();
    tab = rt->create<o_menu_game>(0, 0, 0);
    EXPECT_TRUE(tab->map_of_levels[14][0].is_new);
    EXPECT_TRUE(tab->map_of_levels[14][5].is_new);
    EXPECT_FALSE(tab->map_of_levels[14][1].is_new);
    EXPECT_EQ(tab->map_of_levels[14][5].name, "90");
    EXPECT_EQ(tab->map_of_levels[14][5].stars_needed, 9);
}

// The percent is stars * 100 / 16: 2 stars make 12.5 and give 13, while 1 star makes 6.25 and
// gives 6. Rounding halves to even would turn 2 stars into 12 and 10 stars into 62. Anything above
// 16 is held at 100.
TEST(LevelListPercent, HalvesRoundUpAndSixteenIsWhole) {
    const std::pair<double, double> cases[] = {{0, 0},   {1, 6},    {2, 13},   {6, 38},   {10, 63},
                                               {14, 88}, {16, 100}, {17, 100}, {18, 100}};
    for (auto [stars, percent] : cases)
        EXPECT_EQ(game_level_list_percent(stars), percent) << stars;
}

}  // namespace
}  // namespace tolvane::testing
