// Screen-wide effects the rest of the game asks for: a fade to a colour that runs an action while the
// screen is fully covered, and the background blur behind modal interface.
//
// The fade and blur controllers are single instances created at start-up and live for the whole run.
// The blur's requests are kept here; the blur controller of the app shell (shell/background_blur.h)
// holds them and draws the blur from their strength.
#pragma once

#include "core/values.h"
#include "engine/gfx/colour.h"
#include "engine/runtime/instance.h"

namespace tolvane {

class o_fade_controller : public engine::Instance {
  public:
    void on_step() override;
    // The cover, in the last drawing phase, after the interface.
    void on_draw_gui_end() override;

    bool is_fade_in_process = false;
    engine::Colour fade_color = engine::c_black;
    double fade_duration_frames = 60;
    Value fade_script_arr = noone;
    engine::InstanceId fade_parent = noone;
    int fade_state = 0;  // 0 idle, 2 covering, 1 uncovering
    double fade_process_frames = 0;
};

// What the blur controller holds of the requests.
struct BackgroundBlurState {
    // The strongest request since the last step, -4 when none came.
    double blur_progress_new = noone;
    // The strength in force, taken from the requests at each step.
    double blur_progress = 0;
};

// The blur controller's step of the requests: the strongest request since the last step comes into
// force and the requests are cleared. A step with no request at all takes 0, so that a requester that
// goes away without asking for 0 never leaves the screen blurred.
void background_blur_take_request(BackgroundBlurState& blur);

// Starts a fade over `frames` frames each way that runs `action` (a script name, or an array of a
// script and its arguments) as the calling instance at full cover. Returns 1 when it started, 0 when a
// fade already runs or there is no fade controller (nothing changes then). A fade accepted in this
// frame counts as running at once, so a second request in the same frame is refused too.
int fade_out(engine::Colour colour, double frames, const Value& action);
int fade_out(engine::Colour colour, double frames, const Value& action, engine::InstanceId parent);

// Raises the blur requested for this frame to `strength` (0 none, 1 full) when that is stronger; no
// effect without the blur controller (the one instance that holds a BackgroundBlurState).
void background_blur_set_progress(double strength);

}  // namespace tolvane
