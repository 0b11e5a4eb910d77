// The user events every hit-taking piece shares: the death check of the hit stage, the destroy
// animation of the falling stage, the hit reaction; and what each kind counts when it dies.
#include <bit>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/audio/sound_table.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/charge_bombs.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/gameflow.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/piece_rules.h"
#include "puzzle/pieces.h"

namespace tolvane {

namespace {

constexpr double destroy_seconds = 0.2;
constexpr double fast_destroy_seconds = 0.05;
constexpr double booster_destroy_seconds = 0.4;
constexpr double colour_hit_wait_seconds = 0.4;
constexpr int sound_gravity_box_hit = 3;
constexpr int sound_chain_destroy = 8;
constexpr int sound_stone_destroy = 9;
constexpr int sound_pacman_death = 14;
constexpr int sound_fire_appear = 13;
// Past this share of the destroy animation the cell gives up the piece's record, so the pieces above
// start to fall while it still shrinks.
constexpr double record_release_share = 0.4;

// A key the level has no goal for is passed over, so the death hooks can count without knowing the
// level.
void count_goal(const std::string& key) {
    if (dots_goal_is_exist(key))
        dots_goal_add_progress(key);
}

// The small squash of a hit: the axis to 0.9 over 0.09 s and back over 0.09 s.
void squash(o_dots_piece& piece, double engine::Instance::*axis) {
    o_dots_piece* self = &piece;
    engine::tween(piece)
        .to(axis, 0.9)
        .over(0.09)
        .ease(engine::Ease::in_out_quad)
        .on_complete([self, axis] {
            // The way back ends at exactly 1, whatever the axis stood at before the hit.
            engine::tween(*self).to(axis, 1).over(0.09).ease(engine::Ease::in_out_quad).start();
        })
        .start();
}

}  // namespace

void o_dots_piece::on_create() {
    if (is_hit_taking())
        dots_obj_event_create(*this);
}

void o_dots_piece::on_step() {
    if (selectable_colour())
        dots_obj_selecting(*this);
    if (is_hit_taking())
        dots_obj_event_step(*this);
    if (darkens_in_blasts())
        dots_obj_blackout_event_step(*this);
}

int o_dots_piece::exploding_index() const {
    // Here -2 means not yet asked and -1 means in no row of the table. Otherwise it is the lowest
    // set bit of the mask: 12, binary 1100, gives 2.
    if (exploding_index_ == -2) {
        const int mask = exploding_mask();
        exploding_index_ = mask == 0 ? -1 : std::countr_zero(static_cast<unsigned>(mask));
    }
    return exploding_index_;
}

int o_dots_piece::exploding_mask() const {
    if (exploding_mask_ != -1)
        return exploding_mask_;
    // Found once for each class of piece: the table's tests cast, and a board makes many pieces of few
    // classes.
    struct Known {
        const std::type_info* type;
        int mask;
    };
    static std::vector<Known> known;
    // This is the piece's full class only once its construction is over, so the mask must not be
    // asked for in a constructor. The first piece asked answers for its whole class, so the
    // table's tests must depend on the class and not on a piece's state.
    const std::type_info* type = &typeid(*this);
    for (const Known& k : known)
        if (k.type == type)
            return exploding_mask_ = k.mask;
    const auto& table = dots_exploding_objects();
    int mask = 0;
    // Bit k stands for row k: a piece that matches rows 0 and 3 gets 1 + 8 = 9.
    for (size_t k = 0; k < table.size(); ++k)
        if (table[k].is(*this))
            mask |= 1 << k;
    known.push_back({type, mask});
    return exploding_mask_ = mask;
}

void o_dots_piece::on_user_event(int number) {
    if (!is_hit_taking())
        return;
    // Event 0 marks the death and event 2 plays it out over repeated calls, so 2 does nothing
    // until a piece is marked destroyed.
    switch (number) {
        case 0:
            death_check();
            break;
        case 1:
            dots_obj_event_destroy_by_charge_bomb(*this);
            break;
        case 2:
            destroy_animation_step();
            break;
        case 3:
            hit_reaction();
            break;
        default:
            break;
    }
}

void o_dots_piece::death_check() {
    // Death is an hp of exactly 0, so whatever takes points off must stop there. The second test
    // keeps a piece from being counted twice.
    if (hp != 0 || is_destroyed)
        return;
    is_destroyed = true;
    // With is_destroy_event off the death goes uncounted, but on_death_always still runs.
    if (is_destroy_event)
        on_death_counted();
    on_death_always();
}

void o_dots_piece::destroy_animation_step() {
    if (!is_destroyed)
        return;
    engine::Tweener& tweener = engine::Tweener::current();
    // The first call just starts the animation and later calls watch it. A tween that has vanished
    // before its end was seen is started anew.
    if (destroy_tween == engine::no_tween || !tweener.exists(destroy_tween)) {
        destroy_tween = destroy_tween_start();
        return;
    }
    const bool done = tweener.finished(destroy_tween);
    // With no delay, a shrink of 0.2 s gives up the record about 0.08 s in. The test for done
    // covers a tween that ends before any call sees it past that share, so the record still goes
    // before the piece does.
    if (is_delete_from_grid && !is_was_deleted_from_grid &&
        (done || tweener.progress(destroy_tween) > record_release_share)) {
        delete_own_record();
        is_was_deleted_from_grid = true;
    }
    if (done)
        engine::runtime().destroy(this);
}

double o_dots_piece::destroy_animation_seconds() const {
    // A fast destroy wins over a booster hit when both are set: 0.05 s, not 0.4 s.
    if (is_fast_destroy)
        return fast_destroy_seconds;
    return is_destroyed_by_booster_hit ? booster_destroy_seconds : destroy_seconds;
}

engine::TweenId o_dots_piece::destroy_tween_start() {
    return engine::tween(*this)
        .to(&engine::Instance::image_xscale, 0)
        .to(&engine::Instance::image_yscale, 0)
        .over(destroy_animation_seconds())
        .after(destroy_delay)
        .start();
}

void o_dots_piece::delete_own_record() {
    if (o_dots_core* core = dots_core())
        dots_grid_delete_object_of(grid_cell(core->grid_of_objects, X, Y), id());
}

void o_dots_chain::delete_own_record() {
    o_dots_core* core = dots_core();
    board_cell* cell = core ? grid_cell(core->grid_of_objects, X, Y) : nullptr;
    // A chain is one of the cell's specials, not its object. The id test keeps a chain from
    // removing a record that belongs to another one.
    if (const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::chain); s && s->i == id())
        dots_grid_delete_special(cell, piece::chain);
}

