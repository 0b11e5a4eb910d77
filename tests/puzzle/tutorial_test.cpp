// The puzzle tutorial on a played board: the director's steps on "1.1" and "25.1", its gate on the
// chain, the steps a changed board ends, and the "tutorial" file it reads and writes.
#include "puzzle/tutorial.h"

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "core/file_store.h"
#include "core/globals.h"
#include "play_test_support.h"
#include "puzzle/boosters.h"
#include "puzzle/pieces/dot.h"
#include "puzzle/level_bot.h"
#include "puzzle/moves.h"

namespace tolvane {
namespace {

// play_6x6.save:
//   r r r g b g
//   b b b g r g
//   g S b b b g
//   g b g r r b
//   b g r r r b      a red square at columns 3 and 4, rows 3 and 4
//   r r P b g b
class TutorialTest : public test::PlayBoardTest {
  protected:
    o_dots_tutorial_controller* begin(const std::string& level, int sub = 1) {
        EXPECT_TRUE(start("play_6x6.save", 7, level, sub));
        EXPECT_GT(settle(), 0);
        rest();
        runtime.step_frame();
        return dots_tutorial_controller();
    }
    void leave() {
        if (o_dots_core* core = dots_core())
            runtime.destroy(core);
        runtime.step_frame();
    }
    // Runs frames until the step given runs (or the limit).
    bool wait_step(int step, int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            const o_dots_tutorial_controller* t = dots_tutorial_controller();
            if (t && t->current_tutorial_id == step && !t->is_tutorial_done)
                return true;
            runtime.step_frame();
        }
        return false;
    }
    nlohmann::json tutorial_file() {
        const std::string text = file_text_read("tutorial");
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    }
};

TEST_F(TutorialTest, FirstLevelTeachesTheChainThenTheSquareThenShowsItsEffect) {
    o_dots_tutorial_controller* t = begin("1");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->current_tutorial_id, 0);
    EXPECT_EQ(t->tutorial[0].seconds, -4);
    EXPECT_EQ(t->tutorial[2].seconds, 4);
    // The hint waits 0.7 s, then fades in.
    EXPECT_EQ(t->hint_alpha, 0);
    for (int frame = 0; frame < 42 + 20; ++frame)
        runtime.step_frame();
    EXPECT_GT(t->hint_alpha, 0.9);
    // Step 0 has no gate: any chain ends it.
    play(test::cells_parse("0,0 1,0"));
    EXPECT_TRUE(t->is_tutorial_was_activated_array[0]);
    // Step 1 starts once a turn advance leaves a closable square; the bot follows the game's moves.
    bool shown = false;
    for (int turn = 0; turn < 12 && !shown; ++turn) {
        shown = wait_step(1, 60);
        if (shown)
            break;
        const std::optional<BotMove> move = dots_bot_choose_move(*dots_core());
        ASSERT_TRUE(move);
        play(move->cells);
    }
    ASSERT_TRUE(shown);
    runtime.step_frame();
    ASSERT_TRUE(t->is_tutorial_ready);
    ASSERT_EQ(t->select_type, 1);
    ASSERT_EQ(t->list_of_dots_for_select.size(), 4u);
    // Another chain is refused: the board and the turn stay as they were.
    const std::string before = test::board_dump(*dots_core());
    const double turns = dots_goal_peek_progress("max_turns");
    const std::optional<BotMove> free_move = [&] {
        for (const MovePair& m : dots_get_list_of_available_turns()) {
            const std::pair<int, int> a{m[0], m[1]}, b{m[2], m[3]};
            const auto& cells = t->list_of_dots_for_select;
            if (std::find(cells.begin(), cells.end(), a) == cells.end())
                return std::optional<BotMove>(BotMove{{a, b}, -4, {0, 0}, 0});
        }
        return std::optional<BotMove>();
    }();
    ASSERT_TRUE(free_move);
    play(free_move->cells);
    EXPECT_EQ(test::board_dump(*dots_core()), before);
    EXPECT_EQ(dots_goal_peek_progress("max_turns"), turns);
    // The highlighted loop is what the bot plays, and it ends the step; step 2 follows for 4 s.
    const std::optional<BotMove> shown_move = dots_bot_choose_move(*dots_core());
    ASSERT_TRUE(shown_move);
    EXPECT_EQ(shown_move->cells.size(), 5u);
    play(shown_move->cells);
    EXPECT_TRUE(t->is_tutorial_was_activated_array[1]);
    ASSERT_TRUE(wait_step(2));
    // Timed from its start: 0.6 s before the hint, then 4 s; the hint fades out over 17 frames.
    dots_tutorial_start(2);
    int frames = 0;
    while (!t->is_tutorial_done && frames < 1000) {
        runtime.step_frame();
        ++frames;
    }
    EXPECT_EQ(frames, 36 + 240);
    int fade = 0;
    while (t->hint_alpha > 0 && fade < 100) {
        runtime.step_frame();
        ++fade;
    }
    EXPECT_EQ(fade, 17);
    leave();
    const nlohmann::json file = tutorial_file();
    for (const char* step : {"0", "1", "2"})
        EXPECT_EQ(file["tutorial"][step], true) << step;
    EXPECT_FALSE(file["tutorial"].contains("3"));
}

