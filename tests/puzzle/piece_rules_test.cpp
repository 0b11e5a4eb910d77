// The standing pieces' own rules on one board: locks and the keys that open them, gates toggling by
// group, links going off by group, the twin block's halves, the turn block's turns, chains, iceblocks,
// and which quiet deaths crack the ice.
#include <gtest/gtest.h>

#include <string>

#include "play_test_support.h"
#include "puzzle/pieces/fire.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/level_prepare.h"
#include "puzzle/pieces.h"

namespace tolvane {
namespace {

using test::PlayBoardTest;

// rules_5x5.save, settled:
//   l l l g b      l links of one group
//   g b r b g
//   G b G b O      G closed gates of group 3, O an open one
//   b g b r L      L locks over dots
//   I W C T L      I red dot on ice of 3, W red/green twin block, C blue dot under a chain of 2, T turns 3
class PieceRulesTest : public PlayBoardTest {
  protected:
    void SetUp() override {
        PlayBoardTest::SetUp();
        ASSERT_TRUE(start("rules_5x5.save"));
        ASSERT_GT(settle(), 0);
        rest();
    }
    o_dots_core& core() { return *dots_core(); }
    board_cell& cell(int x, int y) { return core().grid_of_objects.at(x, y); }
    template <class T>
    T* overlay_at(int x, int y, int type) {
        const SpecialRecord* s = dots_grid_find_special_by_type(&cell(x, y), type);
        return s ? runtime.find_as<T>(s->i) : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.step_frame();
    }
    // Runs the stages from the hit stage until the board is idle again.
    void run_stages() {
        runtime.step_frame();  // the pieces take their pending hits
        core().current_gameflow_stage = gameflow::hit;
        ASSERT_GT(settle(), 0);
    }
};

TEST_F(PieceRulesTest, AKeyOpensOnlyALockStillClosedAndAnOpenedLockFreesItsCell) {
    auto* upper = overlay_at<o_dots_lock>(4, 3, piece::lock);
    auto* lower = overlay_at<o_dots_lock>(4, 4, piece::lock);
    ASSERT_TRUE(upper && lower);
    const auto key_dies = [&] {
        o_dots_key* key = dots_key_create(1, 1, "r");
        key->hp = 0;
        runtime.perform_user_event(key->id(), 0);
        runtime.destroy(key);
    };
    // The upper lock is opening (0 hit points, no hit pending): the key's hit goes to the lower one.
    upper->hp = 0;
    for (int i = 0; i < 8; ++i) {
        lower->is_hit = 0;
        key_dies();
        EXPECT_EQ(upper->is_hit, 0);
        EXPECT_EQ(lower->is_hit, 1);
    }
    // With the lower one pending as well, a key opens nothing.
    key_dies();
    EXPECT_EQ(upper->is_hit, 0);

    // The pending hit takes the lock to 0 at its step; the stages open both, count them and free the cells.
    upper->hp = 1;
    dots_obj_hit(upper, 1);
    runtime.step_frame();
    EXPECT_EQ(upper->hp, 0);
    EXPECT_EQ(lower->hp, 0);
    const engine::InstanceId under = piece_at(4, 3)->id();
    run_stages();
    EXPECT_FALSE(dots_grid_find_special_by_type(&cell(4, 3), piece::lock));
    EXPECT_FALSE(dots_grid_find_special_by_type(&cell(4, 4), piece::lock));
    EXPECT_EQ(runtime.count<o_dots_lock>(), 0);
    EXPECT_EQ(dots_goal_get_progress("30"), 2);
    frames(2);
    EXPECT_TRUE(runtime.find_as<o_dots_piece>(under)->is_active);
}

TEST_F(PieceRulesTest, AHitOnAClosedGateTogglesItsWholeGroupOnce) {
    auto* left = overlay_at<o_dots_gate>(0, 2, piece::gate);
    auto* middle = overlay_at<o_dots_gate>(2, 2, piece::gate);
    auto* right = overlay_at<o_dots_gate>(4, 2, piece::gate);
    ASSERT_TRUE(left && middle && right);
    ASSERT_FALSE(piece_at(0, 2)->is_active);
    // Both closed ones are hit in one step: the group toggles once.
    dots_obj_hit(left, 1);
    dots_obj_hit(middle, 1);
    runtime.step_frame();
    EXPECT_TRUE(left->is_open);
    EXPECT_TRUE(middle->is_open);
    EXPECT_FALSE(right->is_open);
    EXPECT_EQ(left->is_hit + middle->is_hit, 0);
    // The opened ones play "OPEN", the one that shut "CLOSE"; each back to "IDLE" at its end.
    EXPECT_EQ(left->animation.current_animation, "OPEN");
    EXPECT_EQ(right->animation.current_animation, "CLOSE");
    frames(15);
    EXPECT_EQ(left->animation.current_animation, "IDLE");
    EXPECT_EQ(right->animation.current_animation, "IDLE");
    runtime.step_frame();
    EXPECT_TRUE(piece_at(0, 2)->is_active);
    EXPECT_FALSE(piece_at(4, 2)->is_active);
    // A hit on an open gate does nothing and is cleared.
    dots_obj_hit(left, 1);
    runtime.step_frame();
    EXPECT_TRUE(left->is_open);
    EXPECT_EQ(left->is_hit, 0);
    // The closed one toggles the group back.
    dots_obj_hit(right, 1);
    runtime.step_frame();
    EXPECT_FALSE(left->is_open);
    EXPECT_TRUE(right->is_open);
    // Toggled again while those play: "CLOSE" cuts in at once, "OPEN" waits for the running "CLOSE".
    runtime.step_frame();
    dots_obj_hit(left, 1);
    runtime.step_frame();
    EXPECT_TRUE(left->is_open);
    EXPECT_EQ(left->animation.current_animation, "CLOSE");
    EXPECT_EQ(left->animation.next_animation, "OPEN");
    EXPECT_EQ(right->animation.current_animation, "CLOSE");
    EXPECT_EQ(right->animation.next_animation, "IDLE");
    frames(15);
    EXPECT_EQ(left->animation.current_animation, "OPEN");
}

TEST_F(PieceRulesTest, LinksKeepTheirHitPointsAndTheirGroupGoesOffWhenAllAreCharged) {
    auto* a = piece_at<o_dots_link>(0, 0);
    auto* b = piece_at<o_dots_link>(1, 0);
    auto* c = piece_at<o_dots_link>(2, 0);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->hp, 9999);
    // Charges 2, 2 and 3: two were hit the turn before, the third again now.
    for (o_dots_link* link : {a, b})
        dots_obj_hit(link, 1);
    runtime.step_frame();
    runtime.perform_user_event(a->id(), 0);  // no death check
    EXPECT_FALSE(a->is_destroyed);
    EXPECT_EQ(a->progress, 3);
    dots_next_turn(core());
    EXPECT_EQ(a->progress, 3);  // hit in the turn: kept
    EXPECT_EQ(c->progress, 0);
    dots_next_turn(core());
    EXPECT_EQ(a->progress, 2);
    dots_obj_hit(c, 1);
    runtime.step_frame();
    dots_obj_hit(c, 1);  // hit again while charged: back to 3, not gone
    runtime.step_frame();
    EXPECT_EQ(c->progress, 3);
    const size_t groups = core().list_of_links_groups.size();
    dots_next_turn(core());
    EXPECT_EQ(dots_goal_get_progress("8"), 1);
    EXPECT_EQ(core().list_of_links_groups.size(), groups - 1);
    for (o_dots_link* link : {a, b, c})
        EXPECT_TRUE(link->is_sync_started && link->is_destroyed);
    // They charge up together, rest, shrink and leave; the cells fill.
    const engine::InstanceId ids[] = {a->id(), b->id(), c->id()};
    core().current_gameflow_stage = gameflow::falling;
    ASSERT_GT(settle(), 0);
    for (engine::InstanceId id : ids)
        EXPECT_FALSE(runtime.exists(id));
    for (int x = 0; x < 3; ++x)
        EXPECT_TRUE(cell(x, 0).o && cell(x, 0).o->t == piece::dot) << x;
}

TEST_F(PieceRulesTest, ALinkGroupWithOneLinkUnchargedStays) {
    auto* a = piece_at<o_dots_link>(0, 0);
    auto* b = piece_at<o_dots_link>(1, 0);
    dots_obj_hit(a, 1);
    dots_obj_hit(b, 1);
    runtime.step_frame();
    for (int turn = 0; turn < 4; ++turn)
        dots_next_turn(core());
    EXPECT_EQ(a->progress, 0);  // 3, 3, 2, 1, then 0
    EXPECT_EQ(dots_goal_get_progress("8"), 0);
    EXPECT_FALSE(a->is_destroyed);
}

TEST_F(PieceRulesTest, TheTwinBlocksHalvesBreakBySideAndColour) {
    struct Case {
        int damage;
        const char* colour;
        double hp_1, hp_2;
    };
    // The first half (red) faces below and left, the second (green) above and right.
    const Case cases[] = {
        {damage_from_below, "r", 0, 1}, {damage_from_left, "r", 0, 1},  {damage_from_above, "r", 1, 1},
        {damage_from_right, "r", 1, 1}, {damage_from_above, "g", 1, 0}, {damage_from_right, "g", 1, 0},
        {damage_from_below, "g", 1, 1}, {damage_chain_cell, "b", 0, 0},
    };
    for (const Case& c : cases) {
        o_dots_twin_block* twin = dots_twin_block_create(1, 1, "r", "g");
        twin->chain_hit(c.damage, c.colour);
        EXPECT_EQ(twin->hp_1, c.hp_1) << c.damage << c.colour;
        EXPECT_EQ(twin->hp_2, c.hp_2) << c.damage << c.colour;
        runtime.destroy(twin);
    }
    // Broken halves stay broken; the second break takes it away with its record.
    auto* twin = piece_at<o_dots_twin_block>(1, 4);
    ASSERT_TRUE(twin);
    twin->chain_hit(damage_from_left, "r");
    frames(20);
    EXPECT_TRUE(runtime.exists(twin->id()));
    twin->chain_hit(damage_from_right, "g");
    const engine::InstanceId id = twin->id();
    frames(20);
    EXPECT_FALSE(runtime.exists(id));
    EXPECT_FALSE(cell(1, 4).o && cell(1, 4).o->t == piece::twin_block);

    // A blast breaks both halves at once.
    o_dots_twin_block* blasted = dots_twin_block_create(3, 1, "b", "b");
    blasted->is_blowing_up_from_bomb = 1;
    runtime.step_frame();
    EXPECT_EQ(blasted->hp_1 + blasted->hp_2, 0);
    EXPECT_TRUE(blasted->is_destroyed);
}

TEST_F(PieceRulesTest, ATurnBlockGivesItsTurnsAndLeavesOnceItsAnimationIsOver) {
    auto* block = piece_at<o_dots_turn_block>(3, 4);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->turn, 3);
    const double limit = dots_max_turns();
    const engine::InstanceId id = block->id();
    dots_obj_hit(block, 1);
    runtime.step_frame();
    core().current_gameflow_stage = gameflow::hit;
    bool played = false;
    for (int frame = 0; frame < 120 && runtime.exists(id); ++frame) {
        runtime.step_frame();
        if (runtime.exists(id) && block->animation.current_animation == "DESTROY") {
            played = true;
            // Hidden only once "DESTROY" is complete.
            EXPECT_TRUE(block->visible || animation_is_complete(block->animation, "DESTROY"));
        }
    }
    EXPECT_TRUE(played);
    ASSERT_GT(settle(), 0);
    EXPECT_EQ(dots_max_turns(), limit + 3);
    EXPECT_EQ(core().remain_turns, dots_remain_turns());
    EXPECT_FALSE(runtime.exists(id));
    EXPECT_TRUE(cell(3, 4).o && cell(3, 4).o->t == piece::dot);
}

