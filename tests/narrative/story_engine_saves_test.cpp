// A main save that parses and still holds values of the wrong type or out of every range: the story
// starts on the keys' defaults, clamped numbers and the rows it can read.
#include <limits>

#include "core/save_files.h"
#include "messenger/messenger.h"
#include "progression/level_lists.h"
#include "progression/progression_globals.h"
#include "story_engine_harness.h"
#include "support/chat_checks.h"

namespace tolvane::testing {
namespace {

TEST_F(StoryEngineTest, AStartOnWrongTypesAndHugeNumbersUsesDefaultsAndClampedValues) {
    put("chat.kestel_save",
        R"({"plot":[{"tab":7,"track":1},"row",{"tab":"Sara_Richard","track":"x","messages":[]}],)"
        R"("current_player":"one","is_need_change_player":1e300,"current_music":7,)"
        R"("levels_lock":{"unlocked_level_group":1e300,"stars_goal":"x"},)"
        R"("levels":{"0_0":1e300,"0_1":"x","0_2":2,"0_3":-1e300}})");
    put("tutorial", R"({"add_character_active_encounter_index":-1e300})");
    start();
    frames(2);
    EXPECT_TRUE(has_error_with("chat.kestel_save: plot.tab"));
    EXPECT_EQ(dc->current_player, 2);
    EXPECT_EQ(dc->is_need_change_player, 2);
    EXPECT_EQ(dc->add_character_active_encounter_index, noone);
    EXPECT_EQ(dc->collected_stars_goal, 0);
    EXPECT_EQ(number_of_unlocked_groups, level_list_count);
    EXPECT_EQ(map_of_progress[0][0], 3);
    EXPECT_EQ(map_of_progress[0][1], 0);
    EXPECT_EQ(map_of_progress[0][2], 2);
    EXPECT_EQ(map_of_progress[0][3], 0);

    // The row with a text tab is found; the one with a number for its tab is no chat.
    EXPECT_TRUE(chat_room_is_exist("Sara_Richard"));
    EXPECT_FALSE(chat_room_is_exist("7"));
    EXPECT_EQ(saved_chat_track("Sara_Richard"), std::nullopt);
}

}  // namespace
}  // namespace tolvane::testing
