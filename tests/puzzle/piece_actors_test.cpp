// The pieces that act at the turn advance: a pacman's step is a real move the board waits for, a bug
// counts down and bursts into stones, and keys become dots once no lock is left, also inside a box.
#include <gtest/gtest.h>

#include <cstdlib>

#include "play_test_support.h"
#include "puzzle/effects.h"
#include "puzzle/hits.h"
#include "puzzle/pieces/pacman.h"
#include "puzzle/pieces.h"

namespace tolvane {
namespace {

using test::PlayBoardTest;

class PieceActorsTest : public PlayBoardTest {
  protected:
    void begin(const std::string& fixture) {
        ASSERT_TRUE(start(fixture));
        ASSERT_GT(settle(), 0);
        rest();
    }
    o_dots_core& core() { return *dots_core(); }
    board_cell& cell(int x, int y) { return core().grid_of_objects.at(x, y); }
    // Runs frames until the board is idle; the frames run.
    int run_stages(int stage) {
        core().current_gameflow_stage = stage;
        return settle();
    }
};

TEST_F(PieceActorsTest, APacmansStepMovesItsRecordAndTheTurnAdvanceWaitsForIt) {
    begin("pacmen.save");
    // The blue one, wherever the board's settling put it: its step goes to a side.
    o_dots_pacman* blue = nullptr;
    for (o_dots_pacman* p : runtime.all<o_dots_pacman>())
        if (p->color == "b")
            blue = p;
    ASSERT_TRUE(blue);
    const int from_x = blue->X, from_y = blue->Y;
    dots_pacman_move(*blue);
    EXPECT_TRUE(blue->is_moving);
    EXPECT_TRUE(blue->is_moving_in_fact);
    EXPECT_EQ(std::abs(blue->X - from_x) + std::abs(blue->Y - from_y), 1);
    ASSERT_TRUE(cell(blue->X, blue->Y).o);
    EXPECT_EQ(cell(blue->X, blue->Y).o->i, blue->id());
    EXPECT_EQ(cell(from_x, from_y).o->t, piece::dot);  // its trail
    // The new-turn stage holds while it moves.
    core().current_gameflow_stage = gameflow::new_turn;
    runtime.step_frame();
    EXPECT_EQ(core().current_gameflow_stage, gameflow::new_turn);
    rest();
    runtime.step_frame();
    EXPECT_NE(core().current_gameflow_stage, gameflow::new_turn);
}

TEST_F(PieceActorsTest, ABugAtItsLastTurnBurstsIntoAsManyStonesAsThereAreDots) {
    begin("bug_burst.save");
    auto* bug = runtime.first<o_dots_bug>();
    ASSERT_TRUE(bug);
    EXPECT_EQ(bug->timer, 1);
    const engine::InstanceId id = bug->id();
    dots_next_turn(core());
    EXPECT_EQ(bug->timer, 0);
    EXPECT_TRUE(bug->is_timer_over);
    ASSERT_GT(run_stages(gameflow::hit), 0);
    EXPECT_FALSE(runtime.exists(id));
    // Both dots are stones of 2 now (number 3, two eligible); the bug's cell was refilled after.
    for (const auto& [x, y] : {std::pair{0, 1}, std::pair{1, 1}}) {
        ASSERT_TRUE(cell(x, y).o);
        EXPECT_EQ(cell(x, y).o->t, piece::stone) << x << "," << y;
        auto* stone = runtime.find_as<o_dots_stone>(cell(x, y).o->i);
        ASSERT_TRUE(stone);
        EXPECT_EQ(stone->hp, 2);
        EXPECT_FALSE(stone->is_from_bug_appear);  // grown in: the tutorial was told
    }
    auto* tutorial = runtime.first<o_dots_tutorial_controller>();
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->is_director_bugs_explosion);
    EXPECT_EQ(dots_goal_get_progress("r"), 0);  // the dots died quietly
}

TEST_F(PieceActorsTest, ABugKilledBeforeItsTimerLeavesWithoutBursting) {
    begin("bug_burst.save");
    auto* bug = runtime.first<o_dots_bug>();
    dots_obj_hit(bug, 1);
    runtime.step_frame();
    ASSERT_GT(run_stages(gameflow::hit), 0);
    EXPECT_FALSE(runtime.exists_kind<o_dots_bug>());
    EXPECT_EQ(cell(0, 1).o->t, piece::dot);
    EXPECT_EQ(cell(1, 1).o->t, piece::dot);
}

TEST_F(PieceActorsTest, KeysBecomeDotsOnceNoLockIsLeftAlsoInsideABox) {
    begin("keys_box.save");
    auto* box = runtime.first<o_dots_gravity_box>();
    ASSERT_TRUE(box);
    dots_next_turn(core());
    // The dot in the key's place fades in.
    ASSERT_TRUE(cell(0, 0).o);
    const auto* fresh = runtime.find_as<o_dots_dot>(cell(0, 0).o->i);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->image_alpha, 0);
    ASSERT_GT(run_stages(gameflow::hit), 0);
    EXPECT_FALSE(runtime.exists_kind<o_dots_key>());
    ASSERT_TRUE(cell(0, 0).o);
    EXPECT_EQ(cell(0, 0).o->t, piece::dot);
    EXPECT_EQ(*cell(0, 0).o->c, "r");
    EXPECT_TRUE(runtime.find_as<o_dots_dot>(cell(0, 0).o->i));
    // The box holds a green dot now, out of play, and gives it at its break.
    ASSERT_TRUE(cell(1, 0).o && cell(1, 0).o->ob);
    EXPECT_EQ(cell(1, 0).o->ob->t, piece::dot);
    auto* held = runtime.find_as<o_dots_dot>(box->inner_piece);
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->is_active);
    EXPECT_EQ(held->color, "g");
    dots_obj_hit(box, 1);
    runtime.step_frame();
    ASSERT_GT(run_stages(gameflow::hit), 0);
    ASSERT_TRUE(cell(1, 0).o);
    EXPECT_EQ(cell(1, 0).o->i, held->id());
    EXPECT_TRUE(held->is_active);
    EXPECT_EQ(dots_goal_get_progress("r"), 0);  // no key's death counted
}