TEST_F(PieceRulesTest, AChainTakesOneHitAStepAndFreesItsDotPastPartOfItsFade) {
    auto* chain = overlay_at<o_dots_chain>(2, 4, piece::chain);
    ASSERT_TRUE(chain);
    const engine::InstanceId dot = piece_at(2, 4)->id();
    // A chain through the dot and a square's hit in one step: one hit point.
    dots_obj_hit(dot, 1);
    dots_obj_hit(dot, 5);
    runtime.step_frame();
    EXPECT_EQ(chain->hp, 1);
    frames(15);
    EXPECT_EQ(chain->image_yscale, 0);  // the crossing chain faded
    dots_obj_hit(dot, 1);
    const engine::InstanceId id = chain->id();
    run_stages();
    EXPECT_FALSE(runtime.exists(id));
    EXPECT_FALSE(dots_grid_find_special_by_type(&cell(2, 4), piece::chain));
    EXPECT_TRUE(runtime.exists(dot));
}

TEST_F(PieceRulesTest, AFireUnderAClosedGateSpreadsOnlyOnceTheGateOpens) {
    runtime.destroy(piece_at(0, 2));
    ObjectRecord fire(piece::fire);
    fire.i = dots_fire_create(0, 2)->id();
    cell(0, 2).o = std::move(fire);
    EXPECT_FALSE(dots_fire_generate_new_fire(piece::fire));
    dots_obj_hit(overlay_at<o_dots_gate>(0, 2, piece::gate), 1);
    runtime.step_frame();
    EXPECT_TRUE(dots_fire_generate_new_fire(piece::fire));
}

