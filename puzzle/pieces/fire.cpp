/*
 * Spreads fire one cell at a time and ends black fires that are hit. A spread call gathers the
 * fires and spawners that are neither resting nor covered, orders them by distance to the first
 * spawner when there is one, and searches their neighbours twice: first for a dot or key to burn,
 * then for an empty cell. Gathering also clears the rest flags, so a rest costs a source one
 * spread call. Apart from spreading, a hit black fire swaps its record for a stone's, and both
 * kinds report their end through flags on the core.
 */
#include "puzzle/pieces/fire.h"

#include <cmath>
#include <vector>

#include "core/audio/sound_table.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_prepare.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr int sound_fire_appear = 13;

// The flag is read before it is cleared, and it is cleared for covered fires too. A second call in
// the same turn would therefore find the resting fires ready again.
template <class Fire>
void gather(std::vector<o_dots_piece*>& sources, const o_dots_core& core) {
    for (Fire* fire : engine::runtime().all<Fire>()) {
        if (!fire->is_inactive && !dots_grid_is_covered(grid_cell(core.grid_of_objects, fire->X, fire->Y)))
            sources.push_back(fire);
        fire->is_inactive = false;
    }
}

// is_empty_cells decides only for a cell without a record; a dot or key qualifies in either pass.
bool burnable(const o_dots_core& core, const board_cell* cell, bool is_empty_cells) {
    if (!cell || dots_grid_is_covered(cell))
        return false;
    if (!cell->o)
        return is_empty_cells;
    if (cell->o->t != piece::dot && cell->o->t != piece::key)
        return false;
    // The record can outlive its instance, so a lookup that finds nothing counts as not burnable.
    const auto* p = engine::runtime().find_as<o_dots_piece>(cell->o->i);
    (void)core;
    return p && p->is_active && dots_grid_is_chain(cell) == engine::noone;
}

// The burned piece dies without counting and without a death check (so no ice cracks under it); the
// new fire takes its record's place.
void burn_quietly(o_dots_piece& p) {
    p.hp = 0;
    p.is_destroyed = true;
    p.is_destroy_event = false;
    // The cell is about to hold the new fire's record, so the dying piece must not take a record
    // out of it.
    p.is_delete_from_grid = false;
    if (auto* dot = dynamic_cast<o_dots_dot*>(&p))
        dot->is_flask_effect = false;
}

}  // namespace

void o_dots_black_fire::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    double frame = 0;
    if (const o_dots_core* core = dots_core())
        frame = static_cast<double>(core->counter);
    // The radius swings between 1.0 and 1.2 dot radii, and one swing takes about 126 counts of the
    // core's counter (2 pi times 20).
    const double r = (1.1 + 0.1 * std::sin(frame / 20)) * dots_radius;
    gfx->draw_set_alpha(0.9 * image_alpha);
    gfx->draw_circle_colour(x, y, r * image_xscale, engine::make_colour_rgb(255, 160, 64), engine::c_black,
                            false);
    // The alpha belongs to the shared graphics state, so it is put back for whatever draws next.
    gfx->draw_set_alpha(1);
}

