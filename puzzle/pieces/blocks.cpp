/*
 * Draws the four kinds of block and carries out their breaking. Bomb and colour blocks only supply
 * hooks for sounds, label, tint and the closing tween. The turn block handles stage event 2
 * itself: death_check marks it destroyed and pays out its turns, and later calls of the event play
 * its animation, free the cell and remove it. The twin block does its whole life in its step,
 * where hits, blasts and broken halves meet in hp_1 and hp_2, and it leaves once both are 0.
 */
#include "puzzle/pieces/blocks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio/sound_table.h"
#include "core/draw/draw_helpers.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr double destroy_seconds = 0.2;
constexpr int sound_block_hit = 0;
constexpr int sound_block_destroy = 1;

// Narrows the piece to nothing across its width only; the height stays. The delay is read when the
// tween starts, so destroy_delay has to be set before this call.
engine::TweenId narrow_away(o_dots_piece& p, double seconds) {
    return engine::tween(p).to(&engine::Instance::image_xscale, 0).over(seconds).after(p.destroy_delay).start();
}

}  // namespace

void o_dots_turn_block::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const bool idle = animation.current_animation != "DESTROY";
    const std::string& sprite = animation.sprite_name.empty() ? std::string("s_turn_block") : animation.sprite_name;
    // Hit points pick the idle frame: 3 gives frame 2 and 1 gives frame 0. At 0 the clamp holds
    // frame 0 while a delayed "DESTROY" has yet to begin.
    const double frame = idle ? std::max(0.0, hp - 1) : animation.current_frame;
    draw_piece_sprite(*gfx, sprite, frame, x, y, image_xscale, image_yscale, image_angle,
                      engine::make_colour_rgb(0, 128, 128), image_alpha);
    // The number goes as the tile breaks.
    if (idle)
        draw_label_outlined(*gfx, x, y, number_label(turn), image_alpha);
}

int o_dots_color_block::draw_colour() const {
    // "any" takes a fixed tint and does not go through the colour lookup.
    return color == "any" ? engine::make_colour_rgb(245, 230, 212) : colour_of(color);
}

std::string o_dots_color_block::draw_label() const {
    return number_label(hp);
}

void o_dots_bomb_block::hit_reaction() {
    // Sounds at exactly 2; a reaction at 3 or 1 stays silent.
    if (hp == 2)
        sound_arr_play(sound_block_hit);
}

engine::TweenId o_dots_bomb_block::destroy_tween_start() {
    // The sound gets the same delay as the narrowing, so the two begin together.
    sound_arr_play(sound_block_destroy, destroy_delay);
    return narrow_away(*this, destroy_seconds);
}

void o_dots_color_block::hit_reaction() {
    if (hp == 2)
        sound_arr_play(sound_block_hit);
}

engine::TweenId o_dots_color_block::destroy_tween_start() {
    sound_arr_play(sound_block_destroy, destroy_delay);
    return narrow_away(*this, destroy_seconds);
}

void o_dots_turn_block::death_check() {
    // The is_destroyed test makes the payout happen once, however often this is called while hp
    // stays 0.
    if (hp != 0 || is_destroyed)
        return;
    is_destroyed = true;
    if (dots_goal_is_exist("max_turns")) {
        // The turns go into the goal first, because the core's remaining count is recomputed from
        // it right after.
        dots_goal_add("max_turns", turn);
        if (o_dots_core* core = dots_core())
            core->remain_turns = dots_remain_turns();
    }
}

void o_dots_turn_block::on_create() {
    o_dots_piece::on_create();
    animation_event_create(animation, *this, "TurnBlock", "IDLE");
}

void o_dots_turn_block::on_step() {
    o_dots_piece::on_step();
    animation_event_step(animation);
}

