/*
 * Runs the pacman's turn step, its label and its death. A step picks an open neighbour, marks the
 * piece there as eaten, shifts the pacman's record onto that cell and fills the cell left behind
 * with a new dot. While a chain is being drawn, one test decides both whether the label pulses and
 * whether it previews the hit points left. The label has its own tween, apart from those that
 * squash or shrink the body.
 */
#include "puzzle/pieces/pacman.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/audio/sound_table.h"
#include "core/draw/draw_helpers.h"
#include "engine/data/random.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/level_prepare.h"
#include "puzzle/movement.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr int sound_pacman_move = 15;
constexpr double squash_scale = 1.26;
constexpr double destroy_seconds = 0.2;
constexpr int sound_pacman_death = 14;

// A null cell, as a side beyond the board may give, is refused, and so is an empty one. A chained
// or covered piece cannot be eaten even when its type fits.
bool edible(const board_cell* cell) {
    if (!cell || !cell->o)
        return false;
    const int t = cell->o->t;
    if (t != piece::dot && t != piece::goal_dot && t != piece::key)
        return false;
    return dots_grid_is_chain(cell) == engine::noone && !dots_grid_is_covered(cell);
}

// The eaten piece dies without counting and leaves its cell's record to the pacman.
void eat_quietly(o_dots_piece& eaten) {
    eaten.hp = 0;
    eaten.is_destroy_event = false;
    // By the time the eaten piece's animation would release the record, the cell belongs to the
    // pacman.
    eaten.is_delete_from_grid = false;
    eaten.is_fast_destroy = true;
    // Holds the piece in view for 70% of the move, so that it goes as the pacman reaches it; the
    // fast destroy then keeps the shrink short.
    eaten.destroy_delay = 0.7 * tween_pacman_duration;
    if (auto* goal_dot = dynamic_cast<o_dots_goal_dot*>(&eaten))
        goal_dot->is_destroy_shifting = false;
}

// The chain will damage the pacman: it is in the chain, or the closed chain has its colour.
bool chain_reaches(const o_dots_pacman& pacman) {
    const o_dots_core* core = dots_core();
    if (!core || core->list_of_collected_dots.empty())
        return false;
    const auto& chain = core->list_of_collected_dots;
    if (std::find(chain.begin(), chain.end(), pacman.id()) != chain.end())
        return true;
    // The first piece's colour stands for the whole chain. If that piece is gone or has no colour,
    // the colour test fails.
    const auto* first = engine::runtime().find_as<o_dots_piece>(chain.front());
    const std::string* colour = first ? first->selectable_colour() : nullptr;
    return core->is_square_action && pacman.is_active && colour && *colour == pacman.color;
}

}  // namespace

void o_dots_pacman::on_create() {
    o_dots_piece::on_create();
    // The label tweens address this property by name, so it has to be known to the tweener before
    // the first of them starts.
    register_property("pacman_hp_scale");
}

bool o_dots_pacman::holds_the_fall() const {
    return is_destroyed && debug_is_delayed_destroy_enabled;
}

void o_dots_pacman::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // A dying pacman shrinks evenly.
    const double height = is_destroyed ? image_xscale : image_yscale;
    draw_piece_sprite(*gfx, dots_get_sprite(22), 0, x, y, image_xscale, height, 0, draw_colour(),
                      image_alpha);
    // A step stretches one axis and leaves the other at 1, so the label follows whichever has
    // moved: with image_yscale at 1.26 it is drawn 1.26 times its own scale.
    const double squash = image_xscale != 1 ? image_xscale : image_yscale;
    draw_label_outlined(*gfx, x, y, draw_label(), image_alpha, squash * tween_pacman_hp_scale_value);
}

int o_dots_pacman::draw_colour() const {
    return colour_of(color);
}

