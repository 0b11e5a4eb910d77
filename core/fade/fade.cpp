/*
 * Runs the screen fade and collects blur requests. fade_out arms the controller, its step counts
 * the cover up, runs the action and counts down again, and the last drawing phase paints the cover
 * from that count. Blur requests gather separately until the blur controller takes the strongest.
 */
#include "core/fade/fade.h"

#include <algorithm>

#include "core/scripts.h"
#include "core/view/adaptive_view.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

void o_fade_controller::on_step() {
    // Read before the state changes below, so the flag stays true for one more step after the fade
    // ends and fade_out still refuses then.
    is_fade_in_process = fade_state != 0;
    if (fade_state == 2) {
        if (fade_process_frames < fade_duration_frames) {
            fade_process_frames += 1;
        } else {
            fade_process_frames = fade_duration_frames;
            // Set before the action runs, so a fade_out called by the action is refused. With 60
            // frames, steps 1 to 60 cover, step 61 runs the action and steps 62 to 121 uncover.
            fade_state = 1;
            // The action runs on behalf of the instance that asked; if it is gone nothing runs.
            const Value action = fade_script_arr;
            engine::runtime().with_instance(fade_parent,
                                            [&action](engine::Instance&) { script_execute_array(action); });
        }
    } else if (fade_state == 1) {
        fade_process_frames -= 1;
        if (fade_process_frames <= 0) {
            fade_process_frames = 0;
            fade_state = 0;
        }
    }
}

void o_fade_controller::on_draw_gui_end() {
    engine::Graphics* drawing = engine::Graphics::find();
    if (fade_process_frames <= 0 || !drawing)
        return;
    engine::Graphics& gfx = *drawing;
    const engine::Colour colour = gfx.draw_get_colour();
    const double alpha = gfx.draw_get_alpha();
    gfx.draw_set_colour(fade_color);
    // At 15 of 60 frames the alpha is 0.25. fade_out keeps the divisor at 1 or more.
    gfx.draw_set_alpha(fade_process_frames / fade_duration_frames);
    gfx.draw_rectangle(0, 0, view_w, view_h, false);
    gfx.draw_set_colour(colour);
    gfx.draw_set_alpha(alpha);
}

void background_blur_take_request(BackgroundBlurState& blur) {
    blur.blur_progress = blur.blur_progress_new != noone ? blur.blur_progress_new : 0;
    blur.blur_progress_new = noone;
}

int fade_out(engine::Colour colour, double frames, const Value& action) {
    const engine::Instance* self = engine::runtime().self();
    return fade_out(colour, frames, action, self ? self->id() : noone);
}

int fade_out(engine::Colour colour, double frames, const Value& action, engine::InstanceId parent) {
    o_fade_controller* fade = engine::runtime().first<o_fade_controller>();
    if (!fade || fade->is_fade_in_process || fade->fade_state != 0)
        return 0;
    fade->fade_color = colour;
    fade->fade_duration_frames = std::max(1.0, frames);
    fade->fade_script_arr = action;
    fade->fade_parent = parent;
    fade->fade_state = 2;
    fade->fade_process_frames = 0;
    fade->is_fade_in_process = true;
    return 1;
}

void background_blur_set_progress(double strength) {
    BackgroundBlurState* blur = engine::runtime().first<BackgroundBlurState>();
    if (!blur)
        return;
    // The cleared value, -4, lies below the range of strengths, so the first request replaces it;
    // 0.3 and then 0.7 leave 0.7.
    blur->blur_progress_new = std::max(blur->blur_progress_new, strength);
}

}  // namespace tolvane
