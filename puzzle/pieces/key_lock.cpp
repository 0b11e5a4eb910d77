/*
 * Runs the pieces that open and close cells: keys, numbered gates and locks. The counted death of
 * a key calls for a lock to open, a hit on a closed gate flips all gates of its number, and a lock
 * gives up its cell partway through its "DESTROY" animation. Once no lock is left closed,
 * dots_keys_into_dots replaces the remaining keys with dots, both on the board and inside gravity
 * boxes.
 */
#include "puzzle/pieces/key_lock.h"

#include <algorithm>

#include "core/audio/sound_table.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "puzzle/board_cell.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/hits.h"
#include "puzzle/level_prepare.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr int sound_gate_action = 16;
// The share of a lock's "DESTROY" past which its cell is free.
constexpr double lock_release_share = 0.5;

}  // namespace

void o_dots_key::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    draw_piece_sprite(*gfx, dots_get_sprite(1), 0, x, y, image_xscale, image_yscale, image_angle, colour_of(color),
                      image_alpha);
}

void o_dots_key::on_death_counted() {
    count_goal(color);
    dots_charge_bomb_charge(color);
    dots_lock_open();
}

void o_dots_key::on_death_always() {
    dots_iceblock_destroy(*this);
}

void o_dots_gate::on_create() {
    o_dots_piece::on_create();
    animation_event_create(animation, *this, "Gate", "IDLE");
}

void o_dots_gate::on_step() {
    // Each gate flips its own state, so a group of one open and two closed gates becomes one
    // closed and two open. If two closed gates of a group are hit in the same step, the first
    // opens both and the second finds itself open, so the group isn't flipped back.
    if (is_hit > 0 && !is_open) {
        sound_arr_play(sound_gate_action);
        for (o_dots_gate* gate : engine::runtime().all<o_dots_gate>())
            if (gate->number == number) {
                if (gate->is_open)
                    animation_start(gate->animation, "CLOSE", true);
                else
                    animation_start(gate->animation, "OPEN");
                gate->is_open = !gate->is_open;
            }
        if (o_dots_tutorial_controller* t = tutorial())
            t->is_gate_was_match = true;
    }
    // Cleared for an open gate as well, or an old hit would fire as soon as the gate closed.
    is_hit = 0;
    animation_event_step(animation);
}

double o_dots_gate::draw_frame() const {
    if (animation.current_animation == "IDLE")
        return is_open ? 0 : 1;
    return animation.current_frame;
}

// Null while "IDLE" goes with the still frames 0 and 1 of draw_frame; an animation without a
// sprite name gives null too.
const char* o_dots_gate::draw_sprite_name() const {
    return animation.current_animation == "IDLE" || animation.sprite_name.empty() ? nullptr
                                                                                  : animation.sprite_name.c_str();
}

void o_dots_lock::on_create() {
    o_dots_piece::on_create();
    image_alpha = 0.8;
    animation_event_create(animation, *this, "Lock", "IDLE");
}

void o_dots_lock::on_step() {
    if (is_hit > 0) {
        // One step takes one hit point however large is_hit is: 3 pending hits on a lock with 2
        // points leave 1.
        hp = std::max(0.0, hp - 1);
        is_hit = 0;
    }
    // The animation that has just ended is checked too, so the final step isn't missed when the
    // current one has already changed.
    if (animation.current_animation == "DESTROY" || animation.end_animation_event == "DESTROY") {
        const bool complete = animation_is_complete(animation, "DESTROY");
        // A "DESTROY" too short to pass half still frees the cell as the lock goes.
        if (!is_was_destroyed && (complete || animation_get_progress(animation, "DESTROY") > lock_release_share)) {
            is_was_destroyed = true;
            board_cell* cell = own_cell(*this);
            // The id is compared so that a lock removes its own record and not that of another
            // lock in the cell.
            if (const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::lock); s && s->i == id())
                dots_grid_delete_special(cell, piece::lock);
        }
        if (complete) {
            engine::runtime().destroy(this);
            return;
        }
    }
    animation_event_step(animation);
}

const char* o_dots_lock::draw_sprite_name() const {
    return animation.current_animation == "IDLE" || animation.sprite_name.empty() ? nullptr
                                                                                  : animation.sprite_name.c_str();
}

void dots_keys_into_dots() {
    engine::Runtime& rt = engine::runtime();
    o_dots_core* core = dots_core();
    if (!core)
        return;
    // A level without locks passes this test as well, and its keys are turned.
    for (const o_dots_lock* lock : rt.all<o_dots_lock>())
        if (!lock->is_destroyed)
            return;
    for (o_dots_key* key : rt.all<o_dots_key>()) {
        if (key->is_destroyed || key->hp == 0)
            continue;
        die_quietly(*key);
        board_cell* cell = grid_cell(core->grid_of_objects, key->X, key->Y);
        if (!cell || !cell->o)
            continue;
        // A boxed key has no record of its own at the top of the cell; the box's record stands
        // there instead.
        auto* box = rt.find_as<o_dots_gravity_box>(cell->o->i);
        if (!box && cell->o->i != key->id())
            continue;
        o_dots_dot* dot = made_in_place([&] { return dots_dot_create(key->X, key->Y, key->color); });
        ObjectRecord record(piece::dot);
        record.c = key->color;
        record.i = dot->id();
        if (box && box->inner_piece == key->id()) {
            // The box keeps holding: the new dot is its content, out of play.
            dot->is_active = false;
            // The id and the nested record change together, because the box's release puts nothing
            // back if either is missing.
            box->inner_piece = dot->id();
            cell->o->ob = std::make_unique<ObjectRecord>(std::move(record));
        } else if (!box) {
            dots_grid_set_object(cell, std::move(record));
        }
    }
}

}  // namespace tolvane