TEST_F(TutorialTest, SecondLevelPlaysOpenChainsForNothingUntilALoop) {
    o_dots_tutorial_controller* t = begin("2");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->current_tutorial_id, 3);
    const std::string before = test::board_dump(*dots_core());
    play(test::cells_parse("0,0 1,0 2,0"));
    EXPECT_EQ(test::board_dump(*dots_core()), before);
    EXPECT_TRUE(dots_tutorial_is_active(3));
    play(test::cells_parse("3,3 4,3 4,4 3,4 3,3"));
    EXPECT_TRUE(t->is_tutorial_was_activated_array[3]);
}

TEST_F(TutorialTest, VerminStepsOverFourVisits) {
    // Step 9's three cells (2, 2)-(4, 2) are blue here; its path takes their colour.
    const std::vector<std::vector<int>> visits = {{9, 10}, {10, 11}, {10, 11}, {}};
    for (size_t visit = 0; visit < visits.size(); ++visit) {
        SCOPED_TRACE(visit);
        o_dots_tutorial_controller* t = begin("25");
        ASSERT_TRUE(t);
        std::vector<int> seen;
        for (int frame = 0; frame < 2000 && t->current_tutorial_id != tutorial_none; ++frame) {
            if (seen.empty() || seen.back() != t->current_tutorial_id)
                seen.push_back(t->current_tutorial_id);
            if (t->is_tutorial_ready && t->current_tutorial_id == 9) {
                EXPECT_EQ(t->select_type, 0);
                EXPECT_EQ(t->list_of_dots_for_select,
                          (std::vector<std::pair<int, int>>{{2, 2}, {3, 2}, {4, 2}}));
                EXPECT_EQ(t->selected_dot_color, dots_colors.at("b"));
                // Only the highlighted cells take part.
                drag(test::cells_parse("0,0 1,0"));
                EXPECT_TRUE(dots_core()->list_of_collected_dots.empty());
                release();
                t->is_pacman_was_damage = true;
            }
            runtime.step_frame();
        }
        EXPECT_EQ(seen, visits[visit]);
        leave();
    }
    EXPECT_EQ(tutorial_file()["pacman_continue_show_count"], 3);
}

