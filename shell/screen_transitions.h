// The screen transitions: the full-screen slide between two screens and the swipe-back gesture of an
// open chat. Both work on pictures: the old screen is captured, the change is made at once, the new
// screen is captured, and only the pictures move.
#pragma once

#include "core/values.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"

namespace tolvane {

// The slide between any two screens; the start-up creates it at depth -100 for the whole run.
class o_transition_controller_universal : public engine::Instance {
  public:
    void on_draw_end() override;
    void on_draw_gui() override;
    void on_destroy() override;

    // 0 idle, 1 armed (waiting to take the old picture), 2 old picture taken and action done, 3 new
    // picture taken, 4 sliding.
    int state = 0;
    // state >= 1, refreshed at the end of every draw-end pass.
    bool is_transition_in_progress = false;
    engine::SurfaceId old_layer_surface = engine::no_asset;
    engine::SurfaceId new_layer_surface = engine::no_asset;
    int surface_w = 0;
    int surface_h = 0;
    Value transition_script = noone;
    engine::InstanceId called_obj = engine::noone;
    int dir = -4;
    // The slide position is the instance's x, from 0 to view_w.
    engine::TweenId transition_tween = engine::no_tween;
    double ease_duration = 0.5;
    // Frames in a row in which a capture could not be made.
    int failed_captures = 0;
    // Whether the world layer goes to the off-screen frame because the slide switched it there.
    bool is_offscreen_asked = false;

    // After this many frames without a capture the action runs and the transition ends without a
    // slide, so that the interface is never held in a transition for ever.
    static constexpr int capture_attempts = 3;
    // The two pictures are kept this many frames after a slide for the next one (screens change in
    // runs of taps), then freed: making a picture of the port's size is a good part of a capture's frame.
    static constexpr int pictures_kept_frames = 300;
    // Frames left until the kept pictures are freed; 0 when none are kept.
    int pictures_kept_for = 0;

    void arm(int direction, const Value& action, engine::InstanceId caller);

  private:
    bool capture(engine::SurfaceId& picture);
    void run_action();
    void finish();
    void release_offscreen();
    void free_pictures();
};

// The swipe-back gesture of an open chat; the start-up creates it at depth -100 for the whole run.
class o_transition_controller_swipe : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw_gui() override;
    void on_destroy() override;

    double swipe_recognize_zone_width = 120;
    double swipe_recognize_threshold = 5;
    double scrolling_recognize_threshold = 1;
    double transition_x_threshold = 0;
    bool is_swipe_recongized = false;
    bool is_scrolling_recognized = false;
    double transition_x = 0;
    double transition_x_target = 0;
    double transition_x_smoothed = 0;
    bool is_transition_in_progress = false;
    bool is_transition_allowed = false;
    engine::SurfaceId top_transition_layer_surface = engine::no_asset;
    engine::SurfaceId bottom_transition_layer_surface = engine::no_asset;
    Value screen_1_script;
    Value screen_2_script;
    Value end_action_script;

  private:
    void drag(double start_x, double start_y, double at_x, double at_y);
    void paint_layers();
    // Runs the end action on arrival out of the view, and moves the drawn position after transition_x.
    void glide();
};

// Arms the slide as the calling instance: direction 0 forward (the new screen comes in from the
// right), 1 back (the old screen leaves to the right). The action is a user-event number 10 to 25 of
// the caller, a script or [script, arguments...], run as the caller once the old picture is taken.
void ui_universal_transition(int direction, const Value& action);

// True while either controller moves its pictures.
bool is_ui_transition_in_progress();

// Opens a chat given by its position in the chats tab's list or by its tab name, on the chats tab. A
// position outside the list or a tab with no chat room opens nothing and leaves the chats tab showing.
void ui_transition_open_chat(const Value& chat);

// The painters of the swipe's two pictures: the open chat screen and the chats tab.
void ui_transition_chat();
void ui_transition_chat_list();

// The angle of the drag from (x1, y1) to (x2, y2) in GUI coordinates, in degrees counter-clockwise
// from pointing right, 0 to 360.
double transition_drag_angle(double x1, double y1, double x2, double y2);

// The bottom of the strip where a swipe may start: the answer panel's top, or the view's bottom
// without a panel.
double transition_swipe_strip_bottom();

// Registers the scripts the transitions' callers name ("ui_transition_open_chat", the painters).
void transition_scripts_register();

}  // namespace tolvane