bool dots_fire_find_and_burn(const std::vector<o_dots_piece*>& list_of_fire, bool is_empty_cells, int type) {
    o_dots_core* core = dots_core();
    if (!core)
        return false;
    // The order settles which neighbour burns when several could: X - 1, then Y - 1, Y + 1 and X +
    // 1.
    static constexpr int sides[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (const o_dots_piece* source : list_of_fire) {
        for (const auto& side : sides) {
            const int x = source->X + side[0];
            const int y = source->Y + side[1];
            board_cell* cell = grid_cell(core->grid_of_objects, x, y);
            if (!burnable(*core, cell, is_empty_cells))
                continue;
            // The old piece is found through the cell's record, so it has to be put out before
            // that record is replaced.
            if (cell->o)
                if (auto* burned = engine::runtime().find_as<o_dots_piece>(cell->o->i))
                    burn_quietly(*burned);
            ObjectRecord record(type);
            o_dots_piece* fire = type == piece::black_fire
                                     ? static_cast<o_dots_piece*>(dots_black_fire_create(x, y))
                                     : dots_fire_create(x, y);
            record.i = fire->id();
            dots_grid_set_object(cell, std::move(record));
            return true;
        }
    }
    return false;
}

bool dots_fire_generate_new_fire(int type) {
    o_dots_core* core = dots_core();
    if (!core)
        return false;
    engine::Runtime& rt = engine::runtime();
    std::vector<o_dots_piece*> sources;
    if (type == piece::black_fire)
        gather<o_dots_black_fire>(sources, *core);
    else
        gather<o_dots_fire_2>(sources, *core);
    const std::vector<o_dots_fire_spawner*> spawners = rt.all<o_dots_fire_spawner>();
    if (!spawners.empty()) {
        for (o_dots_fire_spawner* spawner : spawners) {
            if (spawner->spawn_obj == type && !spawner->is_inactive &&
                !dots_grid_is_covered(grid_cell(core->grid_of_objects, spawner->X, spawner->Y)))
                sources.push_back(spawner);
            spawner->is_inactive = false;
        }
        // Equal distances keep instance order, so a replay is the same on every platform.
        const o_dots_fire_spawner& first = *spawners.front();
        // With the first spawner at (0, 0), a source at (30, 40) is 50 away and goes before one at
        // (60, 0). Without spawners the sources stay in the order they were gathered.
        std::stable_sort(sources.begin(), sources.end(), [&](const o_dots_piece* a, const o_dots_piece* b) {
            return std::hypot(a->x - first.x, a->y - first.y) < std::hypot(b->x - first.x, b->y - first.y);
        });
    }
    // The second pass runs only if no source at all had a dot or key beside it, so a far source
    // with a dot wins over a near one with only empty cells. The short circuit also keeps a call
    // to one new fire.
    return dots_fire_find_and_burn(sources, false, type) || dots_fire_find_and_burn(sources, true, type);
}

void o_dots_black_fire::on_step() {
    o_dots_physics_dot::on_step();
    // A blast counts as one hit, as a chain's or a shot's does.
    if (is_blowing_up_from_bomb != 0 || is_blowing_up_from_charge_bomb != 0) {
        is_blowing_up_from_bomb = is_blowing_up_from_charge_bomb = 0;
        is_hit = 1;
    }
    // The instance lives on while it shrinks; is_left_ keeps a later hit from making a second
    // stone.
    if (is_hit <= 0 || is_left_)
        return;
    is_hit = 0;
    is_left_ = true;
    o_dots_core* core = dots_core();
    if (core) {
        board_cell* cell = grid_cell(core->grid_of_objects, X, Y);
        dots_grid_delete_object_of(cell, id());
        ObjectRecord stone(piece::stone);
        stone.h = 1;
        // The creation height is shared by the whole core, so it is zero for this stone only and
        // then restored for the pieces made after it.
        const double lift = core->height_of_obj_creation;
        core->height_of_obj_creation = 0;
        stone.i = dots_stone_create(X, Y, 1)->id();
        core->height_of_obj_creation = lift;
        dots_grid_set_object(cell, std::move(stone));
        core->is_black_fire_was_destroyed = true;
    }
    engine::tween(*this)
        .to(&engine::Instance::image_xscale, 0)
        .to(&engine::Instance::image_yscale, 0)
        .over(0.2)
        .after(destroy_delay)
        .on_complete([this] { engine::runtime().destroy(this); })
        .start();
}

void o_dots_fire_2::on_create() {
    o_dots_piece::on_create();
    sound_arr_play(sound_fire_appear);
}

void o_dots_fire_2::on_death_always() {
    if (o_dots_core* core = dots_core())
        core->is_fired_dot_was_destroyed = true;
}

}  // namespace tolvane
