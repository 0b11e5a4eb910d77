// The user events every hit-taking piece shares: the death check of the hit stage, the destroy
// animation of the falling stage, the hit reaction; and what each kind counts when it dies.
#include <string>

#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/charge_bombs.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/pieces.h"

namespace tolvane {

namespace {

constexpr double destroy_seconds = 0.2;
constexpr double fast_destroy_seconds = 0.05;
constexpr double colour_hit_wait_seconds = 0.4;
// Past this share of the destroy animation the cell gives up the piece's record, so the pieces above
// start to fall while it still shrinks.
constexpr double record_release_share = 0.4;

void count_goal(const std::string& key) {
    if (dots_goal_is_exist(key))
        dots_goal_add_progress(key);
}

// The ice block under a dot or key loses a hit point; at 0 it goes, and counts for goal 4.
void crack_ice_under(const o_dots_piece& piece) {
    o_dots_core* core = dots_core();
    board_cell* cell = core ? grid_cell(core->grid_of_objects, piece.X, piece.Y) : nullptr;
    SpecialRecord* ice = dots_grid_find_special_by_type(cell, piece::ice_block);
    if (!ice)
        return;
    const double left = ice->h_or(1) - 1;
    auto* ice_piece = engine::runtime().find_as<o_dots_iceblock>(ice->i);
    if (left > 0) {
        ice->h = left;
        if (ice_piece)
            ice_piece->hp = left;
        return;
    }
    count_goal("4");
    if (ice_piece)
        engine::runtime().destroy(ice_piece);
    dots_grid_delete_special(cell, piece::ice_block);
}

}  // namespace

void o_dots_piece::on_step() {
    if (selectable_colour())
        dots_obj_selecting(*this);
    if (is_hit_taking())
        dots_obj_event_step(*this);
}

void o_dots_piece::on_user_event(int number) {
    if (!is_hit_taking())
        return;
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
        default:
            break;
    }
}

void o_dots_piece::death_check() {
    if (hp != 0 || is_destroyed)
        return;
    is_destroyed = true;
    if (is_destroy_event)
        on_death_counted();
    on_death_always();
}

void o_dots_piece::destroy_animation_step() {
    if (!is_destroyed)
        return;
    engine::Tweener& tweener = engine::Tweener::current();
    if (destroy_tween == engine::no_tween || !tweener.exists(destroy_tween)) {
        destroy_tween = destroy_tween_start();
        return;
    }
    const bool done = tweener.finished(destroy_tween);
    if (is_delete_from_grid && !is_was_deleted_from_grid &&
        (done || tweener.progress(destroy_tween) > record_release_share)) {
        delete_own_record();
        is_was_deleted_from_grid = true;
    }
    if (done)
        engine::runtime().destroy(this);
}

engine::TweenId o_dots_piece::destroy_tween_start() {
    return engine::tween(*this)
        .to(&engine::Instance::image_xscale, 0)
        .to(&engine::Instance::image_yscale, 0)
        .over(is_fast_destroy ? fast_destroy_seconds : destroy_seconds)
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
    if (const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::chain); s && s->i == id())
        dots_grid_delete_special(cell, piece::chain);
}

void o_dots_dot::on_death_counted() {
    dots_charge_bomb_charge(color);
    count_goal(color);
    if (is_flask_effect)
        count_goal(std::to_string(piece::flask_marked_dot));
}

void o_dots_dot::on_death_always() {
    crack_ice_under(*this);
}

engine::TweenId o_dots_dot::destroy_tween_start() {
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
}

void o_dots_key::on_death_always() {
    crack_ice_under(*this);
}

void o_dots_stone::on_death_counted() {
    count_goal(std::to_string(piece::stone));
}

void o_dots_pacman::on_death_counted() {
    count_goal(dots_pacman_get_type_by_color(color));
}

void o_dots_fire_2::on_death_counted() {
    if (o_dots_core* core = dots_core())
        core->is_fired_dot_was_destroyed = true;
}

}  // namespace tolvane
