/*
 * Counts bugs down and plays their deaths. dots_bugs_next_turn lowers the timers and, at 0, leaves
 * a pending hit and the is_timer_over flag. Once the bug is marked destroyed, repeated calls of
 * event 2 start its tween, free its cell and finally remove it. The flag picks the form: a
 * timed-out bug swells and turns dots into stones, another just shrinks away.
 */
#include "puzzle/pieces/bug.h"

#include <algorithm>
#include <string>

#include "core/audio/sound_table.h"
#include "engine/data/random.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_prepare.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr int sound_bug_explosion = 19;
constexpr int sound_bug_stone = 20;
constexpr double bug_hold_seconds = 0.2;

}  // namespace

std::string o_dots_bug::draw_label() const {
    return number_label(timer);
}

void o_dots_bug::on_alarm(int index) {
    // Ends the short hold on the board's fall. A timed-out bug still holds it through
    // is_timer_over until it is gone.
    if (index == 0)
        is_stop_of_physics = false;
}

void o_dots_bug::on_user_event(int event) {
    if (event != 2) {
        o_dots_physics_dot::on_user_event(event);
        return;
    }
    if (!is_destroyed)
        return;
    engine::Tweener& tweener = engine::Tweener::current();
    if (destroy_tween == engine::no_tween) {
        if (is_timer_over) {
            sound_arr_play(sound_bug_explosion);
            // Swells to 1.35 in 0.3 s, then collapses in 0.23 s, so the stones come 0.53 s after
            // the delay runs out.
            destroy_tween = engine::tween(*this)
                                .to(&engine::Instance::image_xscale, 1.35)
                                .to(&engine::Instance::image_yscale, 1.35)
                                .over(0.3)
                                .ease(engine::Ease::in_out_back)
                                .after(destroy_delay)
                                .then()
                                .to(&engine::Instance::image_xscale, 0)
                                .to(&engine::Instance::image_yscale, 0)
                                .to(&engine::Instance::image_alpha, 0.4)
                                .over(0.23)
                                .ease(engine::Ease::in_quint)
                                .start();
        } else {
            destroy_tween = o_dots_piece::destroy_tween_start();
        }
        // Started along with the death tween, and left alone if already counting. At 60 frames per
        // second the hold is 12 frames.
        if (is_stop_of_physics && !alarm_is_counting(0))
            alarm[0] = bug_hold_seconds * engine::frames_per_second;
        return;
    }
    const bool done = ended(destroy_tween);
    if (is_delete_from_grid && !is_was_deleted_from_grid && (done || tweener.progress(destroy_tween) > 0.4)) {
        delete_own_record();
        is_was_deleted_from_grid = true;
    }
    if (!done)
        return;
    // The burst comes before the removal because it reads the bug's number.
    if (is_timer_over)
        dots_bug_blow_up(*this);
    engine::runtime().destroy(this);
}

void dots_bug_blow_up(o_dots_bug& bug) {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    std::vector<o_dots_dot*> dots;
    for (o_dots_dot* dot : engine::runtime().all<o_dots_dot>()) {
        const board_cell* cell = grid_cell(core->grid_of_objects, dot->X, dot->Y);
        // The cell's record must name this very dot, since that record is about to be replaced by
        // a stone's. Dots in a chain, dying or flask-marked are left out.
        if (dot->hp > 0 && dot->is_active && !dot->is_destroyed && !dot->is_flask_effect && cell && cell->o &&
            cell->o->i == dot->id() && dots_grid_is_chain(cell) == engine::noone)
            dots.push_back(dot);
    }
    engine::random_shuffle(dots);
    // Shuffling and then taking the front gives a random pick without repeats. A number of 3 with
    // only 2 fitting dots makes 2 stones.
    const size_t stones = std::min(dots.size(), static_cast<size_t>(whole_count(bug.number)));
    for (size_t i = 0; i < stones; ++i) {
        o_dots_dot& dot = *dots[i];
        die_quietly(dot);
        dot.is_destroyed = true;
        dot.is_fast_destroy = true;
        // The stone's 2 hit points are given both to the instance and to its record below; change
        // them together.
        o_dots_stone* stone = made_in_place([&] { return dots_stone_create(dot.X, dot.Y, 2); });
        ObjectRecord record(piece::stone);
        record.h = 2;
        record.i = stone->id();
        // Passed as a copy: moving it here trips a false "may be used uninitialized" in the sanitizer
        // build.
        dots_grid_set_object(grid_cell(core->grid_of_objects, dot.X, dot.Y), ObjectRecord(record));
        stone->is_from_bug_appear = true;
        // Starts at no width so the stone springs out of the dot's place: up to 1.3 in 0.25 s,
        // then back to 1 in 0.2 s.
        stone->image_xscale = 0;
        engine::tween(*stone)
            .to(&engine::Instance::image_xscale, 1.3)
            .over(0.25)
            .then()
            .to(&engine::Instance::image_xscale, 1)
            .over(0.2)
            .ease(engine::Ease::in_elastic)
            .start();
        sound_arr_play(sound_bug_stone);
    }
}

void dots_bugs_next_turn() {
    for (o_dots_bug* bug : engine::runtime().all<o_dots_bug>()) {
        // Leaves out bugs already at 0 or dying, so a timed-out bug is not hit a second time.
        if (bug->timer <= 0 || bug->is_destroyed)
            continue;
        bug->timer -= 1;
        if (bug->timer <= 0) {
            bug->timer = 0;
            // Nothing dies here: the hit stays pending. The flag is set with it so that the death
            // takes the bursting form.
            bug->is_hit = 1;
            bug->is_timer_over = true;
        }
    }
}

}  // namespace tolvane