TEST_F(TutorialTest, AChangedHighlightEndsTheStepAndLiftsTheGate) {
    // Each change leaves the board's instances as they were, after the gate has held for some frames.
    const struct {
        const char* name;
        std::function<void(o_dots_dot& middle)> change;
    } cases[] = {
        {"the middle dot turned red", [](o_dots_dot& middle) { middle.color = "r"; }},
        {"the middle dot is dying", [](o_dots_dot& middle) { middle.is_destroyed = true; }},
        // The green dot above takes the middle cell and the blue one goes up.
        {"the middle dot swapped with the green one above",
         [](o_dots_dot&) {
             BoardGrid& grid = dots_core()->grid_of_objects;
             std::swap(grid_cell(grid, 3, 2)->o, grid_cell(grid, 3, 1)->o);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        o_dots_tutorial_controller* t = begin("25");
        ASSERT_TRUE(t);
        ASSERT_TRUE(wait_step(9));
        for (int frame = 0; frame < 3; ++frame)
            runtime.step_frame();
        ASSERT_TRUE(t->is_tutorial_ready);
        ASSERT_EQ(dots_tutorial_gate(), t);
        o_dots_dot* middle = piece_at<o_dots_dot>(3, 2);
        ASSERT_TRUE(middle);
        c.change(*middle);
        runtime.step_frame();
        // Its hint had not yet shown, so step 10 follows at once, without a gate.
        EXPECT_TRUE(t->is_tutorial_was_activated_array[9]);
        EXPECT_EQ(t->current_tutorial_id, 10);
        EXPECT_FALSE(dots_tutorial_gate());
        leave();
        file_text_write("tutorial", "{}");
    }
}

TEST_F(TutorialTest, EventsWaitForTheRunningStepAndAreUsedUpOnce) {
    o_dots_tutorial_controller* t = begin("2");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->current_tutorial_id, 3);
    // A square bomb's blast raised while step 3 runs starts step 4 once step 3 has faded.
    t->is_director_square_bomb_explosion = true;
    runtime.step_frame();
    EXPECT_EQ(t->current_tutorial_id, 3);
    EXPECT_TRUE(t->is_director_square_bomb_explosion);
    dots_tutorial_done();
    ASSERT_TRUE(wait_step(4, 100));
    EXPECT_FALSE(t->is_director_square_bomb_explosion);
    // A booster selected fades the hint and ends a timed step at once.
    dots_core()->selected_booster = 0;
    runtime.step_frame();
    runtime.step_frame();
    EXPECT_TRUE(t->is_tutorial_done);
    dots_core()->selected_booster = -4;
}

TEST_F(TutorialTest, TheFileWithWrongTypesReadsAsNothingShownAndKeepsOtherKeys) {
    file_text_write(
        "tutorial",
        R"({"tutorial":{"0":1,"3":true,"9":"yes"},"pacman_continue_show_count":"3","interface_tutorial":7})");
    o_dots_tutorial_controller* t = begin("2");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->is_tutorial_was_activated_array[0]);
    EXPECT_TRUE(t->is_tutorial_was_activated_array[3]);
    EXPECT_FALSE(t->is_tutorial_was_activated_array[9]);
    EXPECT_EQ(t->pacman_continue_show_count, 0);
    // Step 3 was shown: "2.1" starts nothing.
    EXPECT_EQ(t->current_tutorial_id, tutorial_none);
    leave();
    nlohmann::json file = tutorial_file();
    EXPECT_EQ(file["interface_tutorial"], 7);
    EXPECT_EQ(file["tutorial"]["3"], true);
    EXPECT_EQ(file["pacman_continue_show_count"], 0);

    file_text_write("tutorial", R"({"tutorial":[true],"pacman_continue_show_count":1})");
    t = begin("2");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->current_tutorial_id, 3);
    leave();
    EXPECT_TRUE(tutorial_file()["tutorial"].is_object());
}

TEST_F(TutorialTest, ABoardWithoutALoopEndsTheLoopStep) {
    o_dots_tutorial_controller* t = begin("2");
    ASSERT_TRUE(t);
    EXPECT_TRUE(dots_tutorial_board_has_closable_loop());
    // Recoloured as a chequer board: no two touching pieces share a colour.
    for (int x = 0; x < dots_core()->level_width; ++x)
        for (int y = 0; y < dots_core()->level_height; ++y)
            if (auto* dot = piece_at<o_dots_dot>(x, y))
                dot->color = (x + y) % 2 ? "r" : "g";
    EXPECT_FALSE(dots_tutorial_board_has_closable_loop());
    runtime.step_frame();
    EXPECT_TRUE(t->is_tutorial_done);
}

// "5.1" raises its align event at the advance after its second turn, and its step follows at once.
TEST_F(TutorialTest, TheFifthLevelsAlignStepFollowsItsSecondTurn) {
    o_dots_tutorial_controller* t = begin("5");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->current_tutorial_id, tutorial_none);
    for (int turn = 1; turn <= 2; ++turn) {
        const std::optional<BotMove> move = dots_bot_choose_move(*dots_core());
        ASSERT_TRUE(move);
        play(move->cells);
        ASSERT_EQ(dots_goal_peek_progress("max_turns"), turn);
        if (turn == 1) {
            EXPECT_FALSE(wait_step(32, 60));
            EXPECT_FALSE(t->is_director_align_chips);
        }
    }
    EXPECT_TRUE(wait_step(32, 60));
    EXPECT_FALSE(t->is_director_align_chips);  // used up by the step's start
}

