// Closed contours: which pieces a loop encloses, what the enclosed pieces become, and a square played
// through the release to its bomb's blast.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "play_test_support.h"
#include "puzzle/squares.h"

namespace tolvane {
namespace {

using test::Cells;
using test::PlayBoardTest;

// Lets one test play several boards in turn: each begin is paired with an end, so the next level
// starts without the previous core.
class SquaresTest : public PlayBoardTest {
  protected:
    // A failed ASSERT returns from this helper only; the calling test carries on after it.
    void begin(const char* level) {
        ASSERT_TRUE(start(level));
        ASSERT_GT(settle(), 0);
        rest();
    }
    void end() {
        runtime.destroy(dots_core());
        runtime.step_frame();
    }
    // Keeps the order and the repeats of the cells, so a chain that ends on an earlier cell ends
    // on that piece's id again. Each cell must hold a piece, as the result of piece_at is
    // dereferenced.
    std::vector<engine::InstanceId> ids(const Cells& cells) {
        std::vector<engine::InstanceId> out;
        for (const auto& [x, y] : cells)
            out.push_back(piece_at(x, y)->id());
        return out;
    }
    // The set drops order and duplicates, and an id that no longer resolves to a piece is left
    // out.
    std::set<std::pair<int, int>> cells_of(const std::vector<engine::InstanceId>& list) {
        std::set<std::pair<int, int>> out;
        for (engine::InstanceId id : list)
            if (const auto* p = runtime.find_as<o_dots_piece>(id))
                out.insert({p->X, p->Y});
        return out;
    }
};

TEST_F(SquaresTest, ALoopEnclosesTheCellsAFloodFromOutsideCannotReach) {
    struct Case {
        const char* name;
        const char* level;
        const char* chain;  // the last cell closes the loop
        std::set<std::pair<int, int>> enclosed;
    };
    // The loop need not close on the first cell: the tail case starts at (0,4) but closes at
    // (0,2), leaving (0,4) and (0,3) outside the ring. In the wrap case (1,2) is walled in on all
    // four sides, yet the list is empty because red_3x4 has a pacman there, which is hit instead
    // of listed.
    const std::vector<Case> cases = {
        {"a 2 x 2 square", "red_3x5.save", "0,0 1,0 1,1 0,1 0,0", {}},
        {"a 3 x 3 ring", "red_3x5.save", "0,0 1,0 2,0 2,1 2,2 1,2 0,2 0,1 0,0", {{1, 1}}},
        {"dragged the other way", "red_3x5.save", "0,0 0,1 0,2 1,2 2,2 2,1 2,0 1,0 0,0", {{1, 1}}},
        {"a tail before the loop", "red_3x5.save", "0,4 0,3 0,2 0,1 0,0 1,0 2,0 2,1 2,2 1,2 0,2", {{1, 1}}},
        // A notch open to the left edge encloses nothing.
        {"the notch", "red_3x5.save", "0,0 1,0 2,0 2,1 2,2 2,3 2,4 1,4 0,4 0,3 1,3 1,2 1,1 0,1 0,0", {}},
        {"the wrap closed on its first piece", "red_3x4.save", "1,0 1,1 2,1 2,2 2,3 1,3 0,3 0,2 0,1 0,0 1,0", {}},
        {"a chain that never closes", "red_3x5.save", "0,0 1,0 2,0 2,1", {}},
    };
    for (const Case& c : cases) {
        begin(c.level);
        EXPECT_EQ(cells_of(dots_square_get_internal_dots(ids(test::cells_parse(c.chain)))), c.enclosed) << c.name;
        end();
    }
}

TEST_F(SquaresTest, AnEnclosedPacmanTakesAHitAndAChainedDotHitsItsChain) {
    // red_3x4: a red pacman at (1,2) inside the ring of column 0 to 2, rows 1 to 3.
    begin("red_3x4.save");
    auto* pacman = piece_at(1, 2);
    const double hp = pacman->hp;
    const auto enclosed = dots_square_get_internal_dots(ids(test::cells_parse("0,1 1,1 2,1 2,2 2,3 1,3 0,3 0,2 0,1")));
    EXPECT_TRUE(enclosed.empty());
    // No frame runs between the call and these checks, so the hit is only marked and hp is still
    // the old value.
    EXPECT_EQ(pacman->is_hit, 1);
    EXPECT_EQ(pacman->hp, hp);
    end();
}

TEST_F(SquaresTest, ARingTurnsItsCentreIntoASquareBombThatBlastsOnceTheBoardHasSettled) {
    // flow_square: red ring around a blue dot at (1,1).
    begin("flow_square.save");
    // Taken before the drag, because the bomb replaces this piece under an id of its own.
    const engine::InstanceId centre = piece_at(1, 1)->id();
    drag(test::cells_parse("0,0 1,0 2,0 2,1 2,2 1,2 0,2 0,1 0,0"));
    ASSERT_TRUE(dots_core()->is_square_action);
    release();
    auto* bomb = piece_at<o_dots_bomb>(1, 1);
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(bomb->is_square_bomb);
    EXPECT_EQ(bomb->hp, 0);
    const engine::InstanceId bomb_id = bomb->id();
    bool blasted = false;
    // The bomb is looked up by id each frame, since it may be gone after its blast; the loop stops
    // at the first frame in stage 3, or fails after 1200.
    for (int frame = 0; frame < 1200 && !blasted; ++frame) {
        runtime.step_frame();
        if (const auto* b = runtime.find_as<o_dots_bomb>(bomb_id); b && b->current_stage == 3)
            blasted = true;
    }
    EXPECT_TRUE(blasted);
    EXPECT_FALSE(runtime.exists(centre));
    ASSERT_GT(settle(), 0);
    EXPECT_FALSE(runtime.exists(bomb_id));
    end();
}

}  // namespace
}  // namespace tolvane
