// The bot's move: a legal chain of one colour toward the open goal, a contour when one closes, the
// colour hit on a last turn for a colour goal the best chain leaves open, the goals beside colours
// ("greedy"), and the weak player's short chains.
#include "puzzle/level_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>

#include "core/globals.h"
#include "play_test_support.h"
#include "puzzle/puzzle_globals.h"

namespace tolvane {
namespace {

class LevelBotTest : public test::PlayBoardTest {
  protected:
    void TearDown() override {
        player_boosters = {0, 0, 0};
        player_is_booster_unlocked = {false, false, false};
        test::PlayBoardTest::TearDown();
    }
};

TEST_F(LevelBotTest, ItClosesTheRedSquareOfTheBoardAndItsCellsFormALegalChain) {
    ASSERT_TRUE(start("play_6x6.save"));
    ASSERT_GT(settle(), 0);
    rest();
    const auto move = dots_bot_choose_move(*dots_core());
    ASSERT_TRUE(move);
    ASSERT_GE(move->cells.size(), 5u);
    EXPECT_EQ(move->cells.front(), move->cells.back()) << "a contour";
    for (size_t i = 1; i < move->cells.size(); ++i) {
        const auto [ax, ay] = move->cells[i - 1];
        const auto [bx, by] = move->cells[i];
        EXPECT_EQ(std::abs(ax - bx) + std::abs(ay - by), 1) << i;
        EXPECT_EQ(*piece_at(bx, by)->selectable_colour(), "r") << i;
    }
    // Played, it counts as one move with the whole colour taken.
    EXPECT_EQ(play(move->cells), move->cells.size());
    EXPECT_GT(dots_goal_get_progress("r"), 5);
}

struct LastTurn {
    double red_done;
    double blue_goal;
    const char* hit;  // the colour hit, or nullptr for the chain alone
};

void PrintTo(const LastTurn& c, std::ostream* out) {
    *out << "red done " << c.red_done << ", blue goal " << c.blue_goal;
}

class LevelBotLastTurn : public LevelBotTest, public ::testing::WithParamInterface<LastTurn> {};

// On the last turn the colour hit goes to a colour goal the best chain leaves open: red while it needs
// more than any chain takes; red one short while the best chain (five blue) is longer than that; none
// when the chain wins.
TEST_P(LevelBotLastTurn, AGoalTheBestChainLeavesOpenTakesTheColourHit) {
    const LastTurn& c = GetParam();
    player_boosters = {0, 0, 1};
    player_is_booster_unlocked = {false, false, true};
    ASSERT_TRUE(start("play_6x6.save"));
    ASSERT_GT(settle(), 0);
    dots_goal_set_progress("max_turns", 19);
    dots_goal_set_progress("r", c.red_done);
    if (c.blue_goal > 0)
        dots_goal_add("b", c.blue_goal);
    const auto move = dots_bot_choose_move(*dots_core());
    ASSERT_TRUE(move);
    if (!c.hit) {
        EXPECT_EQ(move->booster, -4);
    } else {
        EXPECT_EQ(move->booster, 2);
        EXPECT_EQ(*piece_at(move->target.first, move->target.second)->selectable_colour(), c.hit);
    }
    // The best chain comes with it, for a player whose booster the board refuses.
    EXPECT_GE(move->cells.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Goals, LevelBotLastTurn,
                         ::testing::Values(LastTurn{0, 0, "r"}, LastTurn{49, 5, "r"},
                                           LastTurn{49, 0, nullptr}));

TEST_F(LevelBotTest, ABoardWithoutAMoveGivesNone) {
    ASSERT_TRUE(start("no_moves.save"));
    runtime.step_frame();
    EXPECT_FALSE(dots_bot_choose_move(*dots_core()));
}

// A green pair in the corner against a line of three blue: "greedy" takes the pair for the goal it
// serves (the ice under it, the pacman in it, the goal dot above it) or the fire it puts out (a fire
// or a black fire beside it, no goal of theirs), and so does "weak".
TEST_F(LevelBotTest, BothPlayersPlayTheGoalsBesideColours) {
    for (const char* fixture :
         {"bot_ice.save", "bot_pacman.save", "bot_goal_dot.save", "bot_fire.save", "bot_black_fire.save"}) {
        SCOPED_TRACE(fixture);
        ASSERT_TRUE(start(fixture));
        ASSERT_GE(settle(), 0);
        rest();
        for (BotPolicy policy : {BotPolicy::greedy, BotPolicy::weak}) {
            const auto move = dots_bot_choose_move(*dots_core(), policy);
            ASSERT_TRUE(move);
            const std::set<std::pair<int, int>> cells(move->cells.begin(), move->cells.end());
            EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{4, 3}, {4, 4}})) << (policy == BotPolicy::weak);
        }
        runtime.destroy(dots_core());
        runtime.step_frame();
    }
}

// "weak" sees chains of five at most and squares, plays the same move on the same seed and turn, and
// not always the best one.
TEST_F(LevelBotTest, WeakPlaysShortChainsTheSameMoveOnTheSameSeedAndNotAlwaysTheBest) {
    ASSERT_TRUE(start("play_6x6.save"));
    ASSERT_GT(settle(), 0);
    rest();
    std::set<std::vector<std::pair<int, int>>> moves;
    for (unsigned long long seed = 1; seed <= 12; ++seed) {
        puzzle_random_seed = seed;
        const auto move = dots_bot_choose_move(*dots_core(), BotPolicy::weak);
        ASSERT_TRUE(move);
        const bool closed = move->cells.size() > 2 && move->cells.front() == move->cells.back();
        EXPECT_LE(move->cells.size(), closed ? 5u : static_cast<size_t>(weak_longest_chain)) << seed;
        EXPECT_EQ(dots_bot_choose_move(*dots_core(), BotPolicy::weak)->cells, move->cells) << seed;
        moves.insert(move->cells);
    }
    EXPECT_GT(moves.size(), 1u) << "weak took the same move on every seed";
}

}  // namespace
}  // namespace tolvane
