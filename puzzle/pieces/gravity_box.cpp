/*
 * Carries another piece inside a falling box and hands it the cell when the box breaks. The held
 * piece exists twice over: as an instance named by inner_piece and as a record nested in the box's
 * own record. The step handlers keep the instance inactive and in place, and release joins both
 * halves again in the cell.
 */
#include "puzzle/pieces/gravity_box.h"

#include "core/audio/sound_table.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr int sound_gravity_box_hit = 3;

}  // namespace

void o_dots_gravity_box::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    draw_piece_sprite(*gfx, "s_gravity_box_clean", hp >= 2 ? 1 : 0, x, y, image_xscale, image_yscale, 0,
                      0xFFFFFF, 0.8 * image_alpha);
}

void o_dots_gravity_box::hit_reaction() {
    if (hp == 1)
        sound_arr_play(sound_gravity_box_hit);
}

void o_dots_gravity_box::on_user_event(int number) {
    if (number == 15) {
        release();
        return;
    }
    if (number != 2) {
        o_dots_piece::on_user_event(number);
        return;
    }
    // The fade keeps the cell's record until its end, when the release puts the held one in its place.
    if (!is_destroyed)
        return;
    engine::Tweener& tweener = engine::Tweener::current();
    if (destroy_tween == engine::no_tween || !tweener.exists(destroy_tween)) {
        destroy_tween = destroy_tween_start();
    } else if (tweener.finished(destroy_tween)) {
        // The release must come before the destruction, since it needs the box's id and its record
        // still in the cell.
        engine::runtime().perform_user_event(id(), 15);
        engine::runtime().destroy(this);
    }
}

void o_dots_gravity_box::delete_own_record() {
    // Under a charge-bomb blast the box gives its cell the held piece instead of emptying it.
    engine::runtime().perform_user_event(id(), 15);
}

engine::TweenId o_dots_gravity_box::destroy_tween_start() {
    return engine::tween(*this)
        .to(&engine::Instance::image_alpha, 0)
        .over(destroy_animation_seconds())
        .after(destroy_delay)
        .start();
}

void o_dots_gravity_box::release() {
    o_dots_core* core = dots_core();
    board_cell* cell = core ? grid_cell(core->grid_of_objects, X, Y) : nullptr;
    // After a release the cell's record carries the held piece's id, so a second user event 15
    // stops here and changes nothing.
    if (!cell || !cell->o || cell->o->i != id())
        return;
    // The nested record is taken out first because the box's record, which owns it, is overwritten
    // below.
    std::unique_ptr<ObjectRecord> held = std::move(cell->o->ob);
    auto* inner = engine::runtime().find_as<o_dots_piece>(inner_piece);
    inner_piece = engine::noone;
    if (!held || !inner) {
        // Nothing left to put back: the cell is simply empty.
        cell->o.reset();
        return;
    }
    held->i = inner->id();
    cell->o = std::move(*held);
    inner->X = X;
    inner->Y = Y;
    inner->is_active = true;
    inner->x = dots_grid_x_in_px(X);
    inner->y = dots_grid_y_in_px(Y);
    // While held, the piece copied the box's horizontal scale, so its size and alpha are set
    // afresh.
    inner->image_xscale = inner->image_yscale = inner->image_alpha = 1;
}

void o_dots_gravity_box::on_step() {
    o_dots_physics_dot::on_step();
    // This follows the base step so that the held piece gets the cell the box has after any fall
    // in it.
    if (auto* inner = engine::runtime().find_as<o_dots_piece>(inner_piece)) {
        inner->is_active = false;
        inner->X = X;
        inner->Y = Y;
    }
}

void o_dots_gravity_box::on_end_step() {
    auto* inner = engine::runtime().find_as<o_dots_physics_dot>(inner_piece);
    // A held piece that is itself moving keeps its own position until it comes to rest.
    if (!inner || inner->is_moving)
        return;
    inner->x = x;
    inner->y = y;
    if (!is_destroyed)
        inner->image_xscale = image_xscale;
}

}  // namespace tolvane
