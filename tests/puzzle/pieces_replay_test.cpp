// The piece kinds played through the finger on their own boards (replay/pieces_*.moves): each move
// plays whole and ends idle, what each kind does is checked after the move that does it, and the dump
// after every move matches its golden. Then the bot plays each of those boards to its end, twice under
// one seed, and both runs end on the same board.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/player/player.h"
#include "play_test_support.h"
#include "puzzle/level_bot.h"
#include "puzzle/pieces.h"

namespace tolvane {
namespace {

using test::Cells;
using test::PlayBoardTest;

using test::Replay;
using test::replay_read;

const char* const replays[] = {"pieces_dots",       "pieces_blocks",     "pieces_box",          "pieces_fire",
                               "pieces_pacman_bug", "pieces_keys_locks", "pieces_links_bins",   "pieces_overlays",
                               "pieces_portals",    "pieces_charge_locks"};

class PiecesReplayTest : public PlayBoardTest {
  protected:
    void SetUp() override {
        PlayBoardTest::SetUp();
        player_lives = 5;
        player_is_endless_lives = false;
    }
    o_dots_core& core() { return *dots_core(); }
    template <class T>
    T* overlay_at(int x, int y, int type) {
        const SpecialRecord* s = dots_grid_find_special_by_type(&core().grid_of_objects.at(x, y), type);
        return s ? runtime.find_as<T>(s->i) : nullptr;
    }
    void end() {
        if (dots_core())
            runtime.destroy(dots_core());
        runtime.step_frame();
    }
};

TEST_F(PiecesReplayTest, EachKindDoesWhatItsMoveAsksAndTheBoardsMatchTheirGoldens) {
    using Check = std::function<void()>;
    // What is checked after move n (from 1) of a replay.
    std::map<std::pair<std::string, size_t>, Check> checks;
    checks[{"pieces_dots", 2}] = [&] { EXPECT_EQ(runtime.first<o_dots_flask>()->hp, 1); };
    checks[{"pieces_dots", 3}] = [&] {
        // Full, the keeping flask marked its five dots and is full again; the powder's dot wears its
        // shield, the per-turn dot keeps changing.
        EXPECT_EQ(runtime.first<o_dots_flask>()->hp, 3);
        int marked = 0;
        for (const o_dots_dot* dot : runtime.all<o_dots_dot>())
            marked += dot->is_flask_effect ? 1 : 0;
        EXPECT_EQ(marked, 5);
        EXPECT_EQ(piece_at(0, 4)->hp, 2);
    };
    checks[{"pieces_blocks", 1}] = [&] {
        EXPECT_EQ(piece_at<o_dots_bomb_block>(0, 1)->hp, 2);  // beside the chain, untouched
        EXPECT_EQ(runtime.count<o_dots_color_block>(), 0);
    };
    checks[{"pieces_blocks", 2}] = [&] {
        EXPECT_EQ(runtime.count<o_dots_bomb>(), 0);
        EXPECT_EQ(piece_at<o_dots_bomb_block>(0, 1)->hp, 1);  // in the bomb's blast
    };
    checks[{"pieces_blocks", 3}] = [&] {
        // The last allowed move broke the turn block: three more moves.
        EXPECT_TRUE(is_in_mini_game());
        EXPECT_EQ(runtime.count<o_dots_turn_block>(), 0);
        EXPECT_EQ(dots_goal_get("max_turns"), 6);
    };
    checks[{"pieces_blocks", 4}] = [&] {
        const auto* twin = runtime.first<o_dots_twin_block>();
        ASSERT_TRUE(twin);
        EXPECT_EQ(twin->hp_1, 0);
        EXPECT_EQ(twin->hp_2, 1);
    };
    checks[{"pieces_blocks", 5}] = [&] { EXPECT_EQ(runtime.count<o_dots_twin_block>(), 0); };
    checks[{"pieces_keys_locks", 1}] = [&] {
        // Two keys in one death check open both locks; with none left closed, the boxed key is a dot.
        EXPECT_EQ(dots_goal_get_progress("30"), 2);
        EXPECT_EQ(runtime.count<o_dots_lock>(), 0);
        EXPECT_EQ(runtime.count<o_dots_key>(), 0);
        const auto* box = piece_at<o_dots_gravity_box>(2, 2);
        ASSERT_TRUE(box);
        const auto* held = runtime.find_as<o_dots_dot>(box->inner_piece);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->color, "g");
        EXPECT_FALSE(held->is_active);
    };
    checks[{"pieces_keys_locks", 2}] = [&] {
        EXPECT_EQ(runtime.count<o_dots_gravity_box>(), 0);
        const auto* dot = piece_at<o_dots_dot>(2, 2);
        ASSERT_TRUE(dot);
        EXPECT_TRUE(dot->is_active);
    };
    checks[{"pieces_box", 1}] = [&] {
        // The lock opened: the red key in the box is a red dot, still held.
        const auto* box = piece_at<o_dots_gravity_box>(2, 1);
        ASSERT_TRUE(box);
        const auto* held = runtime.find_as<o_dots_dot>(box->inner_piece);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->color, "r");
    };
    checks[{"pieces_box", 2}] = [&] {
        // Emptied below, the box fell two rows with its dot.
        const auto* box = piece_at<o_dots_gravity_box>(2, 3);
        ASSERT_TRUE(box);
        const auto* held = runtime.find_as<o_dots_dot>(box->inner_piece);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->Y, 3);
        EXPECT_EQ(held->y, box->y);
        EXPECT_FALSE(held->is_active);
    };
    checks[{"pieces_box", 3}] = [&] {
        EXPECT_EQ(runtime.count<o_dots_gravity_box>(), 0);
        const auto* dot = piece_at<o_dots_dot>(2, 3);
        ASSERT_TRUE(dot);
        EXPECT_EQ(dot->color, "r");
        EXPECT_TRUE(dot->is_active);
    };
    checks[{"pieces_fire", 1}] = [&] {
        // Both fires fell a row with their columns.
        EXPECT_TRUE(piece_at<o_dots_fire_2>(1, 2));
        EXPECT_TRUE(piece_at<o_dots_black_fire>(2, 3));
    };
    checks[{"pieces_fire", 2}] = [&] {
        EXPECT_FALSE(piece_at<o_dots_fire_2>(1, 2));
        const auto* stone = piece_at<o_dots_stone>(2, 3);
        ASSERT_TRUE(stone);
        EXPECT_EQ(stone->hp, 1);
    };
    checks[{"pieces_pacman_bug", 1}] = [&] {
        // The chain through the pacman took 3 of its 5; the bug's timer ran out and it burst into
        // three stones of 2.
        EXPECT_EQ(piece_at<o_dots_pacman>(2, 2)->hp, 2);
        EXPECT_EQ(runtime.count<o_dots_bug>(), 0);
        int new_stones = 0;
        for (const o_dots_stone* stone : runtime.all<o_dots_stone>())
            new_stones += stone->hp == 2 ? 1 : 0;
        EXPECT_EQ(new_stones, 3);
    };
    checks[{"pieces_pacman_bug", 2}] = [&] {
        // Not hit this turn, it stepped onto a dot beside it and grew by 1.
        const auto* pacman = runtime.first<o_dots_pacman>();
        ASSERT_TRUE(pacman);
        EXPECT_EQ(pacman->X, 1);
        EXPECT_EQ(pacman->Y, 2);
        EXPECT_EQ(pacman->hp, 3);
        EXPECT_FALSE(pacman->is_moving);
    };
    checks[{"pieces_links_bins", 1}] = [&] {
        EXPECT_EQ(runtime.first<o_dots_link>()->progress, 3);
        EXPECT_EQ(dots_goal_get_progress("8"), 0);
    };
    checks[{"pieces_links_bins", 2}] = [&] {
        // The third link charged: the group went off, once.
        EXPECT_EQ(dots_goal_get_progress("8"), 1);
        EXPECT_EQ(runtime.count<o_dots_link>(), 0);
        EXPECT_EQ(dots_goal_get_progress("28"), 2);
    };
    checks[{"pieces_links_bins", 4}] = [&] {
        // Five letters by two: the third hit dropped the last one and emptied the bin.
        EXPECT_EQ(dots_goal_get_progress("28"), 5);
        EXPECT_EQ(runtime.count<o_dots_bin>(), 0);
    };
    checks[{"pieces_overlays", 1}] = [&] {
        auto* chain = overlay_at<o_dots_chain>(1, 1, piece::chain);
        ASSERT_TRUE(chain);
        EXPECT_EQ(chain->hp, 1);
    };
    checks[{"pieces_overlays", 2}] = [&] {
        EXPECT_TRUE(overlay_at<o_dots_gate>(0, 2, piece::gate)->is_open);
        EXPECT_TRUE(overlay_at<o_dots_gate>(2, 2, piece::gate)->is_open);
        EXPECT_FALSE(overlay_at<o_dots_gate>(4, 2, piece::gate)->is_open);
    };
    checks[{"pieces_portals", 1}] = [&] {
        // The exit of pair 1 emptied at the bottom of its column: the goal dot on its entrance came
        // through and was collected there; the other still stands on the entrance of pair 2.
        EXPECT_EQ(dots_goal_get_progress("9"), 1);
        EXPECT_EQ(runtime.count<o_dots_goal_dot>(), 1);
        EXPECT_TRUE(piece_at<o_dots_goal_dot>(3, 1));
        EXPECT_TRUE(piece_at<o_dots_dot>(0, 4));
    };
    checks[{"pieces_portals", 2}] = [&] {
        EXPECT_EQ(dots_goal_get_progress("9"), 2);
        EXPECT_EQ(runtime.count<o_dots_goal_dot>(), 0);
        EXPECT_TRUE(piece_at<o_dots_dot>(4, 4));
    };
    checks[{"pieces_charge_locks", 1}] = [&] {
        // The red key opened one lock and a red dot charged the bomb; in the same settling its blast
        // broke both halves of the twin block at once and killed the green key, which opened the other.
        EXPECT_EQ(runtime.count<o_dots_charge_bomb>(), 0);
        EXPECT_EQ(runtime.count<o_dots_twin_block>(), 0);
        EXPECT_EQ(runtime.count<o_dots_key>(), 0);
        EXPECT_EQ(runtime.count<o_dots_lock>(), 0);
        EXPECT_EQ(dots_goal_get_progress("30"), 2);
    };
    checks[{"pieces_overlays", 3}] = [&] { EXPECT_EQ(overlay_at<o_dots_iceblock>(3, 3, piece::ice_block)->hp, 2); };

    const std::string dir = test::puzzle_fixture_path("replay/");
    for (const char* name : replays) {
        SCOPED_TRACE(name);
        const Replay replay = replay_read(dir + name + ".moves");
        ASSERT_FALSE(replay.moves.empty());
        ASSERT_TRUE(start(replay.level, replay.seed));
        ASSERT_GT(settle(), 0);
        rest();
        std::string played;
        for (size_t i = 0; i < replay.moves.size(); ++i) {
            SCOPED_TRACE("move " + std::to_string(i + 1));
            ASSERT_TRUE(is_in_mini_game());
            EXPECT_EQ(play(replay.moves[i]), replay.moves[i].size());
            EXPECT_EQ(core().current_gameflow_stage, gameflow::idle);
            if (const auto it = checks.find({name, i + 1}); it != checks.end())
                it->second();
            played += "move " + std::to_string(i + 1) + "\n" + test::board_dump(core());
        }
        EXPECT_EQ(played, test::golden(dir + name + ".golden", played));
        end();
    }
}

