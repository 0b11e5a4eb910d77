/*
 * Draws the pieces lying over or under a cell's main piece and carries them through hits and
 * turns. A chain or iceblock exists both as a special record in its board cell and as an instance,
 * tied together by id. A hit on ice lowers the count in both, and the ice's own step then plays
 * its end and clears the cell. The chain leaves that timing to the base piece's destroy animation,
 * supplying just the tween and the removal of the record.
 */
#include "puzzle/pieces/overlays.h"

#include <algorithm>
#include <string>

#include "core/audio/sound_table.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/goals.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr double destroy_seconds = 0.2;
constexpr int sound_chain_destroy = 8;
constexpr int sound_powder_armour = 17;

}  // namespace

void o_dots_dead_pixel::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const std::string sprite = dots_get_sprite(piece::dead_pixel);
    const double scale = scale_to(*gfx, sprite, distance_between_dots);
    draw_piece_sprite(*gfx, sprite, 0, x, y, scale, scale, 0, image_blend, image_alpha);
}

void o_dots_powder::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const engine::SpriteId sprite = dots_sprite_id(dots_get_sprite(piece::powder));
    if (!gfx->sprite_exists(sprite))
        return;
    const double half = distance_between_dots / 2;
    gfx->draw_sprite_stretched_ext(sprite, 0, x - half, y - half, distance_between_dots, distance_between_dots,
                                   engine::c_white, image_alpha);
}

// The base version removes the cell's main object, but a chain is kept among the cell's specials.
// The id test leaves the record alone when it belongs to another chain.
void o_dots_chain::delete_own_record() {
    o_dots_core* core = dots_core();
    board_cell* cell = core ? grid_cell(core->grid_of_objects, X, Y) : nullptr;
    if (const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::chain); s && s->i == id())
        dots_grid_delete_special(cell, piece::chain);
}

void o_dots_chain::hit_reaction() {
    if (hp == 0) {
        sound_arr_play(sound_chain_destroy);
    } else if (hp == 1) {
        // The crossing chain fades out, and the one left gives a little.
        engine::tween(*this).to(&engine::Instance::image_yscale, 0).over(destroy_seconds).start();
        // The squash takes the x axis because image_yscale is busy as the crossing chain's fade;
        // on_draw never uses it as a height.
        squash(*this, &engine::Instance::image_xscale);
    }
}

engine::TweenId o_dots_chain::destroy_tween_start() {
    if (o_dots_tutorial_controller* t = tutorial())
        t->is_chain_was_destroy = true;
    // Fades instead of shrinking. The base's destroy_animation_step keeps the returned id to time
    // the record's release and the instance's end.
    return engine::tween(*this)
        .to(&engine::Instance::image_alpha, 0)
        .over(destroy_animation_seconds())
        .after(destroy_delay)
        .start();
}

void o_dots_chain::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    draw_piece_sprite(*gfx, "s_chain", 0, x, y, image_xscale, 1, image_angle, 0xFFFFFF, image_alpha);
    if (image_yscale > 0)
        draw_piece_sprite(*gfx, "s_chain", 1, x, y, image_xscale, 1, image_angle, 0xFFFFFF,
                      image_alpha * std::min(image_yscale, 1.0));
}

void dots_iceblock_destroy(const o_dots_piece& piece) {
    board_cell* cell = own_cell(piece);
    SpecialRecord* ice = dots_grid_find_special_by_type(cell, piece::ice_block);
    if (!ice)
        return;
    // A record without a count is taken as 1, so one hit brings it to 0; a count of 3 becomes 2.
    // The piece gets the same number, since its step and label read hp and not the record.
    const double left = std::max(0.0, ice->h_or(1) - 1);
    ice->h = left;
    if (auto* ice_piece = engine::runtime().find_as<o_dots_iceblock>(ice->i))
        ice_piece->hp = left;
}

void o_dots_iceblock::on_step() {
    hp = std::max(0.0, hp);
    if (hp != 0)
        return;
    // The unset tween marks the first step at 0 hit points, so the goal is counted here and not
    // again on the steps that wait for the tween.
    if (destroy_tween == engine::no_tween) {
        is_destroyed = true;
        destroy_tween = engine::tween(*this).to(&engine::Instance::image_xscale, 0).over(destroy_seconds).start();
        if (dots_goal_is_exist("4"))
            dots_goal_add_progress("4");
        return;
    }
    if (!ended(destroy_tween))
        return;
    // The record stays until the narrowing has ended, so the cell counts as iced during the
    // animation.
    board_cell* cell = own_cell(*this);
    if (const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::ice_block); s && s->i == id())
        dots_grid_delete_special(cell, piece::ice_block);
    engine::runtime().destroy(this);
}

void o_dots_iceblock::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // One scale drives both axes: at image_xscale 0.5 the square covers half the cell's width and
    // height.
    const double half = distance_between_dots / 2 * image_xscale;
    gfx->draw_set_alpha(image_alpha);
    gfx->draw_set_colour(engine::make_colour_rgb(0, 255, 255));
    gfx->draw_rectangle(x - half, y - half, x + half, y + half, false);
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(engine::make_colour_rgb(0, 0, 255));
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_text(x + half - 10, y - half + 10, std::to_string(whole_count(hp)));
    // Alignment and colour are state of the graphics object, so they are put back for whatever
    // draws next.
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_colour(engine::c_white);
}

void dots_overlay_dots_next_turn() {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    for (o_dots_dot* dot : engine::runtime().all<o_dots_dot>()) {
        if (dot->is_destroyed)
            continue;
        const board_cell* cell = grid_cell(core->grid_of_objects, dot->X, dot->Y);
        // Skips a dot that is not the one its cell records.
        if (!cell || !cell->o || cell->o->i != dot->id())
            continue;
        // A dot with is_rnd_per_turn set is left out here. For the others the name, index and
        // booster colour change together, so they keep agreeing.
        if (dots_grid_is_dead_pixel(cell) && !dot->is_rnd_per_turn) {
            dot->color = dots_dot_random_color(dot->color);
            dot->color_ind = dots_color_index(dot->color);
            dot->booster_hit_color = dot->color;
        }
        // Exactly 1 hit point means the shield is gone but the dot lives; at 2 there is nothing to
        // regrow.
        if (!dot->is_was_hit && dots_grid_is_powder(cell) && dot->hp == 1) {
            dot->hp = 2;
            sound_arr_play(sound_powder_armour);
        }
    }
}

}  // namespace tolvane
