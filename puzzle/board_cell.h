// The board's cells: the piece type codes, the records a cell holds, the named type classes the move
// rules test, the small operations every puzzle function reads and changes the board through, and the
// damage grid of one chain release.
//
// A cell owns its records by value: moving a record between cells moves it, deleting frees it, and no
// two cells ever share one. The run-time piece of a record ("i") is an instance id, so a piece that has
// gone reads as gone. Every test on a cell that does not exist answers false (or noone).
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/draw/grid.h"
#include "engine/runtime/instance.h"

namespace tolvane {

// Piece type codes (the number in "t").
namespace piece {
inline constexpr int dot = 1;
inline constexpr int space = 2;
inline constexpr int ice_block = 4;
inline constexpr int portal = 5;
inline constexpr int bomb = 6;
inline constexpr int armour_block = 7;
inline constexpr int link = 8;
inline constexpr int goal_dot = 9;
inline constexpr int colour_block = 10;
inline constexpr int turn_block = 11;
inline constexpr int fire = 12;
inline constexpr int chain = 13;
inline constexpr int stone = 14;
inline constexpr int gravity_box = 15;
inline constexpr int dead_pixel = 16;
inline constexpr int twin_block = 17;
inline constexpr int black_fire = 18;
inline constexpr int charge_bomb = 19;
inline constexpr int fire_spawner = 20;
inline constexpr int black_fire_spawner = 21;
inline constexpr int pacman = 22;
inline constexpr int powder = 23;
inline constexpr int gate = 24;
inline constexpr int flask = 25;
inline constexpr int flask_marked_dot = 26;  // a goal key only
inline constexpr int bin = 27;
inline constexpr int bin_letter = 28;  // a goal key only
inline constexpr int countdown = 29;
inline constexpr int lock = 30;
inline constexpr int key = 31;
}  // namespace piece

// Whether a code may stand in a cell as an object ("o"), and as an overlay ("s").
bool piece_type_is_object(int type);
bool piece_type_is_overlay(int type);

// An object or overlay record. Which fields a record carries depends on its type; an absent field is
// not written back. "h" may be a flag (gates, flasks): it is kept as 1 or 0 and remembers whether the
// file spelled it true/false.
struct ObjectRecord {
    int t = 0;
    std::optional<std::string> c;
    std::optional<std::string> c2;
    std::optional<double> h;
    bool h_is_flag = false;
    std::optional<double> n;
    std::optional<double> trn;
    std::optional<bool> p_t;
    std::unique_ptr<ObjectRecord> ob;  // the record held inside a gravity box
    // The board piece made from this record; run time only, never written or read.
    engine::InstanceId i = engine::noone;

    ObjectRecord() = default;
    explicit ObjectRecord(int type) : t(type) {}
    ObjectRecord(const ObjectRecord& other);
    ObjectRecord& operator=(const ObjectRecord& other);
    ObjectRecord(ObjectRecord&&) noexcept = default;
    ObjectRecord& operator=(ObjectRecord&&) noexcept = default;