// Which deaths of the dot on the ice crack it: counted or not, the death check cracks; a burnt dot
// never reaches it.
TEST_F(PieceRulesTest, DeathsCrackTheIceUnlessTheDotWasBurnt) {
    struct Case {
        const char* cause;
        double ice_left;
        double red_counted;
    };
    const Case cases[] = {{"chain", 2, 1}, {"eaten", 2, 0}, {"burnt", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        runtime.destroy(&core());
        runtime.step_frame();
        ASSERT_TRUE(start("rules_5x5.save"));
        ASSERT_GT(settle(), 0);
        rest();
        auto* dot = piece_at<o_dots_dot>(0, 4);
        ASSERT_TRUE(dot);
        const std::string cause = c.cause;
        if (cause == "burnt") {
            runtime.destroy(piece_at(0, 3));
            ObjectRecord fire(piece::fire);
            fire.i = dots_fire_create(0, 3)->id();
            cell(0, 3).o = std::move(fire);
            // The fire's left and top neighbours are off the board or taken by the gate: it burns below.
            ASSERT_TRUE(dots_fire_generate_new_fire(piece::fire));
            ASSERT_EQ(cell(0, 4).o->t, piece::fire);
        } else {
            dot->is_destroy_event = cause == "chain";
            dots_obj_hit(dot, 1);
        }
        run_stages();
        EXPECT_EQ(dots_grid_find_special_by_type(&cell(0, 4), piece::ice_block)->h_or(0), c.ice_left);
        EXPECT_EQ(dots_goal_get_progress("r"), c.red_counted);
    }
}

TEST_F(PieceRulesTest, AnIceblockAtZeroNarrowsAwayCountingOnce) {
    auto* ice = overlay_at<o_dots_iceblock>(0, 4, piece::ice_block);
    ASSERT_TRUE(ice);
    for (int death = 0; death < 4; ++death)  // one more than it has: it stays at 0
        dots_iceblock_destroy(*piece_at(0, 4));
    EXPECT_EQ(ice->hp, 0);
    runtime.step_frame();
    EXPECT_TRUE(dots_grid_find_special_by_type(&cell(0, 4), piece::ice_block));  // still narrowing
    EXPECT_EQ(dots_goal_get_progress("4"), 1);
    const engine::InstanceId id = ice->id();
    frames(14);
    EXPECT_FALSE(runtime.exists(id));
    EXPECT_FALSE(dots_grid_find_special_by_type(&cell(0, 4), piece::ice_block));
    EXPECT_EQ(dots_goal_get_progress("4"), 1);
}

}  // namespace
}  // namespace tolvane
