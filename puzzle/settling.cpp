// The falling stage: arrival of moving pieces, the destroy animations, the fall pass and the spawn
// pass, and the test that the board has settled.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/runtime/runtime.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/gameflow.h"
#include "puzzle/movement.h"
#include "puzzle/piece_cast.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/refill.h"

namespace tolvane {

namespace {

using Pieces = std::vector<o_dots_piece*>;

bool delayed_destruction_pending(const Pieces& pieces) {
    for (const o_dots_piece* p : pieces)
        if (p->holds_the_fall())
            return true;
    return false;
}

bool is_settled(const Pieces& pieces) {
    if (delayed_destruction_pending(pieces))
        return false;
    for (o_dots_piece* p : pieces) {
        if (p->is_destroyed && p->is_hit_taking())
            return false;
        if (const o_dots_physics_dot* physical = p->as_physical()) {
            if (physical->is_moving_in_fact || physical->is_destroyed || physical->is_teleported)
                return false;
            if (physical->hp == 0 && p->is_goal_dot())
                return false;
        }
    }
    return true;
}

bool already_teleported(const o_dots_core& core, engine::InstanceId piece, int cell_index) {
    return std::find(core.teleports_this_settling.begin(), core.teleports_this_settling.end(),
                     std::pair<engine::InstanceId, int>(piece, cell_index)) !=
           core.teleports_this_settling.end();
}

// The exit of the entrance portal in this cell, when there is one.
const o_dots_portal* exit_of(const board_cell& cell) {
    const SpecialRecord* s = dots_grid_find_special_by_type(&cell, piece::portal);
    if (!s)
        return nullptr;
    const auto* entrance = engine::runtime().find_as<o_dots_portal>(s->i);
    return entrance ? dots_portal_find_brother(*entrance) : nullptr;
}

}  // namespace

void dots_game_step_optimal() {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    // The free rows of a column, first found first filled: one list read from its head, made once for
    // every column.
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(2 * core->level_height + 2));
    for (int x = 0; x < core->level_width; ++x) {
        rows.clear();
        size_t head = 0;
        const auto free_rows_clear = [&] {
            rows.clear();
            head = 0;
        };
        for (int y = core->level_height - 1; y >= 0; --y) {
            board_cell& cell = core->grid_of_objects.at(x, y);
            if (dots_grid_is_ready_to_place(&cell)) {
                rows.push_back(y);
                continue;
            }
            if (dots_grid_is_space(&cell))
                continue;
            if (dots_grid_is_covered(&cell)) {
                free_rows_clear();
                continue;
            }
            // The falling piece of the cell (dots_grid_is_physical's test, found once).
            auto* p = cell.o ? piece_find_as<o_dots_physics_dot>(cell.o->i) : nullptr;
            if (!p || dots_grid_is_chain(&cell) != engine::noone) {
                free_rows_clear();
                continue;
            }
            const engine::InstanceId id = cell.o->i;
            const bool on_entrance = dots_grid_is_portal_in(&cell);
            if (on_entrance && !p->is_moving_in_fact && !p->is_teleported) {
                const o_dots_portal* exit = exit_of(cell);
                const int index = y + x * core->level_height;
                if (exit && dots_grid_is_empty_cell(grid_cell(core->grid_of_objects, exit->X, exit->Y)) &&
                    !already_teleported(*core, id, index)) {
                    core->teleports_this_settling.emplace_back(id, index);
                    dots_obj_tween_portal(*p, exit->X, exit->Y);
                    continue;
                }
            }
            if (p->is_teleported)
                continue;
            if (head < rows.size()) {
                const int row = rows[head++];
                dots_obj_shift_to(*p, x, row);
                rows.push_back(y);
                continue;
            }
            if (!on_entrance && cell.o->t == piece::goal_dot &&
                (core->grid_of_level_meta_info.at(x, y) & meta_column_bottom) && p->is_active)
                p->hp = 0;
        }
    }
}

void dots_game_spawn_optimal() {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    CellPlaces places;
    for (int x = 0; x < core->level_width; ++x)
        for (int y = 0; y < core->level_height; ++y) {
            const board_cell& cell = core->grid_of_objects.at(x, y);
            if (dots_grid_is_ready_to_place(&cell))
                places.emplace_back(x, y);
            else if (!dots_grid_is_space(&cell))
                break;
        }
    if (!places.empty())
        dots_obj_spawn_objects(std::move(places));
}

bool dots_game_is_settled() {
    return is_settled(engine::runtime().all<o_dots_piece>());
}

bool dots_game_falling_frame() {
    engine::Runtime& rt = engine::runtime();
    const Pieces pieces = rt.all<o_dots_piece>();
    const double arrival = 1.5 * dots_radius;
    for (o_dots_piece* piece : pieces) {
        o_dots_physics_dot* p = piece->as_physical();
        if (!p)
            continue;
        if (p->is_moving_in_fact && std::fabs(p->y - dots_grid_y_in_px(p->Y)) < arrival)
            p->is_moving_in_fact = false;
        p->x = std::floor(p->x);
        p->y = std::floor(p->y);
    }
    // The list of pieces stands while none was made and none has gone.
    const std::uint64_t before = rt.structure_changes();
    Pieces fresh;
    const auto current = [&]() -> const Pieces& {
        if (rt.structure_changes() == before)
            return pieces;
        fresh = rt.all<o_dots_piece>();
        return fresh;
    };
    // The destroy animations: every kind takes user event 2 without doing anything until it is dying,
    // so the round asks only the pieces dying when their turn comes, in the round's order, and is left
    // out when none is dying as it starts.
    if (std::ranges::any_of(pieces, [](const o_dots_piece* p) { return p->is_destroyed; })) {
        const o_dots_core* core = dots_core();
        dots_gameflow_event_iterator(core ? core->exploding_obj : dots_exploding_list(), 2, false,
                                     [](const o_dots_piece& p) { return p.is_destroyed; });
    }
    // Asked of the pieces left after the destroy animations: a dying pacman that went in this frame
    // no longer holds the fall, so its cell fills now instead of the board settling around a hole.
    if (!delayed_destruction_pending(current())) {
        dots_game_step_optimal();
        dots_game_spawn_optimal();
    }
    // The passes made new pieces and the destroy animations may have ended some.
    return is_settled(current());
}

}  // namespace tolvane
