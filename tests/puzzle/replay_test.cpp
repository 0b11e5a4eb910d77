/*
 * Plays whole games on a live board and checks the state after each move. The first test reads a
 * level, a seed and a list of moves from a file, plays them in order and compares text dumps of
 * the board with a stored golden copy. The second plays two short games to their end and follows
 * the result into the level tab and the player's lives.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/player/player.h"
#include "play_test_support.h"
#include "progression/level_lists.h"

namespace tolvane {
namespace {

using test::Cells;
using test::PlayBoardTest;

using test::Replay;
using test::replay_read;

// A single cell with damage left over makes this false, so it tells whether a move's damage was
// fully used up before the next one.
bool damage_is_clear(const o_dots_core& core) {
    for (int x = 0; x < core.grid_of_damage.width(); ++x)
        for (int y = 0; y < core.grid_of_damage.height(); ++y)
            if (core.grid_of_damage.at(x, y) != 0)
                return false;
    return true;
}

class ReplayTest : public PlayBoardTest {
  protected:
    // Lives are globals. They start at a known, limited number, since endless lives would hide
    // whether one was taken.
    void SetUp() override {
        PlayBoardTest::SetUp();
        player_lives = 5;
        player_is_endless_lives = false;
    }
};

TEST_F(ReplayTest, ThePlayedBoardReplaysMoveByMoveUnderItsSeed) {
    const std::string dir = test::puzzle_fixture_path("replay/");
    const Replay replay = replay_read(dir + "play_6x6.moves");
    ASSERT_EQ(replay.moves.size(), 8u);
    o_dots_core* core = start(replay.level, replay.seed);
    ASSERT_TRUE(core);
    ASSERT_GT(settle(), 0);
    rest();
    std::string played;
    int through_pacman = 0;
    for (size_t i = 0; i < replay.moves.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i + 1));
        const Cells& move = replay.moves[i];
        // A closed contour ends on the cell it began with. A path of one cell also has equal ends,
        // which the size test rules out.
        const bool contour = move.size() > 2 && move.front() == move.back();
        // A chain through the pacman takes its length off the pacman, which then does not step.
        o_dots_pacman* pacman = nullptr;
        for (const auto& [x, y] : move)
            pacman = pacman ? pacman : piece_at<o_dots_pacman>(x, y);
        // The strength is copied before the move, because playing changes it. The path's length
        // comes off it, so four cells take 4.
        const double pacman_hp = pacman ? pacman->hp : 0;
        EXPECT_EQ(play(move), move.size());
        if (pacman) {
            ++through_pacman;
            EXPECT_EQ(pacman->hp, pacman_hp - static_cast<double>(move.size()));
        }
        // The core must be the same object: a move that ended or replaced the board would leave
        // the pointer used below stale.
        ASSERT_EQ(dots_core(), core);
        EXPECT_EQ(core->current_gameflow_stage, gameflow::idle);
        EXPECT_TRUE(core->list_of_collected_dots.empty());
        EXPECT_FALSE(core->is_square_action);
        EXPECT_TRUE(damage_is_clear(*core));
        EXPECT_EQ(dots_current_turn(), static_cast<double>(i + 1));
        if (i == 0) {
            EXPECT_EQ(dots_goal_get_progress("r"), 3);
        }
        if (contour) {
            // Every red dot went, and the refill of that turn made none.
            for (const o_dots_dot* dot : runtime.all<o_dots_dot>())
                EXPECT_NE(dot->color, "r") << dot->X << "," << dot->Y;
            EXPECT_TRUE(core->do_no_generate_color.empty());
        }
        // Each dump is headed by its move, so a difference from the golden text shows where the
        // games part.
        played += "move " + std::to_string(i + 1) + "\n" + test::board_dump(*core);
    }
    EXPECT_EQ(through_pacman, 2);  // the fourth move and the seventh
    EXPECT_EQ(dots_goal_get_progress("14"), 1);  // the stone under the second move
    EXPECT_EQ(played, test::golden(dir + "play_6x6.golden", played));
}

TEST_F(ReplayTest, TheLastTurnThatReachesTheGoalWinsAndTheLossNeedsAnOpenGoal) {
    struct Case {
        const char* level;
        std::vector<Cells> moves;
        int choice;  // of the result pop-up: "OK" on the win, "No" on the loss
        int result;
        int lives;
    };
    const Case cases[] = {
        {"win_last_turn.save", {{{0, 0}, {1, 0}, {2, 0}}}, 0, 0, 5},
        {"lose.save", {{{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}}}, 0, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        o_menu_game& tab = *menu_game_get_or_create();
        tab.is_life_taken = true;
        // The tab is told that a life was taken, so a win must give it back, 4 to 5, while a loss
        // leaves 4.
        player_lives = 4;  // the start took one
        ASSERT_TRUE(start(c.level));
        ASSERT_GT(settle(), 0);
        rest();
        for (size_t i = 0; i < c.moves.size(); ++i) {
            // A game that ended early would have no board left to play the next move on.
            ASSERT_TRUE(is_in_mini_game()) << "ended before move " << i + 1;
            EXPECT_EQ(play(c.moves[i]), c.moves[i].size());
        }
        // The result waits for the pop-up's answer, and one more frame runs before the outcome is
        // read.
        answer(c.choice);
        runtime.step_frame();
        EXPECT_FALSE(is_in_mini_game());
        EXPECT_EQ(tab.last_level_result, c.result);
        EXPECT_EQ(player_lives, c.lives);
    }
}

}  // namespace
}  // namespace tolvane
