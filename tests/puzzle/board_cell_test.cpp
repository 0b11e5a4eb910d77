/*
 * Checks the rules of a single board cell: which classes its object record belongs to, whether a
 * piece can be placed in it or pass through, how overlays and records are stored and moved, and
 * how damage marks spread. The first two tests build cells with the small helpers below and run
 * tables of cases through the query functions. The later tests change cells or a damage grid step
 * by step, so there each expectation depends on the calls before it. Only the placing test needs a
 * runtime, because gates and locks are judged by their live pieces.
 */
#include "puzzle/board_cell.h"

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "puzzle/pieces.h"

namespace tolvane {
namespace {

ObjectRecord record(int t) {
    return ObjectRecord(t);
}

board_cell with_object(int t) {
    board_cell cell;
    cell.o = record(t);
    return cell;
}

TEST(BoardCell, ClassesOfEachKindInBothModes) {
    struct Case {
        int type;
        PieceClass kind;
        bool expected;
    };
    // Classes overlap: type 2 is both space and pass, and type 9 is a goal_dot but not a dot. Type
    // 19 is pass but not PieceClass::space, although dots_grid_is_space accepts it in the next
    // test.
    const Case cases[] = {
        {1, PieceClass::dot, true},      {26, PieceClass::dot, true},      {9, PieceClass::dot, false},
        {9, PieceClass::goal_dot, true}, {25, PieceClass::flask, true},    {7, PieceClass::block, true},
        {10, PieceClass::block, true},   {11, PieceClass::block, true},    {17, PieceClass::block, true},
        {15, PieceClass::block, false},  {12, PieceClass::fire, true},     {18, PieceClass::fire, true},
        {6, PieceClass::bomb, true},     {2, PieceClass::space, true},     {19, PieceClass::space, false},
        {2, PieceClass::pass, true},     {19, PieceClass::pass, true},     {20, PieceClass::pass, true},
        {21, PieceClass::pass, true},    {25, PieceClass::pass, true},     {27, PieceClass::pass, true},
        {1, PieceClass::pass, false},    {14, PieceClass::stone, true},    {29, PieceClass::bug, true},
        {8, PieceClass::link, true},     {15, PieceClass::box, true},      {22, PieceClass::pacman, true},
        {31, PieceClass::key, true},     {1, PieceClass::physical, false},  // a record without a piece
    };
    // With a single class both modes must give the same answer; they part only for lists of none
    // or several.
    for (const Case& c : cases) {
        const board_cell cell = with_object(c.type);
        EXPECT_EQ(dots_grid_is_object(&cell, 1, c.kind), c.expected) << c.type;
        EXPECT_EQ(dots_grid_is_object(&cell, 0, c.kind), c.expected) << c.type;
    }
    const board_cell empty;
    const board_cell dot = with_object(1);
    for (int mode : {0, 1}) {
        EXPECT_FALSE(dots_grid_is_object(&empty, mode, PieceClass::dot));
        EXPECT_FALSE(dots_grid_is_object(nullptr, mode, PieceClass::dot));
    }
    // Mode 0 asks for every listed class and mode 1 for at least one. An empty list is therefore
    // true in mode 0 and false in mode 1, and a dot fails {dot, stone} in mode 0 because it is no
    // stone.
    EXPECT_TRUE(dots_grid_is_object(&dot, 0, {}));
    EXPECT_FALSE(dots_grid_is_object(&dot, 1, {}));
    EXPECT_TRUE(dots_grid_is_object(&dot, 1, {PieceClass::stone, PieceClass::dot}));
    EXPECT_FALSE(dots_grid_is_object(&dot, 0, {PieceClass::dot, PieceClass::stone}));
}

TEST(BoardCell, PlacingTestsOverEmptySpacePortalsGatesLocksAndMissingCells) {
    engine::Runtime runtime;
    // Builds a cell with an overlay and no object record. The map key must equal the record's own
    // type, and a null piece is stored as noone.
    const auto overlay = [&](int t, auto* piece_instance) {
        board_cell cell;
        SpecialRecord s(t);
        s.i = piece_instance ? piece_instance->id() : engine::noone;
        cell.s.emplace(t, std::move(s));
        return cell;
    };
    // A new gate starts open. The two gate cells differ only in the id they hold, so the answer
    // has to come from the piece's is_open.
    auto* open_gate = runtime.create<o_dots_gate>(0, 0, 0);
    auto* closed_gate = runtime.create<o_dots_gate>(0, 0, 0);
    closed_gate->is_open = false;
    auto* lock = runtime.create<o_dots_lock>(0, 0, 0);
    // The cast gives the auto* parameter a type to deduce, which a bare nullptr would not.
    board_cell portal_in = overlay(5, static_cast<o_dots_piece*>(nullptr));
    portal_in.s.at(5).p_t = true;
    board_cell portal_out = overlay(5, static_cast<o_dots_piece*>(nullptr));
    portal_out.s.at(5).p_t = false;

    struct Case {
        const char* name;
        board_cell cell;
        bool ready, empty, space;
    };
    // Ready is stricter than empty: a lock and a portal exit hold no object, yet nothing may be
    // placed there. A closed gate fails both.
    const Case cases[] = {
        {"empty", board_cell{}, true, true, false},
        {"space", with_object(2), false, false, true},
        {"charge bomb", with_object(19), false, false, true},
        {"dot", with_object(1), false, false, false},
        {"open gate", overlay(24, open_gate), true, true, false},
        {"closed gate", overlay(24, closed_gate), false, false, false},
        {"lock", overlay(30, lock), false, true, false},
        {"entrance", portal_in, true, true, false},
        {"exit", portal_out, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dots_grid_is_ready_to_place(&c.cell), c.ready) << c.name;
        EXPECT_EQ(dots_grid_is_empty_cell(&c.cell), c.empty) << c.name;
        // Passing follows the empty column here, so a type 2 cell fails although its record has
        // PieceClass::pass.
        EXPECT_EQ(dots_grid_is_pass(&c.cell), c.empty) << c.name;
        EXPECT_EQ(dots_grid_is_space(&c.cell), c.space) << c.name;
    }
    EXPECT_TRUE(dots_grid_is_portal_in(&portal_in));
    EXPECT_TRUE(dots_grid_is_portal_out(&portal_out));
    // Indices 5 and 6 are the closed gate and lock rows, so reordering the table breaks these two
    // lines.
    EXPECT_EQ(dots_grid_is_close_gate(&cases[5].cell), closed_gate->id());
    EXPECT_EQ(dots_grid_is_lock(&cases[6].cell), lock->id());
    // Off the board every test answers false, and no record gives noone.
    EXPECT_FALSE(dots_grid_is_ready_to_place(nullptr));
    EXPECT_FALSE(dots_grid_is_empty_cell(nullptr));
    EXPECT_FALSE(dots_grid_is_pass(nullptr));
    EXPECT_FALSE(dots_grid_is_space(nullptr));
    EXPECT_EQ(dots_grid_is_chain(nullptr), engine::noone);
    EXPECT_EQ(dots_grid_get_obj_id(nullptr), engine::noone);
    const board_cell empty;
    EXPECT_EQ(dots_grid_get_obj_id(&empty), engine::noone);
    BoardGrid grid(2, 2);
    EXPECT_EQ(grid_cell(grid, -1, 0), nullptr);
    EXPECT_EQ(grid_cell(grid, 2, 1), nullptr);
}

TEST(BoardCell, OverlaysReplaceByTypeAndGoWithTheLast) {
    board_cell cell;
    SpecialRecord ice(4);
    ice.h = 1;
    dots_grid_set_special(&cell, ice);
    ice.h = 3;
    // The second record of type 4 replaces the first, so h reads 3 and, with type 16 added, the
    // size is 2, not 3.
    dots_grid_set_special(&cell, ice);
    dots_grid_set_special(&cell, SpecialRecord(16));
    ASSERT_EQ(cell.s.size(), 2u);
    EXPECT_EQ(dots_grid_find_special_by_type(&cell, 4)->h, 3);
    dots_grid_delete_special(&cell, 13);  // not there
    EXPECT_EQ(cell.s.size(), 2u);
    dots_grid_delete_special(&cell, 4);
    dots_grid_delete_special(&cell, 16);
    EXPECT_TRUE(cell.s.empty());
}

TEST(BoardCell, RecordsMoveAndExchangeWithoutSharing) {
    board_cell a = with_object(1);
    a.o->c = "r";
    board_cell b = with_object(14);
    b.o->h = 2;
    // Two set_object calls exchange the records intact.
    std::optional<ObjectRecord> from_a = dots_grid_set_object(&a, *b.o);
    // The first call handed back the record it displaced from a. Until this line both cells hold
    // type 14, so dropping that return value would lose the dot.
    dots_grid_set_object(&b, std::move(*from_a));
    EXPECT_EQ(a.o->t, 14);
    EXPECT_EQ(a.o->h, 2);
    EXPECT_EQ(b.o->t, 1);
    EXPECT_EQ(b.o->c, "r");
    // Relocating leaves the first cell without "o".
    board_cell c;
    dots_grid_relocate_object(&b, &c);
    EXPECT_FALSE(b.o);
    ASSERT_TRUE(c.o);
    EXPECT_EQ(c.o->c, "r");
    // A piece removes only its own record.
    c.o->i = 123;
    // The id is compared with the record's i: 456 does not match 123, so the record stays.
    dots_grid_delete_object_of(&c, 456);
    EXPECT_TRUE(c.o);
    dots_grid_delete_object_of(&c, 123);
    EXPECT_FALSE(c.o);
    // A gravity box's held record is copied deep.
    board_cell box = with_object(15);
    box.o->ob = std::make_unique<ObjectRecord>(1);
    board_cell copy = box;
    // If the copy shared the held record, this write would turn the box's 1 into 9 as well.
    copy.o->ob->t = 9;
    EXPECT_EQ(box.o->ob->t, 1);
}

TEST(BoardCell, DamageMarksCornersSidesAndChainCells) {
    Grid<int> damage(3, 3, 0);
    // The marked cell gets 99 and its side neighbours a flag for the side the damage comes from;
    // the diagonal cell stays 0.
    damage_grid_mark(damage, 0, 0);
    EXPECT_EQ(damage.at(0, 0), 99);
    EXPECT_EQ(damage.at(1, 0), damage_from_left);
    EXPECT_EQ(damage.at(0, 1), damage_from_above);
    EXPECT_EQ(damage.at(1, 1), 0);

    Grid<int> both(3, 3, 0);
    damage_grid_mark(both, 1, 0);  // above (1, 1)
    damage_grid_mark(both, 0, 1);  // left of (1, 1)
    // Flags from two sides combine to 9 instead of the later one overwriting the earlier.
    EXPECT_EQ(both.at(1, 1), 1 | 8);
    // Neighbouring chain cells both stay chain cells whichever is marked first.
    Grid<int> pair(2, 1, 0);
    damage_grid_mark(pair, 0, 0);
    damage_grid_mark(pair, 1, 0);
    // Each mark also reaches the other cell as a neighbour, which must neither erase a chain mark
    // nor prevent one. The test asks damage_is_chain_cell, not for exactly 99.
    EXPECT_TRUE(damage_is_chain_cell(pair.at(0, 0)));
    EXPECT_TRUE(damage_is_chain_cell(pair.at(1, 0)));
}

}  // namespace
}  // namespace tolvane
