/*
 * Turns hits on flasks into marked dots and hits on bins into dropped letters. A flask at 0 hit
 * points marks random dots through dots_dot_flask_effect_appear, then is either used up or
 * refilled. A hit bin sends letters off from the front of its list, each counting towards a goal,
 * and leaves the board once the list is empty.
 */
#include "puzzle/flasks_bins.h"

#include <algorithm>
#include <vector>

#include "core/audio/sound_table.h"
#include "core/globals.h"
#include "engine/data/random.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/goals.h"

namespace tolvane {

namespace {

constexpr int sound_finger_scanner = 18;
// Serves both the refill and the progress, so a refilled flask shows progress 0.
constexpr double flask_fill_hits = 3;

}  // namespace

// Dots that are dying, inactive, already marked or in the chain are passed over. Shuffling and
// taking the front picks at random without repeats; a number of 5 with 3 candidates marks 3.
void dots_flask_blow_up(o_dots_flask& flask) {
    std::vector<o_dots_dot*> candidates;
    for (o_dots_dot* dot : engine::runtime().all<o_dots_dot>())
        if (dot->hp > 0 && dot->is_active && !dot->is_blowing_up && !dot->is_flask_effect &&
            !dot->is_in_chain)
            candidates.push_back(dot);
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
    // Follows the base step, so it sees any change of hp made there: hp 3 gives 0, hp 1 gives 2.
    progress = flask_fill_hits - hp;
}

void o_dots_flask::hit_reaction() {
    if (auto* tutorial = engine::runtime().first<o_dots_tutorial_controller>())
        tutorial->is_was_scanner_hit = true;
}

// Fires once per emptying: afterwards either is_destroyed is set or hp is back at 3, and the first
// test stops a repeat.
void o_dots_flask::death_check() {
    if (hp != 0 || is_destroyed)
        return;
    if (is_can_be_destroyed) {
        is_destroyed = true;
    } else {
        hp = flask_fill_hits;
        is_blowing_up = false;
    }
    dots_flask_blow_up(*this);
}

void dots_bin_drop_letter(o_dots_bin& bin, int count) {
    engine::Runtime& rt = engine::runtime();
    const int drops = std::min(count, static_cast<int>(bin.list_of_letters.size()));
    for (int i = 0; i < drops; ++i) {
        // Progress is counted for each id taken from the list, before the lookup, so it does not
        // depend on the letter instance still existing.
        dots_goal_add_progress(std::to_string(piece::bin_letter));
        const engine::InstanceId id = bin.list_of_letters.front();
        bin.list_of_letters.erase(bin.list_of_letters.begin());
        auto* letter = rt.find_as<o_dots_bin_letter>(id);
        if (!letter)
            continue;
        letter->is_dropped = true;
        // Staggers the flights: the first letter gets no delay, the third 0.2.
        letter->drop_delay = 0.1 * i;
        // A short back-in flight to the top centre, played at a quarter speed.
        engine::tween(*letter)
            .to(&engine::Instance::x, view_w / 2.0)
            .to(&engine::Instance::y, 0)
            .over(0.2)
            .after(letter->drop_delay)
            .ease(engine::Ease::in_back)
            .speed(0.25)
            .on_complete([letter] { engine::runtime().destroy(letter); })
            .start();
    }
}

// Hits gathered since the last step are cleared together, so they cause one drop of
// number_of_drop_letters. Once is_destroyed is set, the shrinking bin ignores further hits.
void o_dots_bin::on_step() {
    if (is_hit <= 0 || is_destroyed)
        return;
    is_hit = 0;
    dots_bin_drop_letter(*this, static_cast<int>(whole_count(number_of_drop_letters)));
    if (!list_of_letters.empty())
        return;
    // Emptied: it shrinks away and gives up its cell.
    is_destroyed = true;
    // The cell is given up before the shrinking starts, so the board need not wait for the
    // animation.
    if (o_dots_core* core = dots_core())
        dots_grid_delete_object_of(grid_cell(core->grid_of_objects, X, Y), id());
    dots_shrink_away(*this);
}

}  // namespace tolvane
