/*
 * Gives dots their look and their effects, and holds the actions that work on a whole colour.
 * Removal by colour has two routes: one marks cells in the core's damage grid, the other hits dots
 * and keys directly and throws off those the hit will kill. The throw sets a flag that
 * destroy_tween_start reads later, so that a thrown dot waits instead of shrinking. Deaths feed
 * back into charge bombs and goals through the on_death hooks.
 */
#include "puzzle/pieces/dot.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/audio/sound_table.h"
#include "core/log.h"
#include "engine/data/random.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/hits.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"
#include "services/platform_services.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr int sound_square_dot = 2;
constexpr double colour_hit_damage = 5;
constexpr double thrown_depth = -60;
constexpr double colour_hit_wait_seconds = 0.4;

bool covered(const o_dots_core& core, const o_dots_piece& piece) {
    return dots_grid_is_covered(grid_cell(core.grid_of_objects, piece.X, piece.Y));
}

// The colour-hit throw: away from the aim point, or straight up for a piece standing on it.
void throw_off(o_dots_physics_dot& piece) {
    const engine::Input* input = engine::Current<engine::Input>::find();
    const engine::InputPoint pointer =
        input ? input->world() : engine::InputPoint{view_w / 2.0, view_h / 2.0};
    // The aim point is the pointer drawn in towards the middle: a pointer at the left edge aims at
    // 10% of the width, one at the right edge at 90%, and a central one stays put. Without input
    // the centre is used.
    const double aim_x = 0.1 * view_w + 0.8 * pointer.x;
    const double aim_y = 0.1 * view_h + 0.8 * pointer.y;
    const double from_centre = std::hypot(piece.x - view_w / 2.0, piece.y - view_h / 2.0);
    // Pieces further from the centre fly further. With a view 1000 high, a piece 100 from the
    // centre travels (500 + 100) * 1.1 = 660.
    const double reach = (view_h / 2.0 + from_centre) * 1.1;
    double dx = piece.x - aim_x;
    double dy = piece.y - aim_y;
    const double length = std::hypot(dx, dy);
    // Dividing by a length of nearly 0 would give no usable direction, so such a piece is sent
    // straight up.
    if (length < 1e-9) {
        dx = 0;
        dy = -1;
    } else {
        dx /= length;
        dy /= length;
    }
    engine::Tweener& tweener = engine::Tweener::current();
    // An earlier move still running would write x and y along with the throw, so it is dropped
    // first.
    if (piece.move_tween != engine::no_tween)
        tweener.discard(piece.move_tween);
    piece.move_tween = engine::tween(piece)
                           .to(&engine::Instance::x, piece.x + dx * reach)
                           .to(&engine::Instance::y, piece.y + dy * reach)
                           .over(0.45)
                           .ease(engine::Ease::in_quint)
                           .start();
    piece.is_moving = true;
    // Above the flash of the board.
    piece.depth = thrown_depth;
}

}  // namespace

int o_dots_dot::draw_colour() const {
    return colour_of(color);
}

void o_dots_dot::on_create() {
    o_dots_piece::on_create();
    // The flask effect tweens this field by its name, which has to be registered first.
    register_property("flask_effect_scale");
}

void o_dots_dot::on_step() {
    o_dots_physics_dot::on_step();
    if (booster_shuffle_effect_strength <= 0 && !is_booster_shuffle_effect)
        return;
    const double aim = is_booster_shuffle_effect ? 1 : 0;
    // Closes a fifth of the gap per step: from 0 the strength goes 0.2, 0.36, 0.488. Such easing
    // only creeps towards 0, so the snap below ends it and lets the early return take over.
    booster_shuffle_effect_strength += (aim - booster_shuffle_effect_strength) * 0.2;
    if (booster_shuffle_effect_strength < 1e-3 && !is_booster_shuffle_effect)
        booster_shuffle_effect_strength = 0;
    const o_dots_core* core = dots_core();
    if (core && core->counter % 4 == 0) {
        // The cast drops the fraction: full strength gives 2 pixels, 0.5 gives 1, and below 0.4 it
        // is 0. The targets thus fall to 0 well before the strength does, which gives the offsets
        // time to settle.
        const long long amplitude = static_cast<long long>(2.5 * booster_shuffle_effect_strength);
        booster_shuffle_effect_x_target = static_cast<double>(engine::random_int(-amplitude, amplitude));
        booster_shuffle_effect_y_target = static_cast<double>(engine::random_int(-amplitude, amplitude));
    }
    // A new target comes only on every fourth count; moving 40% of the way per step smooths the
    // jumps between them.
    booster_shuffle_effect_x += (booster_shuffle_effect_x_target - booster_shuffle_effect_x) * 0.4;
    booster_shuffle_effect_y += (booster_shuffle_effect_y_target - booster_shuffle_effect_y) * 0.4;
}