void o_dots_turn_block::on_user_event(int number) {
    if (number != 2) {
        o_dots_piece::on_user_event(number);
        return;
    }
    if (!is_destroyed)
        return;
    // Being hidden also serves as the mark, tested at the end of this method, that the animation
    // is over.
    if (animation_is_complete(animation, "DESTROY"))
        visible = false;
    // The first pass only starts things. The scale is tweened to the value it already has, so
    // nothing changes on screen and the tween acts as a timer whose progress can be read.
    if (destroy_tween == engine::no_tween) {
        // The wait, and "DESTROY" after the same delay.
        destroy_tween = engine::tween(*this)
                            .to(&engine::Instance::image_xscale, image_xscale)
                            .over(destroy_seconds)
                            .after(destroy_delay)
                            .start();
        animation_start_delay(animation, "DESTROY", destroy_delay);
        return;
    }
    engine::Tweener& tweener = engine::Tweener::current();
    const bool waited = ended(destroy_tween);
    // The cell is given up part way through the wait, before the block has gone. The flag keeps
    // the record from being deleted twice, and the ended test covers a tween that finished without
    // being seen past 0.4.
    if (is_delete_from_grid && !is_was_deleted_from_grid &&
        (waited || tweener.progress(destroy_tween) > 0.4)) {
        delete_own_record();
        is_was_deleted_from_grid = true;
    }
    if (waited && !visible)
        engine::runtime().destroy(this);
}

// Only zeroes the halves; the next step sees the result and starts the leaving. With color "red"
// and color_2 "blue", a red chain carrying just the first-half bit clears hp_1 and leaves hp_2 as
// it was.
void o_dots_twin_block::chain_hit(int damage, const std::string& colour) {
    // A chain-cell value breaks both halves whatever their colours.
    if (damage_is_chain_cell(damage)) {
        hp_1 = hp_2 = 0;
        return;
    }
    if (colour == color && (damage & damage_twin_first_half) != 0)
        hp_1 = 0;
    if (colour == color_2 && (damage & damage_twin_second_half) != 0)
        hp_2 = 0;
}

void o_dots_twin_block::on_step() {
    // Blasts reach it through the counters every piece has; it keeps them as its own count.
    is_blown_up += is_blowing_up_from_bomb + is_blowing_up_from_charge_bomb;
    // Cleared once added, or the same blast would be counted again on the next step.
    is_blowing_up_from_bomb = is_blowing_up_from_charge_bomb = 0;
    if (is_hit > 0) {
        is_hit = 0;
        hp_1 = hp_2 = 0;
    }
    // One blast is used up per step. Zeroing destroy_delay here, ahead of the narrowing started
    // below, makes a blasted block go at once.
    if (is_blown_up > 0) {
        engine::tween(*this).to(&o_dots_twin_block::blend_black, 1).over(destroy_seconds).start();
        destroy_delay = 0;
        is_blown_up -= 1;
        hp_1 = hp_2 = 0;
    }
    if (hp_1 > 0 || hp_2 > 0)
        return;
    // The first step with both halves broken starts the narrowing; later steps wait for its end
    // before removing record and instance.
    if (destroy_tween == engine::no_tween) {
        destroy_tween = narrow_away(*this, destroy_seconds);
        is_destroyed = true;
    } else if (ended(destroy_tween)) {
        delete_own_record();
        engine::runtime().destroy(this);
    }
}

void o_dots_twin_block::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // Turns the darkening into a grey multiplier: blend_black 0 gives 255, 0.5 gives 128 and 1
    // gives black.
    const double keep = 1 - std::clamp(blend_black, 0.0, 1.0);
    const int grey = static_cast<int>(std::lround(255 * keep));
    const int blend = engine::make_colour_rgb(grey, grey, grey);
    // The sheet holds both halves: the first uses its colour index, or 5 when broken, and the
    // second starts at 6, with 11 when broken. A color_2_ind of 2 thus draws frame 8.
    draw_piece_sprite(*gfx, "s_twin_block", hp_1 > 0 ? color_ind : 5, x, y, image_xscale, image_yscale, 0, blend,
                  image_alpha);
    draw_piece_sprite(*gfx, "s_twin_block", hp_2 > 0 ? 6 + color_2_ind : 11, x, y, image_xscale, image_yscale, 0,
                  blend, image_alpha);
}

}  // namespace tolvane
