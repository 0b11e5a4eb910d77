// The bot's move: a legal chain of one colour toward the open goal, a contour when one closes, and the
// colour hit on a last turn for a colour goal the best chain leaves open.
#include "puzzle/level_bot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "core/globals.h"
#include "play_test_support.h"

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

}  // namespace
}  // namespace tolvane