// The flags the steps wait on, raised by the play that raises them in the game, on a level without
// tutorial steps (whose director reads no event, so every flag stays as raised).
TEST_F(TutorialTest, TheFlagsAreRaisedByTheirOwnWriters) {
    using Flag = bool o_dots_tutorial_controller::*;
    struct Case {
        const char* what;
        const char* fixture;
        const char* chain;  // played, or empty for the booster
        std::vector<Flag> raised;
        std::function<void()> prepare = {};  // before the chain
    };
    const std::vector<Case> cases = {
        // Two red dots beside a red charge bomb's colour: a match, and a charge.
        {"a chain charging a bomb",
         "board_drawing.save",
         "4,1 4,2",
         {&o_dots_tutorial_controller::is_was_match, &o_dots_tutorial_controller::is_was_charging_bomb}},
        // The red square of play_6x6 damages the red vermin at (2, 5).
        {"a red loop",
         "play_6x6.save",
         "3,3 4,3 4,4 3,4 3,3",
         {&o_dots_tutorial_controller::is_was_match, &o_dots_tutorial_controller::is_pacman_was_damage,
          &o_dots_tutorial_controller::is_director_pacman_square_damage}},
        // The shot on flow_boosters' chained red dot at (2, 2): the booster, and the chain's fade.
        {"a shot on a chain",
         "flow_boosters.save",
         "",
         {&o_dots_tutorial_controller::is_booster_used, &o_dots_tutorial_controller::is_chain_was_destroy}},
        // A red pair beside pieces_5x5's flask at (1, 3), one hit short of full: the hit, and the
        // scanner marking its dots.
        {"a chain beside a flask",
         "pieces_5x5.save",
         "0,4 1,4",
         {&o_dots_tutorial_controller::is_was_scanner_hit, &o_dots_tutorial_controller::is_director_scanner_activate},
         [this] { runtime.first<o_dots_flask>()->hp = 1; }},
        // A chain through a dot the scanner marked.
        {"a chain through a marked dot",
         "pieces_5x5.save",
         "0,0 1,0 2,0",
         {&o_dots_tutorial_controller::is_fingerprint_was_match},
         [this] { dots_dot_flask_effect_appear(*piece_at<o_dots_dot>(1, 0)); }},
        // The red pair over the bomb at (0, 1).
        {"a chain beside a bomb", "bomb_hit.save", "0,0 1,0", {&o_dots_tutorial_controller::is_bomb_was_match}},
        // The blue pair of rules_5x5 at (1, 1)-(1, 2): beside a link above and two closed gates.
        {"a chain beside a link and gates",
         "rules_5x5.save",
         "1,1 1,2",
         {&o_dots_tutorial_controller::is_signal_was_match, &o_dots_tutorial_controller::is_gate_was_match}},
        // flow_square's red ring turns its blue centre into a square bomb, which blasts and ends.
        {"a red ring",
         "flow_square.save",
         "0,0 1,0 2,0 2,1 2,2 1,2 0,2 0,1 0,0",
         {&o_dots_tutorial_controller::is_director_square_bomb_explosion}},
        // A played turn ends the timer of bug_stone's bug at (2, 2), which turns dots into stones.
        {"a turn before a bug's burst", "bug_stone.save", "0,0 1,0", {&o_dots_tutorial_controller::is_director_bugs_explosion}},
    };
    for (const Case& c : cases) {
        player_boosters = {1, 1, 1};
        player_is_booster_unlocked = {true, true, true};
        ASSERT_TRUE(start(c.fixture, 7, "test", 1)) << c.what;
        ASSERT_GT(settle(), 0) << c.what;
        rest();
        runtime.step_frame();
        o_dots_tutorial_controller* t = dots_tutorial_controller();
        ASSERT_TRUE(t) << c.what;
        if (c.prepare)
            c.prepare();
        for (Flag f : c.raised)
            ASSERT_FALSE(t->*f) << c.what;
        if (*c.chain) {
            play(test::cells_parse(c.chain));
        } else {
            dots_core()->selected_booster = 1;
            ASSERT_TRUE(dots_booster_fire(*dots_core(), 2, 2)) << c.what;
            settle();
        }
        for (size_t i = 0; i < c.raised.size(); ++i)
            EXPECT_TRUE(t->*c.raised[i]) << c.what << ", flag " << i;
        leave();
    }
    player_is_booster_unlocked = {false, false, false};
    player_boosters = {0, 0, 0};
}

}  // namespace
}  // namespace tolvane
