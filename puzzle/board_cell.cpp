/*
 * Answers questions about single board cells and changes their records, from which the move rules
 * are built. Some tests read only the type codes in a cell; others follow a record's instance id
 * to the live piece, so their answer can change while the grid stays the same. The writers move,
 * replace or drop records but leave the pieces themselves alone. Null cells are accepted
 * throughout, so the result of grid_cell can be passed straight on. The damage marking works on a
 * separate grid of numbers.
 */
#include "puzzle/board_cell.h"

#include "engine/runtime/runtime.h"
#include "puzzle/piece_cast.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"

namespace tolvane {

bool piece_type_is_object(int type) {
    switch (type) {
        case piece::dot:
        case piece::space:
        case piece::bomb:
        case piece::armour_block:
        case piece::link:
        case piece::goal_dot:
        case piece::colour_block:
        case piece::turn_block:
        case piece::fire:
        case piece::stone:
        case piece::gravity_box:
        case piece::twin_block:
        case piece::black_fire:
        case piece::charge_bomb:
        case piece::fire_spawner:
        case piece::black_fire_spawner:
        case piece::pacman:
        case piece::flask:
        case piece::bin:
        case piece::countdown:
        case piece::key:
            return true;
        default:
            return false;
    }
}

// No code is in both this set and the object set, and the goal-only codes 26 and 28 are in
// neither. A new piece type has to be added to one of the two.
bool piece_type_is_overlay(int type) {
    switch (type) {
        case piece::ice_block:
        case piece::portal:
        case piece::chain:
        case piece::dead_pixel:
        case piece::powder:
        case piece::gate:
        case piece::lock:
            return true;
        default:
            return false;
    }
}

// Written out because the boxed record is held by a unique_ptr: the copy gets its own box content,
// to any depth. The instance id is copied too, so both records name the same live piece.
ObjectRecord::ObjectRecord(const ObjectRecord& other)
    : t(other.t),
      c(other.c),
      c2(other.c2),
      h(other.h),
      h_is_flag(other.h_is_flag),
      n(other.n),
      trn(other.trn),
      p_t(other.p_t),
      ob(other.ob ? std::make_unique<ObjectRecord>(*other.ob) : nullptr),
      i(other.i) {}

ObjectRecord& ObjectRecord::operator=(const ObjectRecord& other) {
    if (this != &other) {
        // The full copy is made before anything here changes. That keeps the old value if an
        // allocation throws, and allows assigning a record from the one inside its own box.
        ObjectRecord copy(other);
        *this = std::move(copy);
    }
    return *this;
}

board_cell* grid_cell(BoardGrid& grid, int x, int y) {
    if (x < 0 || y < 0 || x >= grid.width() || y >= grid.height())
        return nullptr;
    return &grid.at(x, y);
}

const board_cell* grid_cell(const BoardGrid& grid, int x, int y) {
    if (x < 0 || y < 0 || x >= grid.width() || y >= grid.height())
        return nullptr;
    return &grid.at(x, y);
}

namespace {

// Shared by PieceClass::pass and dots_grid_is_space so that both accept the same codes.
bool is_pass_type(int t) {
    return t == piece::space || t == piece::charge_bomb || t == piece::fire_spawner ||
           t == piece::black_fire_spawner || t == piece::flask || t == piece::bin;
}

template <class T>
T* live_piece(engine::InstanceId id) {
    return piece_find_as<T>(id);
}

// Most classes follow from the code alone, but physical and rnd_per_dot need the live piece and
// fail once it has gone. The class dot also accepts the goal code 26.
bool class_matches(const ObjectRecord& o, PieceClass kind) {
    const int t = o.t;
    switch (kind) {
        case PieceClass::dot:
            return t == piece::dot || t == piece::flask_marked_dot;
        case PieceClass::physical:
            return live_piece<o_dots_physics_dot>(o.i) != nullptr;
        case PieceClass::rnd_per_dot: {
            if (t != piece::dot)
                return false;
            const o_dots_dot* d = live_piece<o_dots_dot>(o.i);
            return d && d->is_rnd_per_turn;
        }
        case PieceClass::goal_dot:
            return t == piece::goal_dot;
        case PieceClass::flask:
            return t == piece::flask;
        case PieceClass::block:
            return t == piece::armour_block || t == piece::colour_block || t == piece::turn_block ||
                   t == piece::twin_block;
        case PieceClass::fire:
            return t == piece::fire || t == piece::black_fire;
        case PieceClass::bomb:
            return t == piece::bomb;
        case PieceClass::space:
            return t == piece::space;
        case PieceClass::pass:
            return is_pass_type(t);
        case PieceClass::stone:
            return t == piece::stone;
        case PieceClass::bug:
            return t == piece::countdown;
        case PieceClass::link:
            return t == piece::link;
        case PieceClass::box:
            return t == piece::gravity_box;
        case PieceClass::pacman:
            return t == piece::pacman;
        case PieceClass::key:
            return t == piece::key;
    }
    return false;
}

}  // namespace

// For a bomb and the classes {bomb, fire}, mode 1 answers true at bomb and mode 0 answers false at
// fire. An empty list gives false in mode 1 and true in mode 0, provided the cell holds an object.
bool dots_grid_is_object(const board_cell* cell, int mode, std::initializer_list<PieceClass> classes) {
    if (!cell || !cell->o)
        return false;
    for (PieceClass kind : classes) {
        const bool match = class_matches(*cell->o, kind);
        if (mode == 1 && match)
            return true;
        if (mode == 0 && !match)
            return false;
    }
    return mode == 0;
}

bool dots_grid_is_object(const board_cell* cell, int mode, PieceClass one) {
    return dots_grid_is_object(cell, mode, {one});
}

// The pointer leads into the cell's map and stays good until that overlay is deleted; adding or
// removing other types does not move it.
const SpecialRecord* dots_grid_find_special_by_type(const board_cell* cell, int type) {
    if (!cell)
        return nullptr;
    const auto it = cell->s.find(type);
    return it == cell->s.end() ? nullptr : &it->second;
}

SpecialRecord* dots_grid_find_special_by_type(board_cell* cell, int type) {
    if (!cell)
        return nullptr;
    const auto it = cell->s.find(type);
    return it == cell->s.end() ? nullptr : &it->second;
}

// Returns the stored id without checking that the piece still lives, unlike the chain, lock and
// gate lookups below.
engine::InstanceId dots_grid_get_special_id(const board_cell* cell, int type) {
    const SpecialRecord* s = dots_grid_find_special_by_type(cell, type);
    return s ? s->i : engine::noone;
}

bool dots_grid_is_dead_pixel(const board_cell* cell) {
    return dots_grid_find_special_by_type(cell, piece::dead_pixel) != nullptr;
}

bool dots_grid_is_iceblock(const board_cell* cell) {
    return dots_grid_find_special_by_type(cell, piece::ice_block) != nullptr;
}

bool dots_grid_is_powder(const board_cell* cell) {
    return dots_grid_find_special_by_type(cell, piece::powder) != nullptr;
}

bool dots_grid_is_portal_in(const board_cell* cell) {
    const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::portal);
    return s && s->p_t.value_or(false);
}

