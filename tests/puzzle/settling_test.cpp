/*
 * Loads saved puzzle boards, steps the runtime until they come to rest, and checks where the
 * pieces ended up. The board is held twice, as records in the core's grid and as live instances in
 * the runtime, tied together by instance id, so the checks take an id from one and look it up in
 * the other. start() has to come first, since it gives the core the tests read; settle() then runs
 * the frames and must return a positive count. Further tests disturb a board with a shuffle, a
 * swap or a removed overlay and look again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/free_cells.h"
#include "puzzle/movement.h"
#include "puzzle/pieces.h"
#include "puzzle_test_support.h"

namespace tolvane {
namespace {

using test::board_dump;
using test::PuzzleBoardTest;

// Every live piece's record sits in the cell of its X, Y, and every record's piece lives.
void expect_records_in_their_cells(const o_dots_core& core) {
    engine::Runtime& rt = engine::runtime();
    for (const o_dots_piece* p : rt.all<o_dots_piece>()) {
        // A piece marked destroyed can still be listed among the instances, so it is passed over,
        // as bin letters are: neither is held to the rule that X, Y names its cell.
        if (p->is_destroyed || dynamic_cast<const o_dots_bin_letter*>(p))
            continue;
        const board_cell* cell = grid_cell(core.grid_of_objects, p->X, p->Y);
        // A fatal failure here leaves only this helper: the remaining pieces go unchecked and the
        // calling test runs on.
        ASSERT_NE(cell, nullptr);
        // The id may sit in one of three places: the cell's object record, one of its overlay
        // records, or the box that fills the cell.
        bool found = cell->o && cell->o->i == p->id();
        for (const auto& [type, s] : cell->s)
            found = found || s.i == p->id();
        // A boxed piece shares its cell with the box, and cell->o->i is then the box's id, so the
        // match has to go through inner_piece. Without this step the dot boxed in (5, 5) of
        // settle_6x6 would count as misplaced.
        if (cell->o && cell->o->t == piece::gravity_box) {
            const auto* box = rt.find_as<o_dots_gravity_box>(cell->o->i);
            found = found || (box && box->inner_piece == p->id());
        }
        EXPECT_TRUE(found) << "piece at " << p->X << "," << p->Y;
    }
}

TEST_F(PuzzleBoardTest, TheSixBySixBoardSettlesToItsGoldenDump) {
    o_dots_core* core = start("settle_6x6.save");
    ASSERT_TRUE(core);
    // The boxed dot stands inside its box from the first frame and fades in with it.
    const board_cell& box_cell = core->grid_of_objects.at(5, 5);
    ASSERT_TRUE(box_cell.o && box_cell.o->ob);
    const auto* boxed = runtime.find_as<o_dots_dot>(box_cell.o->ob->i);
    ASSERT_NE(boxed, nullptr);
    EXPECT_DOUBLE_EQ(boxed->y, dots_grid_y_in_px(5));
    const auto* box = runtime.find_as<o_dots_gravity_box>(box_cell.o->i);
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(boxed->image_alpha, 0);
    EXPECT_DOUBLE_EQ(box->image_alpha, 0);

    EXPECT_GT(settle(), 0);
    const std::string dump = board_dump(*core);
    EXPECT_EQ(dump, test::golden(test::puzzle_fixture_path("settle_6x6.dump"), dump));
    // Every cell that can take a piece holds one; the exit was filled only by a teleport.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            EXPECT_TRUE(core->grid_of_objects.at(x, y).o) << x << "," << y;
    EXPECT_FALSE(core->teleports_this_settling.size());
    EXPECT_EQ(runtime.count<o_dots_goal_dot>(), 0);  // no pile kind before the first chain
    EXPECT_EQ(runtime.count<o_dots_stone>(), 0);
    expect_records_in_their_cells(*core);
}

TEST_F(PuzzleBoardTest, TheExitIsFilledOnlyByATeleport) {
    o_dots_core* core = start("settle_6x6.save");
    ASSERT_TRUE(core);
    bool exit_filled_by_teleport = false;
    // Ends at idle or after 2000 frames, whichever comes first. If the exit never fills, the flag
    // stays false and the check after the loop fails.
    for (int frame = 0; frame < 2000 && core->current_gameflow_stage != gameflow::idle; ++frame) {
        runtime.step_frame();
        const board_cell& exit = core->grid_of_objects.at(4, 0);
        // Only the first piece seen in (4, 0) is examined, in the very frame its record appears
        // there; the flag keeps later occupants out.
        if (exit.o && !exit_filled_by_teleport) {
            exit_filled_by_teleport = true;
            // The piece that came there shrank on the entrance: it never fell or spawned into the exit.
            const auto* p = runtime.find_as<o_dots_physics_dot>(exit.o->i);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->is_teleported);
        }
    }
    EXPECT_TRUE(exit_filled_by_teleport);
}

TEST_F(PuzzleBoardTest, OneSeedOneBoardAnotherSeedAnother) {
    ASSERT_TRUE(start("settle_6x6.save", 7));
    ASSERT_GT(settle(), 0);
    const std::string first = board_dump(*dots_core());
    // The old core goes and a frame passes before the next start, and dots_core() is asked again
    // each time because the earlier pointer is dead by then. The dump is a string of its own, so
    // it outlives the board it describes.
    runtime.destroy(dots_core());
    runtime.step_frame();
    ASSERT_TRUE(start("settle_6x6.save", 7));
    ASSERT_GT(settle(), 0);
    EXPECT_EQ(board_dump(*dots_core()), first);
    runtime.destroy(dots_core());
    runtime.step_frame();
    ASSERT_TRUE(start("settle_6x6.save", 8));
    ASSERT_GT(settle(), 0);
    EXPECT_NE(board_dump(*dots_core()), first);
}

TEST_F(PuzzleBoardTest, AnExitDrainingIntoItsOwnEntranceStillSettles) {
    o_dots_core* core = start("portal_loop.save");
    ASSERT_TRUE(core);
    // Coming to rest at all is what matters here: a piece that drains from the exit back to the
    // entrance must not keep the board moving for ever.
    EXPECT_GT(settle(), 0);
    expect_records_in_their_cells(*core);
}

TEST_F(PuzzleBoardTest, TwoEntrancesWithoutAnExitTeleportNothing) {
    o_dots_core* core = start("portal_no_exit.save");
    ASSERT_TRUE(core);
    EXPECT_GT(settle(), 0);
    for (const o_dots_physics_dot* p : runtime.all<o_dots_physics_dot>())
        EXPECT_FALSE(p->is_teleported);
    // The pieces fell past the entrances to the bottom as on any cell.
    EXPECT_TRUE(core->grid_of_objects.at(0, 2).o);
    EXPECT_TRUE(core->grid_of_objects.at(1, 2).o);
}

TEST_F(PuzzleBoardTest, GoalDotsAtTheBottomCountOnceAndOnAnEntranceStay) {
    o_dots_core* core = start("goal_dots.save");
    ASSERT_TRUE(core);
    EXPECT_GT(settle(), 0);
    // Column 0's goal dot reached its bottom and left once; column 1's rests on its entrance, whose exit
    // a link holds, and is not collected.
    EXPECT_EQ(dots_goal_get_progress("9"), 1);
    ASSERT_TRUE(core->grid_of_objects.at(1, 2).o);
    EXPECT_EQ(core->grid_of_objects.at(1, 2).o->t, piece::goal_dot);
    expect_records_in_their_cells(*core);
}

TEST_F(PuzzleBoardTest, LocksClosedGatesAndChainsHoldWhatIsAboveThem) {
    o_dots_core* core = start("blockers.save");
    ASSERT_TRUE(core);
    EXPECT_GT(settle(), 0);
    // Nothing falls past row 2 in any column: the cells below stay empty.
    for (int x = 0; x < 3; ++x) {
        EXPECT_FALSE(core->grid_of_objects.at(x, 3).o) << x;
        EXPECT_TRUE(core->grid_of_objects.at(x, 1).o) << x;
    }
    // Column 2 has no such check: its chain in (2, 2) lies over a dot, which keeps that cell
    // filled.
    EXPECT_FALSE(core->grid_of_objects.at(0, 2).o);  // a lock takes no piece
    EXPECT_FALSE(core->grid_of_objects.at(1, 2).o);  // nor a closed gate
}

TEST_F(PuzzleBoardTest, TheFirstFramesFillTheBoardWithDotsOnly) {
    o_dots_core* core = start("settle_6x6.save");
    ASSERT_TRUE(core);
    runtime.step_frame();
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            const board_cell& cell = core->grid_of_objects.at(x, y);
            // Cells still empty after one frame, or holding another kind, are passed over; a dot's
            // record must already lead to a live o_dots_dot.
            if (cell.o && cell.o->t == piece::dot) {
                EXPECT_TRUE(runtime.find_as<o_dots_dot>(cell.o->i));
            }
        }
    EXPECT_EQ(runtime.count<o_dots_goal_dot>() + runtime.count<o_dots_stone>(), 0);
}

TEST_F(PuzzleBoardTest, MovesAndTeleportsTakeTheirFrames) {
    o_dots_core* core = start("portal_no_exit.save");
    ASSERT_TRUE(core);
    auto* dot = runtime.create<o_dots_dot>(dots_grid_x_in_px(0), dots_grid_y_in_px(0), -5);
    dots_obj_tween_move(*dot, dot->x, dot->y + 76);
    int frames = 0;
    // The cap of 100 stops the loop if is_moving never clears; the count would then be 100 and
    // fail the comparison below.
    while (dot->is_moving && frames < 100) {
        runtime.step_frame();
        ++frames;
    }
    EXPECT_EQ(frames, 27);  // 0.434 s, noticed in the step after the tween ends
    // The distance is again 76 px, so the drop from 27 frames to 21 comes from the last argument
    // alone.
    dots_obj_tween_move(*dot, dot->x, dot->y + 76, true);
    frames = 0;
    while (dot->is_moving && frames < 100) {
        runtime.step_frame();
        ++frames;
    }
    EXPECT_EQ(frames, 21);  // 0.35 s
}

TEST_F(PuzzleBoardTest, ShuffleKeepsLockedDotsAndBoxesInPlace) {
    o_dots_core* core = start("settle_6x6.save");
    ASSERT_TRUE(core);
    ASSERT_GT(settle(), 0);
    for (int round = 0; round < 5; ++round) {
        dots_level_shuffle();
        // Each round settles before it is checked, and the next one shuffles the board this one
        // left.
        ASSERT_GT(settle(), 0);
        expect_records_in_their_cells(*core);
        const board_cell& box = core->grid_of_objects.at(5, 5);
        ASSERT_TRUE(box.o);
        EXPECT_EQ(box.o->t, piece::gravity_box);
        ASSERT_TRUE(box.o->ob);
        EXPECT_EQ(box.o->ob->t, piece::dot);
    }
}

TEST_F(PuzzleBoardTest, ASelfSwapFliesOnceAndLandsWhereItStarted) {
    o_dots_core* core = start("settle_6x6.save");
    ASSERT_TRUE(core);
    ASSERT_GT(settle(), 0);
    // Copied by value, not referenced: the swap works on this same cell, and the id from before it
    // is needed afterwards.
    const ObjectRecord before = *core->grid_of_objects.at(0, 5).o;
    auto* dot = runtime.find_as<o_dots_dot>(before.i);
    ASSERT_NE(dot, nullptr);
    const double x = dot->x;
    const double y = dot->y;
    // Both ends are (0, 5), so the piece's target is its own cell, and the record must not be lost
    // by being moved onto itself.
    dots_obj_swap(0, 5, 0, 5, 4, 1);
    runtime.run_frames(60);
    EXPECT_EQ(core->grid_of_objects.at(0, 5).o->i, before.i);
    EXPECT_NEAR(dot->x, x, 0.5);
    EXPECT_NEAR(dot->y, y, 0.5);
}

TEST_F(PuzzleBoardTest, ShufflesInABatchFlyEachPieceToTheCellTheLastOneGaveItWhenTheBatchEnds) {
    o_dots_core* core = start("settle_6x6.save");
    ASSERT_TRUE(core);
    ASSERT_GT(settle(), 0);
    // Taken once, so that dots[i] and old[i] speak of the same dot throughout.
    const std::vector<o_dots_dot*> dots = runtime.all<o_dots_dot>();
    std::vector<engine::TweenId> old;
    for (const o_dots_dot* dot : dots)
        old.push_back(dot->move_tween);
    {
        // The inner block sets the batch's lifetime. Three shuffles change the records while every
        // dot keeps its old tween id; the flights are made when the batch is destroyed at the
        // closing brace, so the checks for new tweens must stand after it.
        const SwapAnimationBatch batch;
        for (int round = 0; round < 3; ++round)
            dots_level_shuffle();
        for (size_t i = 0; i < dots.size(); ++i)
            EXPECT_EQ(dots[i]->move_tween, old[i]);  // no flight made yet
    }
    engine::Tweener& tweener = engine::Tweener::current();
    int flying = 0;
    for (size_t i = 0; i < dots.size(); ++i) {
        // A dot that is not in flight has no new tween to check, so it is skipped here; its
        // position is still compared with its cell at the end.
        if (!dots[i]->is_moving)
            continue;
        ++flying;
        EXPECT_NE(dots[i]->move_tween, old[i]);
        EXPECT_TRUE(tweener.exists(dots[i]->move_tween) && !tweener.finished(dots[i]->move_tween));
    }
    // Without this the loop above would pass even if no dot had flown.
    EXPECT_GT(flying, 0);
    runtime.run_frames(60);
    expect_records_in_their_cells(*core);
    for (const o_dots_dot* dot : dots) {
        // X, Y give the cell from the last shuffle, so a flight aimed at the cell of an earlier
        // round would land away from it.
        EXPECT_NEAR(dot->x, dots_grid_x_in_px(dot->X), 0.5);
        EXPECT_NEAR(dot->y, dots_grid_y_in_px(dot->Y), 0.5);
    }
}

TEST_F(PuzzleBoardTest, FreeCellsAreCountedOncePerTurn) {
    o_dots_core* core = start("blockers.save");
    ASSERT_TRUE(core);
    ASSERT_GT(settle(), 0);
    // Overwrites the stored count, so that the first request cannot be answered by one left from
    // earlier.
    free_cells = {-4, -4};
    const double first = dots_level_request_number_of_free_cells();
    // 12 cells: the chained dot is not free.
    EXPECT_EQ(first, 11);
    dots_grid_delete_special(&core->grid_of_objects.at(2, 2), piece::chain);
    EXPECT_EQ(dots_level_request_number_of_free_cells(), 11);  // the same turn
    // The direct count sees the removed chain at once and gives 12, while the request above still
    // answers with the 11 stored for this turn.
    EXPECT_EQ(dots_level_get_number_of_free_cells(), 12);
    // Progress on "max_turns" moves the game to the next turn, which makes the stored 11 stale:
    // the next request counts again and gives 12.
    dots_goal_add_progress("max_turns");
    EXPECT_EQ(dots_level_request_number_of_free_cells(), 12);
}

}  // namespace
}  // namespace tolvane