// A collected goal dot counts, slides, then fades, keeping its cell until the fade is partly done; an
// eaten one neither slides nor counts.
TEST_F(PieceActorsTest, AGoalDotSlidesThenFadesHoldingItsCellAndAnEatenOneDoesNotCount) {
    ASSERT_TRUE(start("goal_dots.save"));
    o_dots_goal_dot* collected = nullptr;
    double rest_y = 0;
    for (int frame = 0; frame < 600 && !collected; ++frame) {
        runtime.step_frame();
        for (o_dots_goal_dot* g : runtime.all<o_dots_goal_dot>())
            if (g->is_destroyed && g->X == 0) {
                collected = g;
                rest_y = dots_grid_y_in_px(g->Y);
            }
    }
    ASSERT_TRUE(collected);
    EXPECT_EQ(dots_goal_get_progress("9"), 1);
    const engine::InstanceId id = collected->id();
    for (int frame = 0; frame < 30; ++frame)
        runtime.step_frame();
    ASSERT_TRUE(runtime.exists(id));
    EXPECT_GT(collected->y, rest_y + 40);  // on its way down
    ASSERT_TRUE(cell(0, 2).o);
    EXPECT_EQ(cell(0, 2).o->i, id);  // its cell waits for it
    ASSERT_GT(settle(), 0);
    EXPECT_FALSE(runtime.exists(id));
    EXPECT_EQ(dots_goal_get_progress("9"), 1);

    // The other goal dot, eaten where it stands.
    o_dots_goal_dot* eaten = runtime.first<o_dots_goal_dot>();
    ASSERT_TRUE(eaten);
    const double y = eaten->y;
    eaten->hp = 0;
    eaten->is_destroy_event = false;
    eaten->is_destroy_shifting = false;
    eaten->is_delete_from_grid = false;
    for (int frame = 0; frame < 5; ++frame)
        runtime.step_frame();
    EXPECT_EQ(eaten->y, y);
    EXPECT_EQ(dots_goal_get_progress("9"), 1);
}

}  // namespace
}  // namespace tolvane
