#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/random.h"
#include "play_test_support.h"
#include "puzzle/pieces/dot.h"
#include "puzzle/effects.h"
#include "puzzle/hits.h"
#include "puzzle/level_prepare.h"
#include "puzzle/pieces/pacman.h"

namespace tolvane {
namespace {

using test::Cells;
using test::PlayBoardTest;

// The played board, settled: every colour is the fixture's.
//   r r r g b g
//   b b b g r g
//   g S b b b g
//   g b g r r b
//   b g r r r b
//   r r P b g b      (S a stone of 1, P a red pacman of 8)
class PlayedBoardTest : public PlayBoardTest {
  protected:
    void SetUp() override {
        PlayBoardTest::SetUp();
        ASSERT_TRUE(start("play_6x6.save"));
        ASSERT_GT(settle(), 0);
        rest();
    }
    o_dots_core& core() { return *dots_core(); }
    size_t chain_size() { return core().list_of_collected_dots.size(); }

    // A chain overlay of `hp` hit points over the piece in (x, y).
    o_dots_chain* put_chain(int x, int y, double hp) {
        SpecialRecord record(piece::chain);
        record.h = hp;
        o_dots_chain* chain = dots_chain_create(x, y, hp);
        record.i = chain->id();
        dots_grid_set_special(&core().grid_of_objects.at(x, y), record);
        return chain;
    }
    o_dots_lock* put_lock(int x, int y) {
        SpecialRecord record(piece::lock);
        o_dots_lock* lock = dots_lock_create(x, y);
        record.i = lock->id();
        dots_grid_set_special(&core().grid_of_objects.at(x, y), record);
        return lock;
    }
};

TEST_F(PlayedBoardTest, TheFingerBuildsTheChain) {
    struct Case {
        const char* name;
        Cells cells;
        size_t entries;
        bool closed;
    };
    const Case cases[] = {
        {"a neighbour of the colour joins", {{0, 0}, {1, 0}, {2, 0}}, 3, false},
        {"another colour is refused", {{0, 0}, {0, 1}}, 1, false},
        {"a diagonal is refused", {{2, 4}, {3, 3}}, 1, false},
        {"A, B, C, D back onto A closes", {{3, 3}, {4, 3}, {4, 4}, {3, 4}, {3, 3}}, 5, true},
        {"a closed chain takes no more", {{3, 3}, {4, 3}, {4, 4}, {3, 4}, {3, 3}, {2, 3}}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag(c.cells);
        EXPECT_EQ(chain_size(), c.entries);
        EXPECT_EQ(core().is_square_action, c.closed);
        // An empty board again: a chain of one does nothing, a longer one would play.
        core().list_of_collected_dots.clear();
        core().is_square_action = false;
        input.release(0, 0);
        runtime.step_frame();
    }
}

TEST_F(PlayedBoardTest, StepsBackNearerThanItJoins) {
    struct Case {
        const char* name;
        Cells cells;
        std::pair<int, int> back;
        double offset;
        size_t entries;
        bool closed;
    };
    const Case cases[] = {
        {"an open chain within 28.5 px", {{0, 0}, {1, 0}, {2, 0}}, {1, 0}, 25, 2, false},
        {"an open chain not at 35 px", {{0, 0}, {1, 0}, {2, 0}}, {1, 0}, 35, 3, false},
        {"a closed chain within 15.2 px of D",
         {{3, 3}, {4, 3}, {4, 4}, {3, 4}, {3, 3}},
         {3, 4},
         14,
         4,
         false},
        {"a closed chain not at 20 px", {{3, 3}, {4, 3}, {4, 4}, {3, 4}, {3, 3}}, {3, 4}, 20, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag(c.cells);
        move_to(c.back, 0, c.offset);
        EXPECT_EQ(chain_size(), c.entries);
        EXPECT_EQ(core().is_square_action, c.closed);
        core().list_of_collected_dots.clear();
        core().is_square_action = false;
        input.release(0, 0);
        runtime.step_frame();
    }
}

TEST_F(PlayedBoardTest, AChainOverlayRefusesOnlyTheFirstPiece) {
    put_chain(1, 0, 1);
    runtime.step_frame();
    press({1, 0});
    EXPECT_EQ(chain_size(), 0u);
    input.release(0, 0);
    runtime.step_frame();
    drag({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(chain_size(), 3u);
}

TEST_F(PlayedBoardTest, ALockedPieceAndTheTutorialsOtherCellsTakeNoPart) {
    put_lock(0, 0);
    runtime.step_frame();
    press({0, 0});
    EXPECT_EQ(chain_size(), 0u);
    input.release(0, 0);
    runtime.step_frame();

    // The first idle made the board's tutorial controller.
    auto* tutorial = runtime.first<o_dots_tutorial_controller>();
    ASSERT_TRUE(tutorial);
    tutorial->current_tutorial = tutorial->current_tutorial_id = 5;
    tutorial->is_tutorial_ready = true;
    tutorial->list_of_dots_for_select = {{0, 1}, {1, 1}};
    drag({{0, 1}, {1, 1}, {2, 1}});
    EXPECT_EQ(chain_size(), 2u);
}

TEST_F(PlayedBoardTest, TheHitRule) {
    auto* dot = piece_at<o_dots_dot>(0, 0);
    auto* stone = piece_at(1, 2);
    ASSERT_TRUE(dot && stone);
    o_dots_lock* lock = put_lock(4, 0);
    o_dots_chain* chain = put_chain(5, 0, 2);

    EXPECT_TRUE(dots_obj_hit(lock, 3));
    EXPECT_EQ(lock->is_hit, 1);

    stone->is_active = false;
    EXPECT_FALSE(dots_obj_hit(stone));
    EXPECT_EQ(stone->is_hit, 0);
    stone->is_active = true;

    // The lock over (4, 0) refuses even before the piece's step has made it inactive.
    auto* locked = piece_at(4, 0);
    locked->is_active = true;
    EXPECT_FALSE(dots_obj_hit(locked));
    EXPECT_EQ(locked->is_hit, 0);

    auto* chained = piece_at(5, 0);
    EXPECT_FALSE(dots_obj_hit(chained, 5));
    EXPECT_EQ(chained->is_hit, 0);
    EXPECT_EQ(chain->is_hit, 1);

    // A second hit replaces the waiting damage: 5 then 1 costs 1.
    dot->hp = 3;
    EXPECT_TRUE(dots_obj_hit(dot, 5));
    EXPECT_TRUE(dots_obj_hit(dot, 1));
    EXPECT_TRUE(dot->is_was_hit);
    runtime.step_frame();
    EXPECT_EQ(dot->hp, 2);
    EXPECT_EQ(chain->hp, 1);

    // Two charge-bomb blasts in one stage cost 2.
    dot->is_blowing_up_from_charge_bomb = 2;
    dot->hp = 3;
    runtime.step_frame();
    EXPECT_EQ(dot->hp, 1);
    EXPECT_EQ(dot->is_blowing_up_from_charge_bomb, 0);  // alive: the count returns to 0

    EXPECT_FALSE(dots_obj_hit(static_cast<o_dots_piece*>(nullptr)));
}

TEST_F(PlayedBoardTest, APacmanLosesTheChainsDistinctPieces) {
    auto* pacman = piece_at<o_dots_pacman>(2, 5);
    ASSERT_TRUE(pacman);
    EXPECT_EQ(play({{0, 5}, {1, 5}, {2, 5}}), 3u);
    EXPECT_EQ(pacman->hp, 5);
    // A contour of four far from it takes four from every red pacman.
    EXPECT_EQ(play({{3, 3}, {4, 3}, {4, 4}, {3, 4}, {3, 3}}), 5u);
    EXPECT_EQ(pacman->hp, 1);
}

TEST_F(PlayedBoardTest, MarksReachOnlyTheBoard) {
    dots_dot_destroy_by_id(piece_at(0, 0)->id());
    const Grid<int>& damage = core().grid_of_damage;
    EXPECT_EQ(damage.at(0, 0), 99);
    EXPECT_EQ(damage.at(1, 0), damage_from_left);
    EXPECT_EQ(damage.at(0, 1), damage_from_above);
    dots_dot_destroy_by_id(piece_at(1, 0)->id());
    EXPECT_GE(damage.at(0, 0), 99);
    EXPECT_GE(damage.at(1, 0), 99);
    // A piece that has gone marks nothing.
    const engine::InstanceId gone = piece_at(5, 5)->id();
    runtime.destroy(gone);
    runtime.step_frame();
    dots_dot_destroy_by_id(gone);
    EXPECT_EQ(damage.at(5, 5), 0);
}

TEST_F(PlayedBoardTest, ARedContourSparesTheLockedAndTheChainKeepsItsDot) {
    put_lock(0, 0);
    o_dots_chain* chain = put_chain(1, 0, 2);
    const engine::InstanceId locked = piece_at(0, 0)->id();
    const engine::InstanceId chained = piece_at(1, 0)->id();
    const engine::InstanceId free_red = piece_at(2, 0)->id();
    runtime.step_frame();
    EXPECT_EQ(play({{3, 3}, {4, 3}, {4, 4}, {3, 4}, {3, 3}}), 5u);
    EXPECT_TRUE(runtime.exists(locked));
    EXPECT_TRUE(runtime.exists(chained));
    EXPECT_EQ(chain->hp, 1);
    EXPECT_FALSE(runtime.exists(free_red));
    // The eleven red dots less the two spared; the pacman is no dot.
    EXPECT_EQ(dots_goal_get_progress("r"), 9);
    EXPECT_EQ(core().grid_of_damage.at(3, 3), 0);
}

TEST_F(PlayedBoardTest, TheColourHitTakesFreeRedDotsAndThrowsTheOneAtTheAimUp) {
    put_chain(1, 0, 1);
    runtime.step_frame();
    // The pointer whose aim point is the centre of (0, 0).
    auto* target = piece_at<o_dots_physics_dot>(0, 0);
    const double aim_x = target->x, aim_y = target->y;
    const auto [px, py] = port_of((aim_x - 0.1 * view_w) / 0.8, (aim_y - 0.1 * view_h) / 0.8);
    input.move(px, py);
    runtime.step_frame();
    dots_dot_destroy_by_color_hit("r");
    int hit = 0;
    for (o_dots_dot* dot : runtime.all<o_dots_dot>()) {
        if (dot->color != "r")
            continue;
        EXPECT_EQ(dot->is_hit > 0, !dot->is_in_chain) << dot->X << "," << dot->Y;
        hit += dot->is_hit > 0;
    }
    EXPECT_EQ(hit, 10);                    // the eleven red dots less the chained one
    EXPECT_EQ(piece_at(2, 5)->is_hit, 0);  // the pacman
    for (int frame = 0; frame < 10; ++frame)
        runtime.step_frame();
    EXPECT_TRUE(std::isfinite(target->x) && std::isfinite(target->y));
    EXPECT_DOUBLE_EQ(target->x, aim_x);
    EXPECT_LT(target->y, aim_y);
    EXPECT_GT(dots_layer_labels().image_alpha, 0);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// The pacman in (2, 5) has three open directions: left and up onto red dots, right onto a blue one;
// the seeded choice takes one of them, its record takes the eaten piece's place and a dot of its colour
// stands where it was, there at once.
TEST_F(PlayedBoardTest, APacmanStepsOntoAnOpenNeighbourAndLeavesItsTrail) {
    auto* pacman = piece_at<o_dots_pacman>(2, 5);
    ASSERT_TRUE(pacman);
    engine::random_seed(11);
    dots_pacman_move(*pacman);
    const std::pair<int, int> to(pacman->X, pacman->Y);
    EXPECT_TRUE(to == std::pair(1, 5) || to == std::pair(2, 4) || to == std::pair(3, 5))
        << to.first << "," << to.second;
    EXPECT_EQ(pacman->hp, 9);
    EXPECT_EQ(piece_at(to.first, to.second), pacman);
    auto* trail = piece_at<o_dots_dot>(2, 5);
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->color, "r");
    EXPECT_DOUBLE_EQ(trail->image_alpha, 1);
    EXPECT_DOUBLE_EQ(trail->y, dots_grid_y_in_px(5));
}

TEST_F(PlayedBoardTest, AnEatenDotDiesQuietly) {
    auto* pacman = piece_at<o_dots_pacman>(2, 5);
    // Only the left neighbour stays open: the others are covered by locks.
    put_lock(2, 4);
    put_lock(3, 5);
    auto* left = piece_at(1, 5);
    runtime.step_frame();
    dots_pacman_move(*pacman);
    EXPECT_EQ(pacman->X, 1);
    EXPECT_EQ(left->hp, 0);
    EXPECT_FALSE(left->is_destroy_event);
    EXPECT_TRUE(left->is_fast_destroy);
    runtime.perform_user_event(left->id(), 0);
    EXPECT_EQ(dots_goal_get_progress("r"), 0);
}

}  // namespace
}  // namespace tolvane