    double h_or(double fallback) const { return h.value_or(fallback); }
    double n_or(double fallback) const { return n.value_or(fallback); }
};

// The same form serves overlays.
using SpecialRecord = ObjectRecord;

// A count as a whole number: rounded down and held within [0, most]; not a number counts as 0. The
// reader already refuses counts out of range; this keeps a cast defined whatever reaches it.
inline long long whole_count(double v, long long most = 999) {
    if (!(v > 0))
        return 0;
    return v >= static_cast<double>(most) ? most : static_cast<long long>(v);
}

struct board_cell {
    std::optional<ObjectRecord> o;
    std::map<int, SpecialRecord> s;  // by type code, in the order of the codes
};

using BoardGrid = Grid<board_cell>;

// The classes of dots_grid_is_object.
enum class PieceClass {
    dot,
    physical,
    rnd_per_dot,
    goal_dot,
    flask,
    block,
    fire,
    bomb,
    space,
    pass,
    stone,
    bug,
    link,
    box,
    pacman,
    key
};

// The cell at (X, Y) of a grid, or nullptr off the grid.
board_cell* grid_cell(BoardGrid& grid, int x, int y);
const board_cell* grid_cell(const BoardGrid& grid, int x, int y);

// Mode 1: true at the first class that matches; mode 0: false at the first that does not. No object
// record (or no cell): false. Stops as soon as the answer is known.
bool dots_grid_is_object(const board_cell* cell, int mode, std::initializer_list<PieceClass> classes);
bool dots_grid_is_object(const board_cell* cell, int mode, PieceClass one);

bool dots_grid_is_dead_pixel(const board_cell* cell);
bool dots_grid_is_iceblock(const board_cell* cell);
bool dots_grid_is_powder(const board_cell* cell);
bool dots_grid_is_portal_in(const board_cell* cell);
bool dots_grid_is_portal_out(const board_cell* cell);
// The overlay's live piece, or noone.
engine::InstanceId dots_grid_is_chain(const board_cell* cell);
engine::InstanceId dots_grid_is_lock(const board_cell* cell);
// The gate's piece while it is closed, else noone.
engine::InstanceId dots_grid_is_close_gate(const board_cell* cell);
// A lock or a closed gate covers the cell's piece.
bool dots_grid_is_covered(const board_cell* cell);
// No object record, no exit portal, no closed gate and no lock.
bool dots_grid_is_ready_to_place(const board_cell* cell);
// No object record and no closed gate. A missing cell is not empty.
bool dots_grid_is_empty_cell(const board_cell* cell);
bool dots_grid_is_pass(const board_cell* cell);
// The object is one of the pass-through kinds 2, 19, 20, 21, 25, 27.
bool dots_grid_is_space(const board_cell* cell);
// The object's live piece when it is a falling piece, else noone.
engine::InstanceId dots_grid_is_physical(const board_cell* cell);

const ObjectRecord* dots_grid_get_obj(const board_cell* cell);
ObjectRecord* dots_grid_get_obj(board_cell* cell);
// The object's piece; noone without a record.
engine::InstanceId dots_grid_get_obj_id(const board_cell* cell);
const SpecialRecord* dots_grid_find_special_by_type(const board_cell* cell, int type);
SpecialRecord* dots_grid_find_special_by_type(board_cell* cell, int type);
inline const SpecialRecord* dots_grid_get_special(const board_cell* cell, int type) {
    return dots_grid_find_special_by_type(cell, type);
}
engine::InstanceId dots_grid_get_special_id(const board_cell* cell, int type);

// Stores the record under "o"; a record that was there is given back to the caller (exchanges rely on
// it), never shared.
std::optional<ObjectRecord> dots_grid_set_object(board_cell* cell, ObjectRecord record);
void dots_grid_delete_object(board_cell* cell);
// Moves the first cell's record into the second; the first cell is left without "o", and a record the
// second held is freed.
void dots_grid_relocate_object(board_cell* from, board_cell* to);
// Removes the object record only when its piece is `piece` (a dying piece leaves a newcomer alone).
void dots_grid_delete_object_of(board_cell* cell, engine::InstanceId piece);
void dots_grid_set_special(board_cell* cell, SpecialRecord record);
void dots_grid_delete_special(board_cell* cell, int type);
void dots_grid_delete_special_all(board_cell* cell);

// Screen position of a column's and a row's centre.
double dots_grid_x_in_px(double X);
double dots_grid_y_in_px(double Y);

// The damage grid: 99 on a chain cell, side bits into its neighbours on the board.
inline constexpr int damage_chain_cell = 99;
inline constexpr int damage_from_above = 1;
inline constexpr int damage_from_right = 2;
inline constexpr int damage_from_below = 4;
inline constexpr int damage_from_left = 8;
inline constexpr int damage_twin_first_half = 12;
inline constexpr int damage_twin_second_half = 3;
void damage_grid_mark(Grid<int>& damage, int x, int y);
inline bool damage_is_chain_cell(int value) {
    return value >= damage_chain_cell;
}

}  // namespace tolvane