// A portal record without a direction flag counts as an exit, so each portal is either an entrance
// or an exit and never both.
bool dots_grid_is_portal_out(const board_cell* cell) {
    const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::portal);
    return s && !s->p_t.value_or(false);
}

// The record alone is not enough: once the chain's piece is gone the cell counts as unchained,
// even if the overlay record is still there.
engine::InstanceId dots_grid_is_chain(const board_cell* cell) {
    const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::chain);
    return s && live_piece<o_dots_chain>(s->i) ? s->i : engine::noone;
}

engine::InstanceId dots_grid_is_lock(const board_cell* cell) {
    const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::lock);
    return s && live_piece<o_dots_lock>(s->i) ? s->i : engine::noone;
}

engine::InstanceId dots_grid_is_close_gate(const board_cell* cell) {
    const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::gate);
    if (!s)
        return engine::noone;
    // Whether the gate is open is read from the live piece, not from the record's "h". A gate
    // without a piece does not block.
    const o_dots_gate* gate = live_piece<o_dots_gate>(s->i);
    return gate && !gate->is_open ? s->i : engine::noone;
}

bool dots_grid_is_covered(const board_cell* cell) {
    return dots_grid_is_lock(cell) != engine::noone || dots_grid_is_close_gate(cell) != engine::noone;
}

// Stricter than dots_grid_is_empty_cell, which lets a lock or an exit portal pass. An entrance
// portal does not prevent placing.
bool dots_grid_is_ready_to_place(const board_cell* cell) {
    return cell && !cell->o && !dots_grid_is_portal_out(cell) && !dots_grid_is_covered(cell);
}