void o_dots_dot::on_death_counted() {
    dots_charge_bomb_charge(color);
    count_goal(color);
    // A marked dot counts twice, once under its colour and once under the flask goal.
    if (is_flask_effect) {
        count_goal(std::to_string(piece::flask_marked_dot));
        if (auto* tutorial = engine::runtime().first<o_dots_tutorial_controller>())
            tutorial->is_fingerprint_was_match = true;
    }
}

void o_dots_dot::on_death_always() {
    // This stands in the hook for every checked death, so the ice loses a layer even when the dot
    // itself is not counted.
    dots_iceblock_destroy(*this);
}

engine::TweenId o_dots_dot::destroy_tween_start() {
    // A dot thrown off by a colour hit waits a flat 0.4 s: destroy_delay and the fast and booster
    // lengths do not apply to it.
    if (!is_destroyed_by_color_hit)
        return o_dots_piece::destroy_tween_start();
    // Thrown off the board: it keeps its size and only waits.
    return engine::tween(*this)
        .to(&engine::Instance::image_alpha, image_alpha)
        .over(colour_hit_wait_seconds)
        .start();
}

void o_dots_key::on_death_counted() {
    count_goal(color);
    dots_charge_bomb_charge(color);
    // Opening belongs to a counted death, so a key that is quietly turned into a dot opens
    // nothing.
    dots_lock_open();
}

void o_dots_key::on_death_always() {
    dots_iceblock_destroy(*this);
}

void o_dots_stone::on_death_counted() {
    count_goal(std::to_string(piece::stone));
}

void o_dots_stone::hit_reaction() {
    // The last hit is left out because destroy_tween_start brings its own sound and shrink.
    if (hp != 1)
        return;
    sound_arr_play(sound_stone_destroy);
    squash(*this, &engine::Instance::image_yscale);
}

void o_dots_chain::hit_reaction() {
    // The hp read here is what the hit has left: 0 breaks the chain, 1 leaves one of its two
    // strands.
    if (hp == 0) {
        sound_arr_play(sound_chain_destroy);
    } else if (hp == 1) {
        // The crossing chain fades out, and the one left gives a little.
        engine::tween(*this).to(&engine::Instance::image_yscale, 0).over(destroy_seconds).start();
        // The squash must use the x axis, because image_yscale is busy with the fade of the
        // crossing strand.
        squash(*this, &engine::Instance::image_xscale);
    }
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
        // The release has to come before the destroy: it finds the cell by the box's own id and
        // puts the held piece there. Without it the cell would keep the record of a box that is
        // gone.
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
    // A second release finds that the cell's record is no longer the box's and does nothing.
    if (!cell || !cell->o || cell->o->i != id())
        return;
    // The held record hangs inside the one that is overwritten below, so it is taken out first.
    std::unique_ptr<ObjectRecord> held = std::move(cell->o->ob);
    auto* inner = engine::runtime().find_as<o_dots_piece>(inner_piece);
    // The box may live on for some steps after this. Were the id kept, its on_step would switch
    // the freed piece off again.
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
    // Undoes what the box did to its content while holding it: the piece is in play again, at its
    // cell's exact place and at full size and opacity.
    inner->is_active = true;
    inner->x = dots_grid_x_in_px(X);
    inner->y = dots_grid_y_in_px(Y);
    inner->image_xscale = inner->image_yscale = inner->image_alpha = 1;
}

void o_dots_pacman::on_death_counted() {
    count_goal(dots_pacman_get_type_by_color(color));
}

engine::TweenId o_dots_pacman::destroy_tween_start() {
    // An earlier label tween is dropped so that two do not drive pacman_hp_scale at once. The new
    // one runs beside the body's, and the returned tween alone decides when the piece goes.
    engine::Tweener::current().discard(label_tween_);
    label_tween_ = engine::tween(*this).to("pacman_hp_scale", 0).over(0.12).after(0.37).start();
    sound_arr_play(sound_pacman_death, destroy_delay);
    return engine::tween(*this)
        .to(&engine::Instance::image_xscale, 0)
        .over(destroy_seconds)
        .after(destroy_delay)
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

void o_dots_gravity_box::on_step() {
    o_dots_physics_dot::on_step();
    if (auto* inner = engine::runtime().find_as<o_dots_piece>(inner_piece)) {
        // Repeated each step, so whatever moves the box need not know of its content.
        inner->is_active = false;
        inner->X = X;
        inner->Y = Y;
    }
}

void o_dots_gravity_box::on_end_step() {
    auto* inner = engine::runtime().find_as<o_dots_physics_dot>(inner_piece);
    // A held piece in a flight of its own, as when a swap trades the contents of boxes, is left to
    // finish it; following the box would overwrite its position.
    if (!inner || inner->is_moving)
        return;
    inner->x = x;
    inner->y = y;
    if (!is_destroyed)
        inner->image_xscale = image_xscale;
}

}  // namespace tolvane
