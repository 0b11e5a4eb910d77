/*
 * Moves pieces between cells, keeping three things in step: the record in the grid, the piece's X
 * and Y, and its position in pixels. Shifts and swaps change the grid and the cell at once and
 * leave only the pixels to a tween, so the logic sees the final board while pieces are still
 * travelling. A piece's current move tween is kept in move_tween and replaced by the next. Swap
 * animations can be gathered under a SwapAnimationBatch and start together when the outermost
 * batch ends.
 */
#include "puzzle/movement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "engine/data/random.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_prepare.h"
#include "puzzle/piece_cast.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"

namespace tolvane {

namespace {

// Discards the former move, since two tweens writing the same x and y would fight over the piece.
// The new tween is already started when this is called, as it is made in the argument.
void replace_move(o_dots_physics_dot& piece, engine::TweenId tween) {
    engine::Tweener::current().discard(piece.move_tween);
    piece.move_tween = tween;
    piece.is_moving = true;
    piece.is_moving_in_fact = true;
}

// Takes the piece's own record out of its cell (none when the cell holds another piece's record).
std::optional<ObjectRecord> take_own_record(o_dots_core& core, const o_dots_physics_dot& piece) {
    board_cell* cell = grid_cell(core.grid_of_objects, piece.X, piece.Y);
    // The piece's X and Y must still name its old cell here. Comparing ids keeps a piece whose
    // cell was meanwhile given to another from carrying off that piece's record.
    if (!cell || !cell->o || cell->o->i != piece.id())
        return std::nullopt;
    std::optional<ObjectRecord> record = std::move(cell->o);
    // Moving from an optional leaves it engaged, so without the reset the cell would still seem to
    // hold a record.
    cell->o.reset();
    return record;
}

void move_record(o_dots_physics_dot& piece, int X, int Y) {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    // The target is looked up before anything is taken out, so when there is no such cell the
    // record stays where it was.
    board_cell* target = grid_cell(core->grid_of_objects, X, Y);
    if (!target)
        return;
    std::optional<ObjectRecord> record = take_own_record(*core, piece);
    if (record)
        target->o = std::move(*record);  // a record that was there is freed
}

}  // namespace

void dots_obj_tween_move(o_dots_physics_dot& piece, double x, double y, bool is_not_bounce) {
    const double seconds = is_not_bounce ? tween_pacman_duration : tween_dot_bounceout_duration;
    const engine::Ease curve = is_not_bounce ? engine::Ease::in_out_circ : engine::Ease::out_bounce;
    replace_move(piece, engine::tween(piece)
                            .to(&engine::Instance::x, x)
                            .to(&engine::Instance::y, y)
                            .over(seconds)
                            .ease(curve)
                            .start());
}

void dots_obj_shift_to(o_dots_physics_dot& piece, int X, int Y, bool is_not_bounce) {
    // Has to run before X and Y change, because the record is found through the old cell.
    move_record(piece, X, Y);
    piece.X = X;
    piece.Y = Y;
    dots_obj_tween_move(piece, dots_grid_x_in_px(X), dots_grid_y_in_px(Y), is_not_bounce);
}

// Sets the piece down at once, without a tween, and leaves move_tween and the moving flags alone.
// With is_logic_relocate_needed false the grid is untouched, so the caller answers for the record.
void dots_obj_relocate_to(o_dots_physics_dot& piece, int X, int Y, bool is_logic_relocate_needed) {
    if (is_logic_relocate_needed)
        move_record(piece, X, Y);
    piece.X = X;
    piece.Y = Y;
    piece.x = dots_grid_x_in_px(X);
    piece.y = dots_grid_y_in_px(Y);
}

// Only notes the destination cell and stops the current move; X, Y and the record stay as they
// are. Clearing move_tween keeps a later replace_move from discarding a tween that is already
// gone.
void dots_obj_tween_portal(o_dots_physics_dot& piece, int X, int Y) {
    piece.teleport_x = X;
    piece.teleport_y = Y;
    piece.is_teleported = true;
    engine::Tweener::current().discard(piece.move_tween);
    piece.move_tween = engine::no_tween;
    piece.is_moving = false;
}

o_dots_portal* dots_portal_create(int X, int Y, int number, bool is_in) {
    auto* portal = engine::runtime().create<o_dots_portal>(dots_grid_x_in_px(X), dots_grid_y_in_px(Y), -1);
    portal->X = X;
    portal->Y = Y;
    portal->number = number;
    portal->is_in = is_in;
    dots_obj_appear(*portal);
    return portal;
}

// Finds the first other portal with the same number and is_in false, so it leads from an entrance
// to its exit and not back again. Null when there is none.
o_dots_portal* dots_portal_find_brother(const o_dots_portal& portal) {
    for (o_dots_portal* other : engine::runtime().all<o_dots_portal>())
        if (other != &portal && other->number == portal.number && !other->is_in)
            return other;
    return nullptr;
}

namespace {

o_dots_gravity_box* box_in(board_cell* cell) {
    if (!dots_grid_is_object(cell, 1, PieceClass::box))
        return nullptr;
    return piece_find_as<o_dots_gravity_box>(cell->o->i);
}

// For a boxed cell the mover is the piece inside, so the box itself stays put during a swap.
o_dots_physics_dot* mover_of(board_cell* cell, o_dots_gravity_box* box) {
    const engine::InstanceId id = box ? box->inner_piece : dots_grid_get_obj_id(cell);
    return piece_find_as<o_dots_physics_dot>(id);
}

}  // namespace

// Exchanges the movable contents of two cells; nothing changes unless both have a mover. Take a
// box at a holding P and a plain piece Q at b: P's record becomes the cell record of b, Q's goes
// into the box's ob, inner_piece becomes Q, P turns active and Q inactive. The animations take
// slots half the ring apart: with a count of 8, position 1 is paired with position 5.
void dots_obj_swap(int from_X, int from_Y, int to_X, int to_Y, int count, int position) {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    board_cell* a = grid_cell(core->grid_of_objects, from_X, from_Y);
    board_cell* b = grid_cell(core->grid_of_objects, to_X, to_Y);
    if (!a || !b || !a->o || !b->o)
        return;
    o_dots_gravity_box* box_a = box_in(a);
    o_dots_gravity_box* box_b = box_in(b);
    o_dots_physics_dot* first = mover_of(a, box_a);
    o_dots_physics_dot* second = mover_of(b, box_b);
    if (!first || !second)
        return;
    first->X = to_X;
    first->Y = to_Y;
    second->X = from_X;
    second->Y = from_Y;
    dots_obj_tween_swap(*first, dots_grid_x_in_px(to_X), dots_grid_y_in_px(to_Y), count, position);
    dots_obj_tween_swap(*second, dots_grid_x_in_px(from_X), dots_grid_y_in_px(from_Y), count,
                        position + count / 2);
    // A cell swapped with itself still plays the animation, but has no records to exchange.
    if (a == b)
        return;
    // Both boxes stay in their cells and only their contents change places, record and id
    // together.
    if (box_a && box_b) {
        std::swap(a->o->ob, b->o->ob);
        std::swap(box_a->inner_piece, box_b->inner_piece);
    } else if (box_a) {
        // The box takes the second cell's piece; the second cell gets the box's former inner record.
        ObjectRecord outside = std::move(*b->o);
        b->o = std::move(*a->o->ob);
        a->o->ob = std::make_unique<ObjectRecord>(std::move(outside));
        box_a->inner_piece = second->id();
    } else if (box_b) {
        // The plain record is moved aside first, because the next line overwrites its place with
        // the record from the box.
        ObjectRecord outside = std::move(*a->o);
        a->o = std::move(*b->o->ob);
        b->o->ob = std::make_unique<ObjectRecord>(std::move(outside));
        box_b->inner_piece = first->id();
    } else {
        std::swap(a->o, b->o);
    }
    // first now stands in the second cell and second in the first, so each is active only if the
    // cell it arrived in has no box.
    first->is_active = !box_b;
    second->is_active = !box_a;
}

namespace {

// A swap animation: to the gathering point, out to the ring, and to the piece's new cell.
struct SwapAnimation {
    double gather_x, gather_y, ring_x, ring_y, x, y;
};

// The three legs follow one another through then(), 0.15 + 0.15 + 0.3 = 0.6 seconds in all. They
// form one tween, so a later move discards the whole path at once.
void swap_animation_start(o_dots_physics_dot& piece, const SwapAnimation& a) {
    replace_move(piece, engine::tween(piece)
                            .to(&engine::Instance::x, a.gather_x)
                            .to(&engine::Instance::y, a.gather_y)
                            .over(0.15)
                            .ease(engine::Ease::in_quint)
                            .then()
                            .to(&engine::Instance::x, a.ring_x)
                            .to(&engine::Instance::y, a.ring_y)
                            .over(0.15)
                            .ease(engine::Ease::out_quint)
                            .then()
                            .to(&engine::Instance::x, a.x)
                            .to(&engine::Instance::y, a.y)
                            .over(0.3)
                            .ease(engine::Ease::out_back)
                            .start());
}

// The gathered animations of the standing batch, each piece's last, in the order they were last asked.
struct PendingSwaps {
    struct Entry {
        SwapAnimation animation;
        // A serial number for sorting: the unordered map below keeps no order of its own.
        std::uint64_t asked = 0;
    };
    std::unordered_map<engine::InstanceId, Entry> of_piece;
    std::uint64_t asked = 0;
    // Counts the batches now standing, so batches can be nested; at 0 animations start at once.
    int depth = 0;
};
PendingSwaps pending_swaps;

}  // namespace

SwapAnimationBatch::SwapAnimationBatch() {
    ++pending_swaps.depth;
}

SwapAnimationBatch::~SwapAnimationBatch() {
    // An inner batch only lowers the depth. The outermost one starts everything gathered,
    // including what was asked for within inner batches.
    if (--pending_swaps.depth > 0)
        return;
    std::vector<std::pair<std::uint64_t, std::pair<engine::InstanceId, SwapAnimation>>> order;
    order.reserve(pending_swaps.of_piece.size());
    // The entries are copied out and the map emptied before any animation starts, so the next
    // batch begins with nothing pending.
    for (const auto& [id, entry] : pending_swaps.of_piece)
        order.push_back({entry.asked, {id, entry.animation}});
    pending_swaps.of_piece.clear();
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Pieces are looked up again by id, since one may have been destroyed after it asked; such an
    // entry is skipped.
    for (const auto& [asked, made] : order)
        if (auto* piece = engine::runtime().find_as<o_dots_physics_dot>(made.first))
            swap_animation_start(*piece, made.second);
}

void dots_obj_tween_swap(o_dots_physics_dot& piece, double x, double y, int count, int position) {
    const double cx = view_w / 2.0;
    const double cy = view_h / 2.0;
    // Spreads count slots evenly around a circle: of 8 slots, position 2 lies at 90 degrees. A
    // count of 0 would divide by zero and so gives angle 0.
    const double theta = count > 0 ? 360.0 / count * position : 0;
    const auto rad = [](double degrees) { return degrees * std::numbers::pi / 180; };
    // Opposite the ring direction; y grows downward and angles run counterclockwise.
    const double gather_angle = rad(theta + 180);
    // The radius runs from 70 - 80 = -10 up to nearly 85, and a negative one puts the point across
    // the centre. x and y draw their own radius, so the pieces gather in a loose cloud and not on
    // a line. For theta 90 the angle is 270, its sine -1, and the point usually lies below the
    // centre.
    const double gather_x = cx + (70 + (engine::random_real() * 95 - 80)) * std::cos(gather_angle);
    const double gather_y = cy - (70 + (engine::random_real() * 95 - 80)) * std::sin(gather_angle);
    // Taken from the width for both axes. In a view 800 wide the base is 440, and the draws below
    // vary it from 420 to nearly 490, with up to 10 degrees of turn either way.
    const double ring_base = view_w / 2.0 * 1.1;
    const double ring_x = cx + (ring_base + engine::random_real() * 70 - 20) *
                                   std::cos(rad(theta + 180 + engine::random_real() * 20 - 10));
    const double ring_y = cy - (ring_base + engine::random_real() * 70 - 20) *
                                   std::sin(rad(theta + 180 + engine::random_real() * 20 - 10));
    const SwapAnimation animation{gather_x, gather_y, ring_x, ring_y, x, y};
    if (pending_swaps.depth == 0) {
        swap_animation_start(piece, animation);
        return;
    }
    // The piece moves as soon as it is asked to, as it would with its animation made now.
    piece.is_moving = true;
    piece.is_moving_in_fact = true;
    // Asking again for the same piece overwrites its entry and takes a new number. Requests for A,
    // B and A again therefore start B first and then A, with A's second path.
    pending_swaps.of_piece[piece.id()] = {animation, ++pending_swaps.asked};
}

}  // namespace tolvane
