/*
 * Checks the refill's arithmetic on plain numbers, then the refill, the level preparation and the
 * pieces' appearance on a live board. The refill tests let the bench board settle, empty some
 * cells by hand, set the global maps for a kind and call dots_obj_spawn_objects directly, so no
 * chain has to be played. The tests after them load small fixtures, some altered before the board
 * is made, and read what the preparation left on bins, links and columns. The last test advances
 * the tweener alone and measures how each new piece appears.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "puzzle/level_prepare.h"
#include "puzzle/movement.h"
#include "puzzle/pieces.h"
#include "puzzle/refill.h"
#include "puzzle_test_support.h"

namespace tolvane {
namespace {

using test::PuzzleBoardTest;

// Pieces come in whole numbers, so the part of a share below one is carried to the next refill and
// not lost. The function takes and returns the carry, which lets this test run without a board.
TEST(Refill, ThePileShareCarriesItsFraction) {
    struct Case {
        double carry, pile, percent;
        int deviation;
        int pieces;
        double carry_after;
    };
    // The sum is carry + pile * (percent + deviation) / 100; its whole part is placed and the rest
    // carried. In the last row 10 * 25 / 100 = 2.5 gives two pieces and 0.5.
    const Case cases[] = {
        {0, 4, 25, 0, 1, 0},      // one piece, no carry
        {0, 4, 25, -5, 0, 0.8},   // none, 0.8 carried
        {0.8, 4, 25, 0, 1, 0.8},  // 1.8: one piece, 0.8 carried
        {0, 10, 3, -5, 0, 0},     // 3 % less 5 counts as 0, never negative
        {0, 10, 20, 5, 2, 0.5},
    };
    for (const Case& c : cases) {
        const RefillShare share = dots_refill_share(c.carry, c.pile, c.percent, c.deviation);
        EXPECT_EQ(share.pieces, c.pieces) << c.carry << " " << c.percent << " " << c.deviation;
        EXPECT_NEAR(share.carry, c.carry_after, 1e-9);
    }
    // The counts fit one repetition for each fifteen begun: 15 gives 1, 16 gives 2, and 40 is two
    // full fifteens and a part, so 3.
    EXPECT_EQ(dots_refill_repetitions(15), 1);
    EXPECT_EQ(dots_refill_repetitions(16), 2);
    EXPECT_EQ(dots_refill_repetitions(23), 2);
    EXPECT_EQ(dots_refill_repetitions(40), 3);
    EXPECT_EQ(dots_refill_repetitions(1), 1);
}

// The global maps are keyed by the kind's number as text. In the tests below "14" brings stones,
// "31" keys and "9" goal dots. A kind needs its enable flag, its pile and its percentage in
// additional_map.
class RefillTest : public PuzzleBoardTest {
  protected:
    // The bench board settled, then the given cells emptied (their pieces gone) and handed to the refill.
    o_dots_core* board() {
        o_dots_core* core = start("bench_9x9.save");
        // settle() returns -1 when the board does not come to rest within its limit, so a positive
        // number means the idle stage was reached.
        EXPECT_GT(settle(), 0);
        return core;
    }
    // Returns the places column by column, including cells that were empty already. With rows at 0
    // it touches nothing and returns an empty list.
    CellPlaces empty_top_rows(o_dots_core& core, int rows) {
        CellPlaces places;
        for (int x = 0; x < core.level_width; ++x)
            for (int y = 0; y < rows; ++y) {
                board_cell& cell = core.grid_of_objects.at(x, y);
                if (cell.o)
                    runtime.destroy(cell.o->i);
                // The record has to go along with its instance. If it stayed, the cell would name
                // a piece that no longer exists and would not count as a hole.
                cell.o.reset();
                places.emplace_back(x, y);
            }
        return places;
    }
    void expect_filled(o_dots_core& core, const CellPlaces& places) {
        for (const auto& [x, y] : places) {
            const board_cell& cell = core.grid_of_objects.at(x, y);
            // The assertion guards the dereference below. It leaves only this helper, at the first
            // empty cell, and the calling test goes on.
            ASSERT_TRUE(cell.o) << x << "," << y;
            EXPECT_TRUE(runtime.find(cell.o->i)) << x << "," << y;
        }
    }
};

TEST_F(RefillTest, AFirstTurnRefillIsAllDots) {
    o_dots_core* core = board();
    // These settings would owe all five stones of the pile. The core's first-turn flag is still
    // set, because no chain was played, and that alone must keep them away.
    enable_map["14"] = true;
    pile_map["14"] = 5;
    (*additional_map)["14"] = 100;
    const CellPlaces places = empty_top_rows(*core, 2);
    dots_obj_spawn_objects(places);
    expect_filled(*core, places);
    EXPECT_EQ(runtime.count<o_dots_stone>(), 0);
}

TEST_F(RefillTest, PileKindsComeAfterTheFirstChainAndStopAtThePile) {
    o_dots_core* core = board();
    // The flag is cleared by hand, standing in for the first chain of a real game.
    core->is_first_turn = false;
    enable_map["14"] = true;
    pile_map["14"] = 3;
    (*additional_map)["14"] = 100;  // 3 or more a repetition, whatever the deviation
    const CellPlaces places = empty_top_rows(*core, 2);
    dots_obj_spawn_objects(places);
    expect_filled(*core, places);
    // Eighteen cells are refilled, yet the pile of 3 caps the stones; dots take the other fifteen
    // places.
    EXPECT_EQ(runtime.count<o_dots_stone>(), 3);
    // At its pile the kind places nothing and keeps its carry.
    const double carry = pile_frac_map["14"];
    CellPlaces again;
    for (int x = 0; x < core->level_width; ++x) {
        board_cell& cell = core->grid_of_objects.at(x, 0);
        // Only dots are removed. Taking out a stone would bring the count below the pile, and the
        // refill would rightly place another.
        if (!cell.o || cell.o->t != piece::dot)
            continue;
        runtime.destroy(cell.o->i);
        cell.o.reset();
        again.emplace_back(x, 0);
    }
    dots_obj_spawn_objects(again);
    expect_filled(*core, again);
    // Compared exactly, because the carry must be left alone and not worked out again to nearly
    // the same value.
    EXPECT_EQ(pile_frac_map["14"], carry);
}

TEST_F(RefillTest, KeysStopOnceEveryLockIsDestroyed) {
    o_dots_core* core = board();
    core->is_first_turn = false;
    enable_map["31"] = true;
    pile_map["31"] = 4;
    (*additional_map)["31"] = 100;
    // The lock is created straight in the runtime and never enters the grid, so no cell of the
    // refill is affected. It stays in existence while marked as destroyed, which shows that the
    // flag counts and not the mere presence of a lock.
    auto* lock = runtime.create<o_dots_lock>(0, 0, 0);
    lock->is_destroyed = true;
    CellPlaces places = empty_top_rows(*core, 1);
    dots_obj_spawn_objects(places);
    expect_filled(*core, places);
    EXPECT_EQ(runtime.count<o_dots_key>(), 0);
    lock->is_destroyed = false;
    // The first refill filled the row, so it is emptied again. With the lock whole, the same
    // settings must now give keys.
    places = empty_top_rows(*core, 1);
    dots_obj_spawn_objects(places);
    EXPECT_GT(runtime.count<o_dots_key>(), 0);
}

TEST_F(RefillTest, AKindWithoutPlacesLeftAddsItsWholeCountForEachPieceOwed) {
    o_dots_core* core = board();
    core->is_first_turn = false;
    enable_map["9"] = true;
    pile_map["9"] = 9;
    (*additional_map)["9"] = 100;  // 9 pieces owed, a single place
    // The share is 2 * 120 / 100 = 2.4, and a deviation of up to 5 either way moves it between 2.3
    // and 2.5. Two stones are owed each time and 0.3 to 0.5 is carried.
    enable_map["14"] = true;
    pile_map["14"] = 2;
    (*additional_map)["14"] = 120;  // k from 2.3 to 2.5: q = 2 whatever the deviation
    // Zero rows give an empty list, to which the one hole at 4, 0 is added. The settled board must
    // have a piece there, since its record is read unchecked.
    CellPlaces places = empty_top_rows(*core, 0);
    board_cell& cell = core->grid_of_objects.at(4, 0);
    runtime.destroy(cell.o->i);
    cell.o.reset();
    places.emplace_back(4, 0);
    dots_obj_spawn_objects(places);
    // The goal dot took the place; the stones found none: 2 added twice to the fraction.
    EXPECT_EQ(runtime.count<o_dots_goal_dot>(), 1);
    // The carry starts at 0.3 to 0.5, and each of the two stones without a place adds the whole
    // count of 2: 0.3 + 2 + 2 = 4.3 at the least, 4.5 at the most.
    EXPECT_GE(pile_frac_map["14"], 4.3 - 1e-9);
    EXPECT_LE(pile_frac_map["14"], 4.5 + 1e-9);
}

TEST_F(PuzzleBoardTest, BinsShareTheirLettersAndLinksGroupByTheirSides) {
    o_dots_core* core = start("links_bins.save");
    ASSERT_TRUE(core);
    int letters = 0;
    int most = 0;
    for (const o_dots_bin* bin : runtime.all<o_dots_bin>()) {
        letters += static_cast<int>(bin->list_of_letters.size());
        most = std::max(most, static_cast<int>(bin->list_of_letters.size()));
    }
    // An even split of seven letters over three bins is 3, 2 and 2. The checks hold the total and
    // the largest share.
    EXPECT_EQ(letters, 7);
    EXPECT_EQ(most, 3);
    // An L of three, a 2 × 2 block touching it only at a corner, and a lone link.
    ASSERT_EQ(core->list_of_links_groups.size(), 3u);
    // Links join by their sides only. If corners joined them, the L and the block would form one
    // group of seven. The order of the groups is checked too.
    EXPECT_EQ(core->list_of_links_groups[0].size(), 3u);
    EXPECT_EQ(core->list_of_links_groups[1].size(), 1u);
    EXPECT_EQ(core->list_of_links_groups[2].size(), 4u);
}

TEST_F(PuzzleBoardTest, TwoLettersOnThreeBinsAndLettersWithoutBins) {
    std::optional<LevelFile> level = dots_level_parse(test::puzzle_fixture("links_bins.save"));
    ASSERT_TRUE(level);
    // The goal "28" sets how many letters are shared out. It is changed before the settings are
    // applied, since the letters are placed while the board is made.
    level->settings.goals["28"] = 2;
    dots_goal_init();
    dots_level_settings_apply(level->settings);
    dots_flexible_ratio_build_from_level();
    dots_new_game(std::move(level->grid), "t", 1);
    int with_one = 0;
    for (const o_dots_bin* bin : runtime.all<o_dots_bin>())
        with_one += bin->list_of_letters.size() == 1 ? 1 : 0;
    // Two letters on three bins: two bins get one each and the third none, with no bin getting
    // both.
    EXPECT_EQ(with_one, 2);

    // The first board is removed and given a frame before another starts. The count of letters
    // below covers the whole runtime, so the old board's letters must be gone as well.
    runtime.destroy(dots_core());
    runtime.step_frame();
    ASSERT_TRUE(start("round_trip_3x2.save"));
    goals_map["28"] = 5;
    EXPECT_EQ(runtime.count<o_dots_bin_letter>(), 0);
}

TEST_F(PuzzleBoardTest, ColumnBottomsSkipSpacesAndAnAllPassColumnHasNone) {
    std::optional<LevelFile> level = dots_level_parse(test::puzzle_fixture("round_trip_3x2.save"));
    ASSERT_TRUE(level);
    ObjectRecord space(piece::space);
    level->grid.at(0, 1).o = space;  // column 0: a space at the bottom
    ObjectRecord flask(piece::flask);
    level->grid.at(2, 1).o = flask;
    level->grid.at(2, 1).o->n = 1;  // column 2: a space over a flask
    dots_goal_init();
    dots_level_settings_apply(level->settings);
    dots_flexible_ratio_build_from_level();
    dots_new_game(std::move(level->grid), "t", 1);
    const o_dots_core* core = dots_core();
    ASSERT_TRUE(core);
    // The mark moves up from the space at 0, 1 to the cell above it. Column 1 has no such piece at
    // its bottom and keeps the mark in its lowest row.
    EXPECT_EQ(core->grid_of_level_meta_info.at(0, 0), meta_column_bottom);
    EXPECT_EQ(core->grid_of_level_meta_info.at(0, 1), 0);
    EXPECT_EQ(core->grid_of_level_meta_info.at(1, 1), meta_column_bottom);
    // The two cells are joined with OR, so the result is 0 only when neither carries a flag.
    EXPECT_EQ(core->grid_of_level_meta_info.at(2, 0) | core->grid_of_level_meta_info.at(2, 1), 0);
}

// Every kind fades in over half a second from its creation, to the opacity it keeps (the ice to its veil,
// the lock to its 0.8); the black fire and the charge bomb widen from nothing at full opacity instead; a
// dot asked to show at once stands whole from its first frame.
TEST_F(PuzzleBoardTest, EveryKindAppearsByItsOwnRule) {
    ASSERT_TRUE(start("round_trip_3x2.save"));
    // Returns a maker, so that nothing is created before the loop below reaches its row. The fill
    // function is copied into the maker, which outlives this call. Creating the object leaves its
    // id in the record, and the instance is looked up by it.
    const auto object = [](int type, auto&& fill) {
        return [type, fill]() -> engine::Instance* {
            ObjectRecord record(type);
            fill(record);
            dots_level_create_obj(record, 0, 0, true);
            return engine::runtime().find(record.i);
        };
    };
    const auto plain = [](ObjectRecord&) {};
    const auto coloured = [](ObjectRecord& r) { r.c = "r"; };
    // A gravity box holds another piece, so its record gets a green dot inside before the box is
    // created.
    const auto held_dot = [](ObjectRecord& r) {
        r.ob = std::make_unique<ObjectRecord>(piece::dot);
        r.ob->c = "g";
    };
    // The way decides the first state: a fading piece starts at opacity 0 and full width, a
    // widening one at full opacity and width 0, and one shown at once has both already.
    enum Way { fades, widens, at_once };
    struct Case {
        const char* kind;
        std::function<engine::Instance*()> make;
        Way way;
        double alpha;
    };
    const Case cases[] = {
        {"dot", object(piece::dot, coloured), fades, 1},
        {"dot at once", [] { return static_cast<engine::Instance*>(dots_dot_create(0, 0, "r", true)); }, at_once, 1},
        {"goal dot", object(piece::goal_dot, plain), fades, 1},
        {"key", object(piece::key, coloured), fades, 1},
        {"bomb", object(piece::bomb, plain), fades, 1},
        {"stone", object(piece::stone, plain), fades, 1},
        {"bug", object(piece::countdown, plain), fades, 1},
        {"bomb block", object(piece::armour_block, plain), fades, 1},
        {"colour block", object(piece::colour_block, coloured), fades, 1},
        {"turn block", object(piece::turn_block, plain), fades, 1},
        {"twin block", object(piece::twin_block, coloured), fades, 1},
        {"gravity box", object(piece::gravity_box, held_dot), fades, 1},
        {"fire", object(piece::fire, plain), fades, 1},
        {"fire spawner", object(piece::fire_spawner, plain), fades, 1},
        {"pacman", object(piece::pacman, coloured), fades, 1},
        {"flask", object(piece::flask, plain), fades, 1},
        {"bin", object(piece::bin, plain), fades, 1},
        {"link", object(piece::link, plain), fades, 1},
        {"black fire", object(piece::black_fire, plain), widens, 1},
        {"charge bomb", object(piece::charge_bomb, coloured), widens, 1},
        {"chain", [] { return static_cast<engine::Instance*>(dots_chain_create(0, 0, 2)); }, fades, 1},
        {"iceblock", [] { return static_cast<engine::Instance*>(dots_iceblock_create(0, 0, 1)); }, fades, 0.3},
        {"portal", [] { return static_cast<engine::Instance*>(dots_portal_create(0, 0, 1, true)); }, fades, 1},
        {"gate", [] { return static_cast<engine::Instance*>(dots_gate_create(0, 0, 1, false)); }, fades, 1},
        {"lock", [] { return static_cast<engine::Instance*>(dots_lock_create(0, 0)); }, fades, 0.8},
        {"dead pixel", [] { return static_cast<engine::Instance*>(dots_dead_pixel_create(0, 0)); }, fades, 1},
        {"powder", [] { return static_cast<engine::Instance*>(dots_powder_create(0, 0)); }, fades, 1},
    };
    for (const Case& c : cases) {
        engine::Instance* piece = c.make();
        ASSERT_TRUE(piece) << c.kind;
        const engine::InstanceId id = piece->id();
        // Read before the tweener advances, so this is the state in which the piece would first be
        // drawn.
        EXPECT_DOUBLE_EQ(piece->image_alpha, c.way == fades ? 0 : c.alpha) << c.kind;
        EXPECT_DOUBLE_EQ(piece->image_xscale, c.way == widens ? 0 : 1) << c.kind;
        // Only the tweener advances. No frame of the runtime runs, so the pieces' own steps cannot
        // change what is measured.
        for (int frame = 0; frame < 12; ++frame)  // 0.2 s
            tweener.advance();
        EXPECT_DOUBLE_EQ(piece->image_xscale, 1) << c.kind;
        // After 0.2 s the widening is complete, but a fade must still be under way. The other two
        // ways are at full opacity from the start, so the check would fail for them.
        if (c.way == fades) {
            EXPECT_LT(piece->image_alpha, c.alpha) << c.kind;
        }
        // Eighteen more steps make 30 in all, which is half a second at 60 a second. The opacity
        // must then be exactly the final one.
        for (int frame = 12; frame < 30; ++frame)  // 0.5 s
            tweener.advance();
        EXPECT_DOUBLE_EQ(piece->image_alpha, c.alpha) << c.kind;
        // Every piece is made at 0, 0, so each is removed before the next one is tried.
        runtime.destroy(id);
    }
}

}  // namespace
}  // namespace tolvane