void o_dots_dot::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const o_dots_core* core = dots_core();
    const double counter = core ? static_cast<double>(core->counter) : 0;
    if (is_rnd_per_turn) {
        // The angle is worked out in degrees and then turned into radians. It grows by about 2.09
        // degrees a count, so one swell of 0.03 either way takes about 172 counts.
        const double pulse = 0.03 * std::sin(counter * std::numbers::pi / 1.5 * std::numbers::pi / 180);
        // Drawn first, so it lies behind the dot, and at the cell's place, so it does not follow
        // the dot's own movement or shake.
        draw_piece_sprite(*gfx, "chameleon", 0, dots_grid_x_in_px(X), dots_grid_y_in_px(Y),
                          image_xscale + pulse, image_yscale + pulse, std::fmod(counter, 360), 0xFFFFFF,
                          image_alpha);
    }
    const double at_x = x + booster_shuffle_effect_x;
    const double at_y = y + booster_shuffle_effect_y;
    // The flask scale applies to the dot alone; the shield drawn over it keeps the plain scale.
    draw_piece_sprite(*gfx, "s_dot", 0, at_x, at_y, image_xscale * flask_effect_scale,
                      image_yscale * flask_effect_scale, image_angle,
                      dots_obj_blackout_event_draw(*this, draw_colour()), image_alpha);
    if (hp == 2)
        draw_piece_sprite(*gfx, "powder_shield", 0, at_x, at_y, image_xscale, image_yscale, 0, 0xFFFFFF,
                          image_alpha);
}

void dots_dot_collect_by_id(o_dots_piece& piece) {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    // The id is listed before the pacmen get their event, so a handler that reads the list finds
    // the new dot in it.
    core->list_of_collected_dots.push_back(piece.id());
    engine::Runtime& rt = engine::runtime();
    for (o_dots_pacman* pacman : rt.all<o_dots_pacman>())
        rt.perform_user_event(pacman->id(), 10);
    vibration_short();
}

bool dots_dot_is_neighbor(const o_dots_piece& a, const o_dots_piece& b) {
    // The column and row distances must add up to 1: (2,3) and (3,3) are neighbours, while a
    // diagonal gives 2 and the same cell gives 0.
    return std::abs(a.X - b.X) + std::abs(a.Y - b.Y) == 1;
}

void dots_dot_destroy_by_id(engine::InstanceId id) {
    o_dots_core* core = dots_core();
    const auto* piece = engine::runtime().find_as<o_dots_piece>(id);
    if (!core || !piece)
        return;
    // Only marks the cell; the piece itself is not touched here.
    damage_grid_mark(core->grid_of_damage, piece->X, piece->Y);
}

void dots_dot_destroy_by_color(const std::string& colour) {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    log("KA BOOM!");
    engine::Runtime& rt = engine::runtime();
    // Ids are gathered first and marked at the end, after the boxes have been hit. The marking
    // looks each id up again and passes over one that is gone.
    std::vector<engine::InstanceId> taken;
    // Covered pieces are passed over, as are inactive ones.
    const auto take = [&](o_dots_piece& p, const std::string& c) {
        if (p.is_active && c == colour && !covered(*core, p))
            taken.push_back(p.id());
    };
    for (o_dots_dot* dot : rt.all<o_dots_dot>())
        take(*dot, dot->color);
    for (o_dots_pacman* pacman : rt.all<o_dots_pacman>())
        take(*pacman, pacman->color);
    for (o_dots_key* key : rt.all<o_dots_key>())
        take(*key, key->color);
    // A box has no colour of its own here: it counts by the dot or key it holds, and takes a
    // direct hit of 1 in place of a damage mark.
    for (o_dots_gravity_box* box : rt.all<o_dots_gravity_box>()) {
        if (!box->is_active)
            continue;
        const board_cell* cell = grid_cell(core->grid_of_objects, box->X, box->Y);
        // Both the grid record and the live inner piece are consulted: the record tells what kind
        // is held, the instance its colour.
        const ObjectRecord* held =
            cell && cell->o && cell->o->t == piece::gravity_box ? cell->o->ob.get() : nullptr;
        if (!held || (held->t != piece::dot && held->t != piece::key))
            continue;
        const auto* inner = rt.find_as<o_dots_piece>(box->inner_piece);
        const std::string* inner_colour = inner ? inner->selectable_colour() : nullptr;
        if (inner_colour && *inner_colour == colour)
            dots_obj_hit(box, 1);
    }
    for (engine::InstanceId id : taken)
        dots_dot_destroy_by_id(id);
}