void dots_pacman_move(o_dots_pacman& pacman) {
    o_dots_core* core = dots_core();
    if (!core || !pacman.is_active || pacman.hp == 0)
        return;
    static constexpr int sides[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    std::vector<int> open;
    for (int i = 0; i < 4; ++i)
        if (edible(grid_cell(core->grid_of_objects, pacman.X + sides[i][0], pacman.Y + sides[i][1])))
            open.push_back(i);
    // With no open side there is no choice, and the pacman stays put without gaining a hit point.
    const std::optional<int> choice = engine::random_choose(open);
    if (!choice)
        return;
    // The trail needs the cell being left, after the pacman has already been shifted out of it.
    const int from_x = pacman.X, from_y = pacman.Y;
    const int to_x = from_x + sides[*choice][0], to_y = from_y + sides[*choice][1];
    board_cell* from = grid_cell(core->grid_of_objects, from_x, from_y);
    board_cell* to = grid_cell(core->grid_of_objects, to_x, to_y);
    engine::Runtime& rt = engine::runtime();
    // The eaten piece is found through the target cell's record, so this must come before the
    // shift puts the pacman's there.
    if (auto* eaten = rt.find_as<o_dots_piece>(to->o->i))
        eat_quietly(*eaten);
    // A real move: the record goes with it, and the board sees it moving until it has arrived.
    dots_obj_shift_to(pacman, to_x, to_y, true);
    sound_arr_play(sound_pacman_move);
    const bool horizontal = sides[*choice][0] != 0;
    // The stretch is across the direction of travel: a horizontal step widens y, a vertical one x.
    // It takes 60% of the duration, and the return to 1 takes the other 40%.
    double engine::Instance::*squashed =
        horizontal ? &engine::Instance::image_yscale : &engine::Instance::image_xscale;
    engine::tween(pacman)
        .to(squashed, squash_scale)
        .over(0.6 * tween_pacman_duration)
        .on_complete([&pacman, horizontal] {
            if (horizontal)
                dots_pacman_complete_x_move(pacman);
            else
                dots_pacman_complete_y_move(pacman);
        })
        .start();
    // The trail: a dot of its colour, there at once.
    const double lift = core->height_of_obj_creation;
    // The creation height is shared by the whole core, so it is zeroed for this one dot and put
    // back at once for pieces made later.
    core->height_of_obj_creation = 0;
    o_dots_dot* trail = dots_dot_create(from_x, from_y, pacman.color, true);
    core->height_of_obj_creation = lift;
    ObjectRecord record(piece::dot);
    record.c = pacman.color;
    record.i = trail->id();
    // Done after the shift, so that the record of the trail dot goes into a cell the pacman has
    // given up.
    dots_grid_set_object(from, std::move(record));
    pacman.hp += 1;
    if (auto* tutorial = rt.first<o_dots_tutorial_controller>();
        tutorial && tutorial->is_director_pacman_was_destroy)
        tutorial->is_director_pacman_eat_dot = true;
}

void dots_pacman_complete_x_move(o_dots_pacman& pacman) {
    engine::tween(pacman).to(&engine::Instance::image_yscale, 1).over(0.4 * tween_pacman_duration).start();
}

void dots_pacman_complete_y_move(o_dots_pacman& pacman) {
    engine::tween(pacman).to(&engine::Instance::image_xscale, 1).over(0.4 * tween_pacman_duration).start();
}

void o_dots_pacman::on_user_event(int number) {
    // Event 10 is handled here alone; the others, such as the death check and destroy animation,
    // must still reach the base.
    if (number != 10) {
        o_dots_piece::on_user_event(number);
        return;
    }
    if (!chain_reaches(*this))
        return;
    // Only the label's own tween restarts: the step and squash of a move may still be running.
    engine::Tweener::current().discard(label_tween_);
    // Jumps to 1.5 and eases back to 1, so a repeated notice starts the pulse afresh.
    tween_pacman_hp_scale_value = 1.5;
    label_tween_ = engine::tween(*this).to("pacman_hp_scale", 1).over(0.25).start();
}

std::string o_dots_pacman::draw_label() const {
    const o_dots_core* core = dots_core();
    double shown = hp;
    // Previews the hit points left once the chain has two or more pieces. A chain of 3 takes 3, so
    // 5 shows as 2; a closed chain of 5 takes 4, so 6 shows as 2. The preview stops at 0, and hp
    // itself is untouched.
    if (core && core->list_of_collected_dots.size() > 1 && chain_reaches(*this))
        shown = std::max(0.0, hp - static_cast<double>(core->list_of_collected_dots.size()) +
                                  (core->is_square_action ? 1 : 0));
    return std::to_string(whole_count(shown, 999999999));
}

void o_dots_pacman::on_death_counted() {
    // The goal key depends on the colour, so each colour of pacman can count towards its own goal.
    count_goal(dots_pacman_get_type_by_color(color));
}

engine::TweenId o_dots_pacman::destroy_tween_start() {
    // A collect pulse may still be running and would pull the same property back towards 1.
    engine::Tweener::current().discard(label_tween_);
    label_tween_ = engine::tween(*this).to("pacman_hp_scale", 0).over(0.12).after(0.37).start();
    sound_arr_play(sound_pacman_death, destroy_delay);
    // This tween is the one returned because the base waits on it to free the cell and destroy the
    // piece. It moves image_xscale alone; on_draw uses that for the height too.
    return engine::tween(*this)
        .to(&engine::Instance::image_xscale, 0)
        .over(destroy_seconds)
        .after(destroy_delay)
        .start();
}

}  // namespace tolvane
