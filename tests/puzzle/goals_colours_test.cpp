/*
 * Checks the goal, colour and ratio rules that a puzzle level rests on, partly as plain value
 * tests and partly on boards loaded from saved levels. The tests write straight into shared
 * globals such as goals_map, enable_map, chance_map and ratio_rows_map, then read the result back
 * through the dots_ functions. Changes to chances and ratios are followed by
 * dots_flexible_ratio_build_from_level() before a colour is drawn. Colour draws are random, so
 * those tests repeat a draw many times where one lucky result would prove little.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "puzzle/colours.h"
#include "puzzle/free_cells.h"
#include "puzzle/goal_store.h"
#include "puzzle/goals.h"
#include "puzzle/level_prepare.h"
#include "puzzle/pieces.h"
#include "puzzle/ratio_table.h"
#include "puzzle_test_support.h"

namespace tolvane {
namespace {

using test::PuzzleBoardTest;

// The known keys' slots follow the tree through copies, erasures and clearing; other keys live in the
// tree alone; iteration keeps the keys' text order.
TEST(GoalStore, SlotsFollowTheTreeThroughCopiesErasuresAndClearing) {
    GoalStore goals{{"r", 3}, {"max_turns", 20}, {"pacman_purple", 2}, {"link_ratio", 1}};
    // Taken before the edits below, so the copy must keep r at 3 while the source goes to 5. Slots
    // still aimed at the source's tree would show 5 here.
    GoalStore copy = goals;
    goals["r"] = 5;
    ASSERT_TRUE(copy.find("r"));
    EXPECT_EQ(*copy.find("r"), 3);
    EXPECT_EQ(*goals.find("r"), 5);
    EXPECT_EQ(*goals.find("link_ratio"), 1);
    EXPECT_FALSE(goals.contains("14"));
    // Indexing an absent key creates it at zero, so adding 2 gives 2. The key "14" also has a
    // slot, which has to pick up the new entry.
    goals["14"] += 2;
    EXPECT_EQ(*goals.find("14"), 2);
    goals.erase("r");
    EXPECT_FALSE(goals.find("r"));
    goals["r"] = 7;
    EXPECT_EQ(*goals.find("r"), 7);
    GoalStore moved = std::move(goals);
    EXPECT_EQ(*moved.find("pacman_purple"), 2);
    // The moved-from store must drop its slots along with its tree, or a lookup would reach
    // entries that now belong to the other store.
    EXPECT_FALSE(goals.find("pacman_purple"));
    // Assigning a plain map replaces the whole content: r, which was 7 a moment ago, must vanish
    // from its slot too.
    moved = GoalStore::Map{{"b", 1}};
    EXPECT_FALSE(moved.find("r"));
    EXPECT_EQ(*moved.find("b"), 1);
    std::string keys;
    for (const auto& [key, value] : copy)
        keys += key + " ";
    EXPECT_EQ(keys, "link_ratio max_turns pacman_purple r ");
    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_FALSE(copy.find("max_turns"));
    std::set<int> slots;  // one slot each
    for (const char* key : {"r", "g", "b", "y", "p", "4", "8", "9", "14", "19", "22", "26", "28", "30", "max_turns",
                            "pacman_red", "pacman_blue", "pacman_green", "pacman_yellow", "pacman_purple"})
        EXPECT_TRUE(slots.insert(GoalStore::slot_of(key)).second && GoalStore::slot_of(key) >= 0) << key;
    // Near misses of known keys: a part of "14", its digits swapped, a cut-off "max_turns", an
    // unlisted pacman colour. Matching by length or prefix alone would wrongly give some of them a
    // slot.
    for (const char* key : {"", "x", "1", "41", "a4", "max_turn", "pacman_pink", "rnd"})
        EXPECT_EQ(GoalStore::slot_of(key), -1) << key;
}

TEST_F(PuzzleBoardTest, AGoalReachesItsTargetOnceAndTheTurnCountStopsAtTheLimit) {
    o_dots_core* core = start("round_trip_3x2.save");
    ASSERT_TRUE(core);
    goals_map["b"] = 3;
    core->map_of_goal_alpha_target["b"] = 1;
    for (int i = 0; i < 3; ++i)
        dots_goal_add_progress("b");
    EXPECT_EQ(dots_goal_get_progress("b"), 3);
    EXPECT_EQ(core->map_of_goal_alpha_target["b"], 0);
    // Set back to 1 by hand so that a second marking would show as 0. The fourth step must change
    // neither the progress nor this value.
    core->map_of_goal_alpha_target["b"] = 1;
    dots_goal_add_progress("b");
    EXPECT_EQ(dots_goal_get_progress("b"), 3);
    EXPECT_EQ(core->map_of_goal_alpha_target["b"], 1);  // not marked a second time

    // Without a target the goal reads as -1, and progress added to it is not counted.
    goals_map.erase("19");
    EXPECT_EQ(dots_goal_get("19"), -1);
    dots_goal_add_progress("19");
    EXPECT_EQ(dots_goal_get_progress("19"), 0);

    // 25 steps against a limit of 20: the count stops at 20, leaving 0 turns. Raising the limit by
    // 5 then leaves 25 - 20 = 5, because the surplus steps were not stored.
    for (int i = 0; i < 25; ++i)
        dots_goal_add_progress("max_turns");
    EXPECT_EQ(dots_current_turn(), 20);
    EXPECT_EQ(dots_remain_turns(), 0);
    EXPECT_EQ(dots_goal_add("max_turns", 5), 25);
    EXPECT_EQ(dots_remain_turns(), 5);
}

TEST_F(PuzzleBoardTest, GoalLinesFollowTheDisplayOrderAndLeaveOutTurnsAndPacmanCount) {
    ASSERT_TRUE(start("round_trip_3x2.save"));
    // Zero targets (r, 19) give no line, nor do max_turns and 22 despite their values, so b and 14
    // remain. In text order "14" would precede "b"; the lines come out the other way round.
    goals_map = {{"r", 0}, {"b", 20}, {"14", 5}, {"max_turns", 9}, {"22", 3}, {"19", 0}};
    const Value lines = dots_level_goals_array_generate();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][0][0], "s_dot");
    EXPECT_EQ(lines[0][0][2], 1.3);
    EXPECT_EQ(lines[0][0][3], dots_colors["b"]);
    EXPECT_EQ(lines[0][1], "20");
    EXPECT_EQ(lines[1][0][0], "s_stone");
    EXPECT_EQ(lines[1][1], "5");
}

TEST_F(PuzzleBoardTest, PacmanGoalsAreCountedColumnByColumnUpToTheTarget) {
    o_dots_core* core = start("pacmen.save");
    ASSERT_TRUE(core);
    EXPECT_EQ(dots_goal_get("pacman_red"), 2);
    EXPECT_EQ(dots_goal_get("pacman_blue"), -1);
    EXPECT_EQ(level_list_of_goals, (std::vector<std::string>{"pacman_red"}));
    // The pacman snapshot is the hit points lost.
    const auto pacmen = runtime.all<o_dots_pacman>();
    ASSERT_EQ(pacmen.size(), 4u);
    // The losses add up over the pieces: 1 + 2 = 3 once the progress is recalculated.
    pacmen[0]->hp -= 1;
    pacmen[1]->hp -= 2;
    dots_goal_calc_progress();
    EXPECT_EQ(core->end_game_goals_array[0], 3);
}

TEST_F(PuzzleBoardTest, PacmanGoalsTakeTheBlueOneFirstWhenItStandsFirst) {
    std::optional<LevelFile> level = dots_level_parse(test::puzzle_fixture("pacmen.save"));
    ASSERT_TRUE(level);
    // The swap has to happen in the parsed level, since dots_new_game takes the grid over and
    // counts the pacmen from it. The total stays 2 as in the test above, now split between blue
    // and red.
    std::swap(level->grid.at(0, 0).o, level->grid.at(2, 0).o);  // blue into the first column
    dots_goal_init();
    dots_level_settings_apply(level->settings);
    dots_flexible_ratio_build_from_level();
    dots_new_game(std::move(level->grid), "t", 1);
    EXPECT_EQ(dots_goal_get("pacman_blue"), 1);
    EXPECT_EQ(dots_goal_get("pacman_red"), 1);
}

TEST(DotColours, AFirstFillWithAnUnknownVariantGivesVariantOneAndLaterSwitchesKeepTheKeys) {
    // Both containers are emptied because an unknown variant is handled differently once colours
    // exist: 7 falls back to variant one here, while 9 below leaves variant 0's values alone.
    dots_colors_list.clear();
    dots_colors.clear();
    dots_dot_colors_init(7);
    ASSERT_EQ(dots_colors.size(), 5u);
    // The first component sits in the lowest byte, the second is shifted by 8 bits and the third
    // by 16.
    EXPECT_EQ(dots_colors["r"], 222 | (68 << 8) | (88 << 16));
    dots_dot_colors_init(0);
    EXPECT_EQ(dots_colors["r"], 239 | (40 << 8) | (77 << 16));
    dots_dot_colors_init(9);  // keeps the values
    EXPECT_EQ(dots_colors["r"], 239 | (40 << 8) | (77 << 16));
    EXPECT_EQ(pacman_colors["pacman_red"], dots_colors["r"]);
    EXPECT_EQ(dots_pacman_get_type_by_color("b"), "pacman_blue");
    EXPECT_EQ(dots_pacman_get_type_by_color("any"), "");
}

TEST(RatioTable, LookupsOverOneColumnTwoColumnsEqualAllUnusedAndShortRows) {
    // One lookup: a threshold and a ratio for each column, with -1 marking an unused column, and
    // the free value to look up. Between two thresholds the ratio is interpolated: at 20 between
    // 10 and 30 it is 0.2 + 10/20 * 0.4 = 0.4. Outside them the nearer column's ratio holds, and a
    // missing cell counts as 0.
    struct Case {
        const char* name;
        std::vector<double> thresholds;
        std::vector<double> row;
        double free;
        double expected;
    };
    const Case cases[] = {
        {"one column", {0, -1}, {0.45, 0.9}, 50, 0.45},
        {"below the first", {10, 30}, {0.2, 0.6}, 5, 0.2},
        {"between", {10, 30}, {0.2, 0.6}, 20, 0.4},
        {"above the second", {10, 30}, {0.2, 0.6}, 40, 0.6},
        {"the later column first", {30, 10}, {0.6, 0.2}, 20, 0.4},
        {"equal thresholds, at them", {20, 20}, {0.2, 0.6}, 20, 0.6},
        {"equal thresholds, above them", {20, 20}, {0.2, 0.6}, 21, 0.2},
        {"column 0 unused", {-1, 15}, {0.2, 0.6}, 3, 0.6},
        {"all unused", {-1, -1}, {0.7, 0.1}, 20, 0.7},
        {"a short row", {10, 30}, {0.2}, 40, 0},
        {"an empty row", {0, -1}, {}, 40, 0},
    };
    for (const Case& c : cases) {
        flex_ratio_settings = c.thresholds;
        dots_flexible_ratio_build_ui({}, c.row, {}, {}, {});
        EXPECT_NEAR(dots_flexible_ratio_get_value("link_ratio", c.free), c.expected, 1e-9) << c.name;
    }
    // With no settings the thresholds read as {0, -1}, a single used column, and the one-value row
    // for r is padded with 0 to two columns.
    flex_ratio_settings.reset();
    dots_flexible_ratio_build_ui({{"r", {9}}}, {0.4}, {}, {}, {});
    EXPECT_EQ(dots_flexible_ratio_get_value_list("settings"), (std::vector<double>{0, -1}));
    EXPECT_EQ(dots_flexible_ratio_get_value_list("r"), (std::vector<double>{9, 0}));
}

// Builds small boards with chosen neighbours and colour chances around an empty-handed centre, so
// that each rule of the colour generator can be forced or ruled out.
class ColourGeneratorTest : public PuzzleBoardTest {
  protected:
    // A 3 × 3 board whose centre's neighbours hold the given dots (key by (dx, dy)).
    o_dots_core* board(const std::vector<std::pair<std::pair<int, int>, std::string>>& dots,
                       const std::string& colours = "rgb") {
        o_dots_core* core = start("one_colour.save");
        for (const std::string& key : colour_keys) {
            // A colour is on when its letter occurs in the string. Those switched on share the
            // same chance of 9, the others get 0.
            const bool on = colours.find(key) != std::string::npos;
            enable_map[key] = on;
            chance_map[key] = {on ? 9.0 : 0.0, 0};
        }
        dots_flexible_ratio_build_from_level();
        for (const auto& [at, colour] : dots) {
            ObjectRecord record(piece::dot);
            record.c = colour;
            const int x = 1 + at.first;
            const int y = 1 + at.second;
            // The object is created from the record before the record is moved into the grid;
            // after the move there would be nothing left to create it from.
            dots_level_create_obj(record, x, y, false, true);
            core->grid_of_objects.at(x, y).o = std::move(record);
        }
        return core;
    }
    // Sets the link and square ratios and zeroes the reduced ones, then rebuilds the table so
    // lookups see them. The tests call it after board(), which starts the level anew.
    void ratios(double link, double square) {
        ratio_rows_map["link_ratio"] = {link, 0};
        ratio_rows_map["square_ratio"] = {square, 0};
        ratio_rows_map["reduced_link_ratio"] = {0, 0};
        ratio_rows_map["reduced_square_ratio"] = {0, 0};
        dots_flexible_ratio_build_from_level();
    }
};

TEST_F(ColourGeneratorTest, ASquareCornerWithBothRatiosOneGetsItsColour) {
    board({{{-1, 0}, "r"}, {{-1, 1}, "r"}, {{0, 1}, "r"}});
    ratios(1, 1);
    const NeighbourMask mask = dots_dot_calc_neighbor_mask(1, 1);
    // Three red neighbours set three bits in the first colour's entry: 128 + 64 + 32 = 224.
    EXPECT_EQ(mask[0], 128 | 64 | 32);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(dots_dot_generate_color(mask, 9), "r");
}

TEST_F(ColourGeneratorTest, LinkRatioZeroAvoidsTouchingColoursUnlessAllTouch) {
    board({{{-1, 0}, "r"}, {{1, 0}, "g"}});
    ratios(0, 0);
    const NeighbourMask mask = dots_dot_calc_neighbor_mask(1, 1);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(dots_dot_generate_color(mask, 9), "b");
    // Now each of the three enabled colours touches the centre, so avoidance has no candidate left
    // and the generator must still return a colour.
    board({{{-1, 0}, "r"}, {{1, 0}, "g"}, {{0, 1}, "b"}});
    ratios(0, 0);
    const NeighbourMask all = dots_dot_calc_neighbor_mask(1, 1);
    for (int i = 0; i < 30; ++i)
        EXPECT_NE(dots_dot_generate_color(all, 9), "");
}

TEST_F(ColourGeneratorTest, AfterARedContourNoRedIsGeneratedButTheRandomPickMayGiveIt) {
    o_dots_core* core = board({{{-1, 0}, "r"}, {{-1, 1}, "r"}, {{0, 1}, "r"}});
    ratios(1, 1);
    // Bars red from the generator even though both ratios of 1 would otherwise force it, as in the
    // square corner test. The plain random pick ignores the bar.
    core->do_no_generate_color = "r";
    const NeighbourMask mask = dots_dot_calc_neighbor_mask(1, 1);
    bool random_red = false;
    // With three equal chances, 60 random picks without a red would happen less than once in a
    // billion runs.
    for (int i = 0; i < 60; ++i) {
        EXPECT_NE(dots_dot_generate_color(mask, 9), "r");
        random_red = random_red || dots_dot_random_color() == "r";
    }
    EXPECT_TRUE(random_red);
}

TEST_F(ColourGeneratorTest, PerTurnDotsAndZeroBagsTakeNoPart) {
    board({{{-1, 0}, "rnd_per_turn"}});
    EXPECT_EQ(dots_dot_calc_neighbor_mask(1, 1), (NeighbourMask{}));
    board({}, "rg");
    // Green stays switched on but has no chance, so red must be the only colour drawn.
    chance_map["g"] = {0, 0};
    dots_flexible_ratio_build_from_level();
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(dots_dot_random_color(), "r");
        EXPECT_EQ(dots_dot_generate_color({}, 9), "r");
    }
}

TEST_F(ColourGeneratorTest, OneColourAfterItsContourAndNoColourAtAllStillGiveAColour) {
    o_dots_core* core = board({}, "r");
    // Barring the sole enabled colour would leave nothing to choose, so the bar gives way.
    core->do_no_generate_color = "r";
    EXPECT_EQ(dots_dot_generate_color({}, 9), "r");
    EXPECT_EQ(dots_dot_random_color("r"), "r");
    for (const std::string& key : colour_keys)
        enable_map[key] = false;
    enable_map["y"] = true;
    chance_map["y"] = {0, 0};
    dots_flexible_ratio_build_from_level();
    EXPECT_EQ(dots_dot_generate_color({}, 9), "y");  // the first switched on
    // No colour is on any more, and the fallback is red. The table is not rebuilt here, so the
    // switch has to take effect at the draw itself.
    enable_map["y"] = false;
    EXPECT_EQ(dots_dot_random_color(), "r");
}

}  // namespace
}  // namespace tolvane
