/*
 * Gives stones and flasks their reactions to hits, their deaths and their drawing. The base
 * piece's user events call hit_reaction and death_check: a stone keeps the base death check and
 * adds its goal count and its own destroy tween, while a flask replaces the check with a refill. A
 * flask whose hp reaches 0 marks random dots through dots_flask_blow_up. Both kinds also set flags
 * on the tutorial controller when there is one.
 */
#include "puzzle/pieces/stone_flask.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/audio/sound_table.h"
#include "engine/data/random.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/effects.h"
#include "puzzle/hits.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr int sound_finger_scanner = 18;
constexpr double flask_fill_hits = 3;
constexpr double destroy_seconds = 0.2;
constexpr int sound_stone_destroy = 9;

}  // namespace

void o_dots_stone::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const std::string sprite = dots_get_sprite(piece::stone);
    // Both scales go into one size: with 76 px cells, an x scale of 0.5 and a y scale of 1 give a
    // stone 38 px wide, turned by 45 degrees.
    const double scale = scale_to(*gfx, sprite, distance_between_dots * image_xscale * image_yscale);
    draw_piece_sprite(*gfx, sprite, draw_frame(), x, y, scale, scale, image_angle + 90 - 90 * image_xscale,
                      dots_obj_blackout_event_draw(*this, 0xFFFFFF), image_alpha);
}

std::string o_dots_flask::draw_label() const {
    return number_label(number);
}

void dots_flask_blow_up(o_dots_flask& flask) {
    std::vector<o_dots_dot*> candidates;
    for (o_dots_dot* dot : engine::runtime().all<o_dots_dot>())
        if (dot->hp > 0 && dot->is_active && !dot->is_blowing_up && !dot->is_flask_effect &&
            !dot->is_in_chain)
            candidates.push_back(dot);
    // Taking the front of a shuffled list picks distinct dots; with number 3 and two candidates,
    // both are marked.
    engine::random_shuffle(candidates);
    const size_t marked = std::min(candidates.size(), static_cast<size_t>(whole_count(flask.number)));
    for (size_t i = 0; i < marked; ++i)
        dots_dot_flask_effect_appear(*candidates[i]);
    sound_arr_play(sound_finger_scanner);
    if (auto* tutorial = engine::runtime().first<o_dots_tutorial_controller>())
        tutorial->is_director_scanner_activate = true;
}

void o_dots_flask::on_step() {
    o_dots_piece::on_step();
    // hp 3 gives progress 0 and hp 1 gives 2, the last frame draw_frame allows.
    progress = flask_fill_hits - hp;
}

void o_dots_flask::hit_reaction() {
    if (auto* tutorial = engine::runtime().first<o_dots_tutorial_controller>())
        tutorial->is_was_scanner_hit = true;
}

void o_dots_flask::death_check() {
    if (hp != 0 || is_destroyed)
        return;
    if (is_can_be_destroyed) {
        is_destroyed = true;
    } else {
        // Back to three hits, so the next step shows progress 0 again.
        hp = flask_fill_hits;
        is_blowing_up = false;
    }
    dots_flask_blow_up(*this);
}

void o_dots_stone::on_death_counted() {
    count_goal(std::to_string(piece::stone));
}

void o_dots_stone::hit_reaction() {
    // This runs after hp was lowered. At 0 the destroy tween plays the same sound, so only the hit
    // that leaves one point reacts here.
    if (hp != 1)
        return;
    sound_arr_play(sound_stone_destroy);
    squash(*this, &engine::Instance::image_yscale);
}

engine::TweenId o_dots_stone::destroy_tween_start() {
    sound_arr_play(sound_stone_destroy, destroy_delay);
    return engine::tween(*this)
        .to(&engine::Instance::image_xscale, 0)
        .to(&engine::Instance::image_alpha, 0.3)
        .over(destroy_seconds)
        .after(destroy_delay)
        .start();
}

void o_dots_stone::on_step() {
    o_dots_physics_dot::on_step();
    if (is_from_bug_appear && image_xscale > 0.9) {
        // Cleared at once, so the tutorial is told one time per stone.
        is_from_bug_appear = false;
        if (o_dots_tutorial_controller* t = tutorial())
            t->is_director_bugs_explosion = true;
    }
}

}  // namespace tolvane