void dots_dot_destroy_by_color_hit(const std::string& colour) {
    log("KA BOOM!");
    engine::Runtime& rt = engine::runtime();
    // Dots and keys go into one list through their shared base, which also has the move tween the
    // throw needs.
    std::vector<o_dots_physics_dot*> targets;
    for (o_dots_dot* dot : rt.all<o_dots_dot>())
        if (dot->color == colour)
            targets.push_back(dot);
    for (o_dots_key* key : rt.all<o_dots_key>())
        if (key->color == colour)
            targets.push_back(key);
    for (o_dots_physics_dot* p : targets) {
        if (!p->is_active || p->is_in_chain)
            continue;
        dots_obj_hit(p, colour_hit_damage);
        // Only a piece the pending hit will kill is thrown: with 2 hit points a hit of 5 is
        // enough, while 6 would stay put. The first test leaves out a piece on which no hit was
        // recorded.
        if (p->is_hit > 0 && p->is_hit >= p->hp) {
            throw_off(*p);
            // Keys are thrown too, but only dots carry the flag that changes their destroy tween.
            if (auto* dot = dynamic_cast<o_dots_dot*>(p))
                dot->is_destroyed_by_color_hit = true;
        }
    }
    o_layer_labels& veil = dots_layer_labels();
    // Clears tweens still running on the layer so that two flashes don't fight over its alpha. The
    // flash plays even when no piece matched, and lasts 0.35 s with its delay.
    engine::Tweener::current().discard_of(veil.id());
    engine::tween(veil)
        .to(&engine::Instance::image_alpha, 0.35)
        .over(0.15)
        .after(0.05)
        .then()
        .to(&engine::Instance::image_alpha, 0)
        .over(0.15)
        .start();
}

void dots_dot_effect_collect(const o_dots_piece& piece) {
    auto* ring = engine::runtime().create<o_effect_select_dot>(piece.x, piece.y, 0);
    ring->parent_dot = piece.id();
    const std::string* colour = piece.selectable_colour();
    // A piece without a selectable colour gets a white ring.
    ring->colour = colour ? colour_of(*colour) : 0xFFFFFF;
}

void dots_dot_effect_contour_closure(const std::string& colour) {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    engine::Runtime& rt = engine::runtime();
    for (o_dots_dot* dot : rt.all<o_dots_dot>())
        if (dot->color == colour && !covered(*core, *dot))
            dots_dot_effect_collect(*dot);
    for (o_dots_key* key : rt.all<o_dots_key>())
        if (key->color == colour && !covered(*core, *key))
            dots_dot_effect_collect(*key);
    // One vibration and one sound for the whole closure, however many rings appear.
    vibration_long();
    sound_arr_play(sound_square_dot);
}

void dots_dot_flask_effect_appear(o_dots_dot& dot) {
    dot.is_flask_effect = true;
    // Back to plain size with the old tween dropped, so a repeated effect starts afresh.
    dot.flask_effect_scale = 1;
    engine::Tweener& tweener = engine::Tweener::current();
    if (dot.flask_effect_tween != engine::no_tween)
        tweener.discard(dot.flask_effect_tween);
    dot.flask_effect_tween = engine::tween(dot)
                                 .to("flask_effect_scale", 1.4)
                                 .over(0.16)
                                 .ease(engine::Ease::out_quad)
                                 .then()
                                 .to("flask_effect_scale", 1)
                                 .over(0.5)
                                 .ease(engine::Ease::out_quint)
                                 .start();
}

void o_dots_dot::on_death_counted() {
    // One death can count several times: it charges a bomb of the colour, adds to the colour's
    // goal and, for a flask-marked dot, to that goal as well.
    dots_charge_bomb_charge(color);
    count_goal(color);
    if (is_flask_effect) {
        count_goal(std::to_string(piece::flask_marked_dot));
        if (auto* tutorial = engine::runtime().first<o_dots_tutorial_controller>())
            tutorial->is_fingerprint_was_match = true;
    }
}

void o_dots_dot::on_death_always() {
    dots_iceblock_destroy(*this);
}

engine::TweenId o_dots_dot::destroy_tween_start() {
    // The flag must be set before this tween is asked for. Fading to the alpha it already has
    // changes nothing on screen, so the tween is a plain 0.4 s wait while the throw moves the dot.
    if (!is_destroyed_by_color_hit)
        return o_dots_piece::destroy_tween_start();
    // Thrown off the board: it keeps its size and only waits.
    return engine::tween(*this)
        .to(&engine::Instance::image_alpha, image_alpha)
        .over(colour_hit_wait_seconds)
        .start();
}

}  // namespace tolvane