bool dots_grid_is_empty_cell(const board_cell* cell) {
    return cell && !cell->o && dots_grid_is_close_gate(cell) == engine::noone;
}

// Not the test for pass-through objects: a cell holding a space piece (code 2) fails here and
// succeeds in dots_grid_is_space.
bool dots_grid_is_pass(const board_cell* cell) {
    return dots_grid_is_empty_cell(cell);
}

bool dots_grid_is_space(const board_cell* cell) {
    return cell && cell->o && is_pass_type(cell->o->t);
}

engine::InstanceId dots_grid_is_physical(const board_cell* cell) {
    if (!cell || !cell->o)
        return engine::noone;
    const o_dots_physics_dot* p = live_piece<o_dots_physics_dot>(cell->o->i);
    return p ? cell->o->i : engine::noone;
}

// Points into the cell itself. Moving the record to another cell does not take the pointer along,
// so fetch it again after a change.
const ObjectRecord* dots_grid_get_obj(const board_cell* cell) {
    return cell && cell->o ? &*cell->o : nullptr;
}

ObjectRecord* dots_grid_get_obj(board_cell* cell) {
    return cell && cell->o ? &*cell->o : nullptr;
}

engine::InstanceId dots_grid_get_obj_id(const board_cell* cell) {
    return cell && cell->o ? cell->o->i : engine::noone;
}

// With no cell the given record is dropped, and the empty answer looks the same as that of a cell
// that held nothing.
std::optional<ObjectRecord> dots_grid_set_object(board_cell* cell, ObjectRecord record) {
    if (!cell)
        return std::nullopt;
    std::optional<ObjectRecord> previous = std::move(cell->o);
    cell->o = std::move(record);
    return previous;
}

void dots_grid_delete_object(board_cell* cell) {
    if (cell)
        cell->o.reset();
}

void dots_grid_relocate_object(board_cell* from, board_cell* to) {
    // The same-cell check matters: without it the reset below would erase the record that was
    // meant to stay.
    if (!from || !to || from == to || !from->o)
        return;
    to->o = std::move(from->o);
    // A moved-from optional still counts as holding a value, so without this reset the source cell
    // would go on reading as occupied.
    from->o.reset();
}

void dots_grid_delete_object_of(board_cell* cell, engine::InstanceId piece) {
    if (cell && cell->o && cell->o->i == piece)
        cell->o.reset();
}

void dots_grid_set_special(board_cell* cell, SpecialRecord record) {
    if (!cell)
        return;
    // The key is the record's own code, so a cell holds at most one overlay of each type and a
    // second one replaces the first.
    const int type = record.t;
    cell->s.insert_or_assign(type, std::move(record));
}

void dots_grid_delete_special(board_cell* cell, int type) {
    if (cell)
        cell->s.erase(type);
}

void dots_grid_delete_special_all(board_cell* cell) {
    if (cell)
        cell->s.clear();
}

// Takes fractions, so a piece between cells can be placed: with an origin of 20 and a spacing of
// 40, X = 2.5 gives 120.
double dots_grid_x_in_px(double X) {
    return game_field_room_pos_x + X * distance_between_dots;
}

double dots_grid_y_in_px(double Y) {
    return game_field_room_pos_y + Y * distance_between_dots;
}

void damage_grid_mark(Grid<int>& damage, int x, int y) {
    if (x < 0 || y < 0 || x >= damage.width() || y >= damage.height())
        return;
    // Plain assignment here, but bits are or-ed into neighbours, so the order of marking does not
    // matter for the test: a later neighbour may turn 99 into 103 or 107, which
    // damage_is_chain_cell still accepts.
    damage.at(x, y) = damage_chain_cell;
    struct Side {
        int dx, dy, bit;
    };
    // Each bit names the side the damage comes from as the neighbour sees it, with y growing
    // downwards. A cell with chain cells above and to its left collects 1 | 8 = 9; all four sides
    // give 15, well below 99.
    static constexpr Side sides[] = {{0, 1, damage_from_above},
                                     {-1, 0, damage_from_right},
                                     {0, -1, damage_from_below},
                                     {1, 0, damage_from_left}};
    for (const Side& side : sides) {
        const int nx = x + side.dx;
        const int ny = y + side.dy;
        if (nx < 0 || ny < 0 || nx >= damage.width() || ny >= damage.height())
            continue;
        damage.at(nx, ny) |= side.bit;
    }
}

}  // namespace tolvane
