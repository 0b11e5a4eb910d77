#include <gtest/gtest.h>

#include "play_test_support.h"
#include "puzzle/pieces/bombs.h"
#include "puzzle/effects.h"
#include "puzzle/pieces/fire.h"
#include "puzzle/pieces.h"
#include "puzzle/hits.h"
#include "puzzle/level_prepare.h"
#include "puzzle/pieces/pacman.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {
namespace {

using test::PlayBoardTest;

// The board of the special pieces, settled (the dots of the pass-through columns fall past them):
//   r r r g b
//   b F g b g      F fire
//   g b C g b      C red charge bomb of 3
//   b K g b g      K flask marking 2, refilling
//   r r B b r      B bin, one letter a hit
class SpecialPiecesTest : public PlayBoardTest {
  protected:
    void SetUp() override {
        PlayBoardTest::SetUp();
        ASSERT_TRUE(start("pieces_5x5.save"));
        ASSERT_GT(settle(), 0);
        rest();
    }
    o_dots_core& core() { return *dots_core(); }
    int type_at(int x, int y) {
        const board_cell& cell = core().grid_of_objects.at(x, y);
        return cell.o ? cell.o->t : 0;
    }
};

TEST_F(SpecialPiecesTest, FireBurnsItsLeftDotQuietlyAndSkipsATurnAfterOneWasDestroyed) {
    const engine::InstanceId left = piece_at(0, 1)->id();
    ASSERT_EQ(type_at(2, 1), piece::dot);
    EXPECT_TRUE(dots_fire_generate_new_fire(piece::fire));
    EXPECT_EQ(type_at(0, 1), piece::fire);
    EXPECT_EQ(type_at(2, 1), piece::dot);
    const auto* burned = runtime.find_as<o_dots_piece>(left);
    ASSERT_TRUE(burned);
    EXPECT_EQ(burned->hp, 0);
    EXPECT_FALSE(burned->is_destroy_event);
    EXPECT_EQ(runtime.count<o_dots_fire_2>(), 2);

    // A fire destroyed this turn: the next advance spreads none and clears the mark.
    core().is_fired_dot_was_destroyed = true;
    dots_next_turn(core());
    EXPECT_EQ(runtime.count<o_dots_fire_2>(), 2);
    EXPECT_FALSE(core().is_fired_dot_was_destroyed);
}

TEST_F(SpecialPiecesTest, TheChargeBombTakesPartlyChargedFirstAndItsGoalCountsOnce) {
    auto* bomb = runtime.first<o_dots_charge_bomb>();
    ASSERT_TRUE(bomb);
    EXPECT_EQ(dots_charge_bomb_find_bomb("r"), bomb);
    EXPECT_EQ(dots_charge_bomb_find_bomb("b"), nullptr);
    dots_charge_bomb_charge("r");
    dots_charge_bomb_charge("r");
    EXPECT_EQ(bomb->hp, 1);
    // The top red line charges it full: the blast takes its row and column.
    const engine::InstanceId row_piece = piece_at(0, 2)->id();
    const engine::InstanceId column_piece = piece_at(2, 3)->id();
    const engine::InstanceId bin = piece_at(2, 4)->id();  // no blast class
    const engine::InstanceId spared = piece_at(4, 4)->id();
    EXPECT_EQ(play({{0, 0}, {1, 0}, {2, 0}}), 3u);
    EXPECT_FALSE(runtime.first<o_dots_charge_bomb>());
    EXPECT_EQ(dots_goal_get_progress("19"), 1);
    EXPECT_FALSE(runtime.exists(row_piece));
    EXPECT_FALSE(runtime.exists(column_piece));
    EXPECT_TRUE(runtime.exists(bin));
    EXPECT_TRUE(runtime.exists(spared));
    EXPECT_FALSE(runtime.exists_kind<o_effect_blowing_up>());
    EXPECT_EQ(core().current_gameflow_stage, gameflow::idle);
}

TEST_F(SpecialPiecesTest, AFilledFlaskMarksItsNumberOfDotsAndRefills) {
    auto* flask = runtime.first<o_dots_flask>();
    ASSERT_TRUE(flask);
    for (int hit = 0; hit < 3; ++hit) {
        dots_obj_hit(flask, 1);
        runtime.step_frame();
        runtime.perform_user_event(flask->id(), 0);
    }
    int marked = 0;
    for (const o_dots_dot* dot : runtime.all<o_dots_dot>())
        marked += dot->is_flask_effect;
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(flask->hp, 3);
    EXPECT_FALSE(flask->is_destroyed);
}

TEST_F(SpecialPiecesTest, AHitBinDropsItsLettersOldestFirstAndGoesWhenEmpty) {
    auto* bin = runtime.first<o_dots_bin>();
    ASSERT_TRUE(bin);
    ASSERT_EQ(bin->list_of_letters.size(), 2u);
    const engine::InstanceId oldest = bin->list_of_letters.front();
    dots_obj_hit(bin, 1);
    runtime.step_frame();
    EXPECT_EQ(dots_goal_get_progress("28"), 1);
    EXPECT_EQ(bin->list_of_letters.size(), 1u);
    EXPECT_TRUE(runtime.find_as<o_dots_bin_letter>(oldest)->is_dropped);
    const engine::InstanceId id = bin->id();
    dots_obj_hit(bin, 1);
    for (int frame = 0; frame < 40; ++frame)
        runtime.step_frame();
    EXPECT_EQ(dots_goal_get_progress("28"), 2);
    EXPECT_FALSE(runtime.exists(id));
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

TEST_F(SpecialPiecesTest, AFireFromThisTurnRestsAndABlackFireHitBecomesAStone) {
    auto* fire = runtime.first<o_dots_fire_2>();
    ASSERT_TRUE(fire);
    fire->is_inactive = true;
    EXPECT_FALSE(dots_fire_generate_new_fire(piece::fire));
    EXPECT_FALSE(fire->is_inactive);
    EXPECT_TRUE(dots_fire_generate_new_fire(piece::fire));

    // A black fire put in (4, 0) by hand: a hit leaves a stone of one hit point there.
    board_cell& cell = core().grid_of_objects.at(4, 0);
    if (auto* dot = piece_at(4, 0))
        runtime.destroy(dot);
    ObjectRecord record(piece::black_fire);
    o_dots_black_fire* black = dots_black_fire_create(4, 0);
    record.i = black->id();
    dots_grid_set_object(&cell, std::move(record));
    EXPECT_TRUE(dots_obj_hit(black, 1));
    runtime.step_frame();
    ASSERT_TRUE(cell.o);
    EXPECT_EQ(cell.o->t, piece::stone);
    EXPECT_EQ(cell.o->h_or(0), 1);
    EXPECT_TRUE(core().is_black_fire_was_destroyed);

    // A blast is one hit as well: it leaves a stone of one hit point.
    board_cell& other = core().grid_of_objects.at(3, 0);
    if (auto* dot = piece_at(3, 0))
        runtime.destroy(dot);
    ObjectRecord second(piece::black_fire);
    o_dots_black_fire* blasted = dots_black_fire_create(3, 0);
    second.i = blasted->id();
    dots_grid_set_object(&other, std::move(second));
    blasted->is_blowing_up_from_bomb = 2;
    runtime.step_frame();
    ASSERT_TRUE(other.o);
    EXPECT_EQ(other.o->t, piece::stone);
    EXPECT_EQ(other.o->h_or(0), 1);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// With spawners, the fire nearest the first spawner spreads first, and fires at equal distances keep
// their instance order (the board's fire in (1, 1) before a second one put in (3, 1)). The spawner is a
// black-fire one: first among the spawners, but no source of fire.
class FireSpawnerTest : public SpecialPiecesTest {
  protected:
    // The cell that caught fire, with the spawner in `spawner`.
    void expect_burned(std::pair<int, int> spawner, std::pair<int, int> burned) {
        board_cell& second = core().grid_of_objects.at(3, 1);
        if (auto* dot = piece_at(3, 1))
            runtime.destroy(dot);
        ObjectRecord record(piece::fire);
        record.i = dots_fire_create(3, 1)->id();
        dots_grid_set_object(&second, std::move(record));
        dots_fire_spawner_create(spawner.first, spawner.second, piece::black_fire);
        const engine::InstanceId before = piece_at(burned.first, burned.second)->id();
        EXPECT_TRUE(dots_fire_generate_new_fire(piece::fire));
        EXPECT_EQ(type_at(burned.first, burned.second), piece::fire);
        EXPECT_EQ(runtime.find_as<o_dots_piece>(before)->hp, 0);
    }
};

TEST_F(FireSpawnerTest, EqualDistancesKeepInstanceOrder) {
    expect_burned({2, 3}, {0, 1});
}

TEST_F(FireSpawnerTest, TheNearerFireGoesFirst) {
    expect_burned({3, 3}, {2, 1});
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// Fire, black fire and the gravity box fall: each stands over a hole made below it, and the falling
// stage takes it down, the box with the piece it holds.
TEST_F(SpecialPiecesTest, FireBlackFireAndABoxWithItsPieceFallIntoAHole) {
    const auto hole = [&](int x, int y) {
        board_cell& c = core().grid_of_objects.at(x, y);
        runtime.destroy(piece_at(x, y));
        c.o.reset();
    };
    const auto put = [&](int x, int y, int type, o_dots_piece* made) {
        board_cell& c = core().grid_of_objects.at(x, y);
        ObjectRecord record(type);
        record.i = made->id();
        c.o = std::move(record);
    };
    // Fire at (1, 1) already; black fire at (3, 0); a box holding a red dot at (4, 0).
    hole(1, 2);
    hole(3, 0);
    put(3, 0, piece::black_fire, dots_black_fire_create(3, 0));
    hole(3, 1);
    hole(4, 0);
    ObjectRecord box_record(piece::gravity_box);
    box_record.h = 1;
    box_record.ob = std::make_unique<ObjectRecord>(piece::dot);
    box_record.ob->c = "r";
    o_dots_gravity_box* box = dots_gravity_box_create(4, 0, 1, *box_record.ob);
    box_record.i = box->id();
    core().grid_of_objects.at(4, 0).o = std::move(box_record);
    auto* held = runtime.find_as<o_dots_dot>(box->inner_piece);
    ASSERT_TRUE(held);
    hole(4, 1);
    runtime.step_frame();
    EXPECT_TRUE(box->is_active);
    EXPECT_FALSE(held->is_active);

    core().current_gameflow_stage = gameflow::falling;
    ASSERT_GT(settle(), 0);
    rest();
    runtime.step_frame();
    EXPECT_EQ(type_at(1, 2), piece::fire);
    EXPECT_EQ(type_at(3, 1), piece::black_fire);
    EXPECT_EQ(type_at(4, 1), piece::gravity_box);
    EXPECT_EQ(box->Y, 1);
    EXPECT_EQ(held->Y, 1);
    EXPECT_EQ(held->y, box->y);
    EXPECT_FALSE(held->is_active);
}

}  // namespace
}  // namespace tolvane