// The bot's run of one board: the dump after each of its moves, until the level ends or `limit` moves.
// Every move must end idle within the frames `play` allows.
class PiecesSoakTest : public PiecesReplayTest {
  protected:
    std::vector<std::string> bot_run(const std::string& level, int limit = 40) {
        std::vector<std::string> dumps;
        EXPECT_TRUE(start(level, 7));
        EXPECT_GT(settle(), 0);
        rest();
        for (int move = 0; move < limit && is_in_mini_game(); ++move) {
            const std::optional<BotMove> chosen = dots_bot_choose_move(core());
            if (!chosen)
                break;
            play(chosen->cells);
            if (!is_in_mini_game() || core().is_end_game)
                break;
            EXPECT_EQ(core().current_gameflow_stage, gameflow::idle) << level << " stuck after move " << move + 1;
            if (core().current_gameflow_stage != gameflow::idle)
                break;
            dumps.push_back(test::board_dump(core()));
        }
        end();
        return dumps;
    }
};

TEST_F(PiecesSoakTest, TheBotPlaysEveryPiecesBoardToItsEndTheSameWayTwice) {
    for (const char* name : replays) {
        SCOPED_TRACE(name);
        const std::string level = std::string(name) + ".save";
        const std::vector<std::string> first = bot_run(level);
        EXPECT_GE(first.size(), 2u);
        EXPECT_EQ(bot_run(level), first);
    }
}

}  // namespace
}  // namespace tolvane
