/*
 * Takes a goal dot off the board over several steps once it has no hit points and has stopped
 * moving. The first such step counts it and may start the slide, later steps wait for the slide
 * and start the fade, and the last ones free the cell and destroy the instance.
 */
#include "puzzle/pieces/goal_dot.h"

#include "core/audio/sound_table.h"
#include "engine/runtime/runtime.h"
#include "puzzle/goals.h"
#include "puzzle/pieces.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr int sound_goal_dot_leave = 28;
constexpr double goal_dot_slide_px = 95;

}  // namespace

void o_dots_goal_dot::on_step() {
    o_dots_physics_dot::on_step();
    if (hp != 0 || is_moving)
        return;
    engine::Tweener& tweener = engine::Tweener::current();
    if (!collected_) {
        // At the bottom of its column (or eaten): counted once, and it slides down out of the board.
        collected_ = true;
        is_destroyed = true;
        if (is_destroy_event)
            dots_goal_add_progress("9");
        if (is_destroy_shifting)
            slide_tween_ =
                engine::tween(*this).to(&engine::Instance::y, y + goal_dot_slide_px).over(0.5).start();
        return;
    }
    // If no slide was started, the fade begins on the very next step.
    if (slide_tween_ != engine::no_tween && tweener.exists(slide_tween_) && !tweener.finished(slide_tween_))
        return;
    if (destroy_tween == engine::no_tween) {
        sound_arr_play(sound_goal_dot_leave, destroy_delay);
        destroy_tween =
            engine::tween(*this).to(&engine::Instance::image_alpha, 0).over(0.2).after(destroy_delay).start();
        return;
    }
    const bool done = !tweener.exists(destroy_tween) || tweener.finished(destroy_tween);
    // The record leaves once the fade is past 40 percent, or at its end if no step fell in
    // between; the flag keeps this to one time.
    if (is_delete_from_grid && !is_was_deleted_from_grid && (done || tweener.progress(destroy_tween) > 0.4)) {
        is_was_deleted_from_grid = true;
        delete_own_record();
    }
    if (done)
        engine::runtime().destroy(this);
}

}  // namespace tolvane
