/*
 * Moves between screens with two sliding pictures, in one of two ways. The universal controller
 * takes a picture of the finished frame, runs the action that changes the screen, takes a second
 * picture and slides one over the other by a tween. The swipe controller follows the finger
 * instead and paints both screens into its layers through named painter scripts, running its end
 * action once the glide has arrived. Both draw through draw_slide and publish
 * is_transition_in_progress, which is_ui_transition_in_progress combines for the rest of the
 * interface. The painters and the script registration at the end serve the swipe, which knows them
 * only by name.
 */
#include "shell/screen_transitions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/globals.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/scripts.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "narrative/navigation.h"
#include "shell/shell.h"

namespace tolvane {

namespace {

// The lower picture trails the upper one at 1/3.5 of its speed under a veil of up to 40 %.
void draw_slide(engine::Graphics& gfx, engine::SurfaceId lower, engine::SurfaceId upper, double upper_x) {
    // f is 1 with the upper picture off the right edge and 0 when it covers the view. Halfway, at
    // 0.5, the lower picture stands at -view_w / 7 and the veil has alpha 0.2; at 1 the lower
    // picture is at 0 with no veil.
    const double f = upper_x / view_w;
    gfx.draw_set_colour(engine::c_white);
    gfx.draw_set_alpha(1);
    gfx.draw_surface_stretched(lower, -(view_w / 3.5) * (1 - f), 0, view_w, view_h);
    gfx.draw_set_colour(engine::c_black);
    gfx.draw_set_alpha(0.4 * (1 - f));
    gfx.draw_rectangle(0, 0, view_w, view_h, false);
    // The veil left black and a partial alpha set, which would tint the upper picture and whatever
    // is drawn after it.
    gfx.draw_set_colour(engine::c_white);
    gfx.draw_set_alpha(1);
    gfx.draw_surface_stretched(upper, upper_x, 0, view_w, view_h);
}

// The handle is reset even without graphics, so a second call finds nothing to free.
void surface_free_if(engine::Graphics* gfx, engine::SurfaceId& surface) {
    if (gfx && gfx->surface_exists(surface))
        gfx->surface_free(surface);
    surface = engine::no_asset;
}

// Clears the layer to white and paints it with the painter script, remaking it when it was lost.
void paint_layer(engine::Graphics& gfx, engine::SurfaceId& layer, const Value& painter) {
    if (!gfx.surface_exists(layer))
        layer = gfx.surface_create(view_w, view_h);
    if (!gfx.surface_set_target(layer))
        return;
    gfx.draw_clear(engine::c_white);
    // A bare script name is wrapped, since script_execute_array takes an array. An undefined
    // painter leaves the layer plain white.
    if (!is_undefined(painter))
        script_execute_array(painter.is_array() ? painter : Value::array({painter}));
    // Has to follow every successful surface_set_target, or the drawing after it would land in the
    // layer.
    gfx.surface_reset_target();
}

}  // namespace

// ---- the universal slide -------------------------------------------------------------------------

void o_transition_controller_universal::arm(int direction, const Value& action, engine::InstanceId caller) {
    // Arming during a running transition starts over from state 1 with the new action; an earlier
    // action that had not run yet is replaced.
    called_obj = caller;
    transition_script = action;
    dir = direction;
    failed_captures = 0;
    // x is the left edge of the upper picture. Direction 0 brings the new screen in from the
    // right, so x runs from view_w to 0; any other direction pushes the old screen out, so x runs
    // from 0 to view_w.
    const double from = direction == 0 ? view_w : 0;
    const double to = direction == 0 ? 0 : view_w;
    // The previous tween has to go first, otherwise two tweens could write x.
    if (engine::Tweener* tweener = engine::Current<engine::Tweener>::find())
        tweener->discard(transition_tween);
    x = from;
    transition_tween = engine::tween(*this)
                           .from_to("x", from, to)
                           .over(ease_duration)
                           .ease(engine::Ease::in_out_quart)
                           .create();
    // The pictures are read from the application surface, so it has to be on before the first
    // capture. The flag records that this controller turned it on; one that was already on is left
    // on afterwards.
    if (engine::Graphics* gfx = engine::Graphics::find(); gfx && !gfx->application_surface_is_enabled()) {
        gfx->application_surface_enable(true);
        is_offscreen_asked = true;
    }
    state = 1;
    // Set here and not left to the next on_draw_end, so that code asking later in the same step
    // already sees the transition.
    is_transition_in_progress = true;
}

// Copies the current frame into the picture and tells whether it succeeded. A false is no final
// failure: on_draw_end tries again on the next frame, up to capture_attempts times in a row.
bool o_transition_controller_universal::capture(engine::SurfaceId& picture) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return false;
    const engine::SurfaceId frame = gfx->application_surface();
    if (!gfx->application_surface_is_enabled() || !gfx->surface_exists(frame)) {
        // The surface may have been switched off since arm; it is asked for again, and a later
        // attempt finds the frame.
        if (!gfx->application_surface_is_enabled()) {
            gfx->application_surface_enable(true);
            is_offscreen_asked = true;
        }
        return false;
    }
    // The picture is the frame pixel for pixel: the port's size, drawn back over the whole view.
    surface_w = std::max(gfx->surface_get_width(frame), 1);
    // The lower bound of 1 keeps a frame of zero size from asking for an empty surface.
    surface_h = std::max(gfx->surface_get_height(frame), 1);
    // A picture of the right size is reused; one from before a size change is freed and made anew
    // below.
    if (gfx->surface_exists(picture) &&
        (gfx->surface_get_width(picture) != surface_w || gfx->surface_get_height(picture) != surface_h))
        gfx->surface_free(picture);
    if (!gfx->surface_exists(picture))
        picture = gfx->surface_create(surface_w, surface_h);
    if (!gfx->surface_set_target(picture))
        return false;
    gfx->draw_clear(engine::c_white);
    // Blending off copies the frame's colours as they are, and the alpha mask keeps the alpha of
    // the clear, so translucent spots of the frame do not make holes in the picture.
    gfx->set_blend_enable(false);
    gfx->set_colour_write(true, true, true, false);
    gfx->draw_set_colour(engine::c_white);
    gfx->draw_set_alpha(1);
    gfx->draw_surface_stretched(frame, 0, 0, surface_w, surface_h);
    // Mask and blending are global drawing state and have to be restored for the drawing that
    // follows.
    gfx->set_colour_write(true, true, true, true);
    gfx->set_blend_enable(true);
    gfx->surface_reset_target();
    return true;
}

void o_transition_controller_universal::run_action() {
    engine::Runtime& rt = engine::runtime();
    // The action and its caller are moved out and cleared before the call, because the action may
    // arm the next transition; clearing afterwards would wipe that one.
    const Value action = transition_script;
    const engine::InstanceId caller = called_obj;
    transition_script = noone;
    called_obj = engine::noone;
    // A user event belongs to its caller and goes with it; a script runs as the controller instead.
    if (is_user_event(action)) {
        // User events are stored as their number plus 10, so a value of 13 performs event 3. If
        // the caller has gone, the event is dropped.
        if (rt.exists(caller))
            rt.perform_user_event(caller, static_cast<int>(action.get<double>()) - 10);
        return;
    }
    action_value_run(action, engine::noone, rt.exists(caller) ? caller : id());
}

// Turns the application surface off only when this controller turned it on, so it can be called at
// any state and more than once.
void o_transition_controller_universal::release_offscreen() {
    if (engine::Graphics* gfx = engine::Graphics::find(); gfx && is_offscreen_asked)
        gfx->application_surface_enable(false);
    is_offscreen_asked = false;
}

void o_transition_controller_universal::free_pictures() {
    engine::Graphics* gfx = engine::Graphics::find();
    surface_free_if(gfx, old_layer_surface);
    surface_free_if(gfx, new_layer_surface);
    pictures_kept_for = 0;
}

// Ends the slide and goes to rest, but keeps the pictures for pictures_kept_frames more frames, so
// that a transition following soon can reuse the surfaces. The countdown runs only in state 0.
void o_transition_controller_universal::finish() {
    pictures_kept_for = pictures_kept_frames;
    if (engine::Tweener* tweener = engine::Current<engine::Tweener>::find())
        tweener->discard(transition_tween);
    transition_tween = engine::no_tween;
    release_offscreen();
    failed_captures = 0;
    state = 0;
}

// Advances at most one state per frame: 1 captures the old screen and runs the action, 2 captures
// the new screen, 3 starts the tween, 4 waits for its end, and 0 is rest. In state 1 the caller is
// left out of the modal gate, so a window that asks for a transition does not block itself.
void o_transition_controller_universal::on_draw_end() {
    switch (state) {
        case 1:
            // Windows that have not appeared yet wait for the transition; the transition does not wait
            // for them.
            if (is_pop_up_showed(called_obj, false))
                break;
            if (capture(old_layer_surface)) {
                failed_captures = 0;
                // The state moves on before the action runs, so an action that arms another
                // transition keeps the state 1 it sets.
                state = 2;
                run_action();
            } else if (++failed_captures >= capture_attempts) {
                // After too many failures the screen change still happens, only without a slide.
                run_action();
                finish();
            }
            break;
        case 2:
            if (capture(new_layer_surface)) {
                failed_captures = 0;
                state = 3;
                release_offscreen();
            } else if (++failed_captures >= capture_attempts) {
                // The action has already run in state 1, so giving up here loses only the
                // animation.
                finish();
            }
            break;
        case 3:
            engine::Tweener::current().play(transition_tween);
            state = 4;
            break;
        case 4:
            if (!engine::Tweener::current().is_playing(transition_tween))
                finish();
            break;
        default:
            // Frees the pictures on the step from 1 to 0; at 0 the first test fails and nothing is
            // freed again.
            if (pictures_kept_for > 0 && --pictures_kept_for == 0)
                free_pictures();
            break;
    }
    // Worked out after the switch, so it covers both a finish and a new arm made during this
    // frame.
    is_transition_in_progress = state >= 1;
}

void o_transition_controller_universal::on_draw_gui() {
    engine::Graphics* drawing = engine::Graphics::find();
    if (!drawing || state < 2)
        return;
    engine::Graphics& gfx = *drawing;
    const bool has_old = gfx.surface_exists(old_layer_surface);
    // The old picture covers the whole view here, hiding that the action has already changed the
    // screen beneath it until the slide starts.
    if (state == 2 || state == 3) {
        if (has_old) {
            gfx.draw_set_colour(engine::c_white);
            gfx.draw_set_alpha(1);
            gfx.set_blend_enable(false);
            gfx.draw_surface_stretched(old_layer_surface, 0, 0, view_w, view_h);
            gfx.set_blend_enable(true);
        }
        return;
    }
    // A picture lost during the slide leaves the slide undrawn; it still completes.
    if (!has_old || !gfx.surface_exists(new_layer_surface))
        return;
    // The moving picture goes on top: the new screen when entering, the old one when leaving.
    if (dir == 0)
        draw_slide(gfx, old_layer_surface, new_layer_surface, x);
    else
        draw_slide(gfx, new_layer_surface, old_layer_surface, x);
}

// finish discards the tween, which would otherwise go on animating x of an instance that is gone.
// free_pictures comes second because finish sets the keep countdown that it clears.
void o_transition_controller_universal::on_destroy() {
    finish();
    free_pictures();
}

void ui_universal_transition(int direction, const Value& action) {
    engine::Runtime& rt = engine::runtime();
    // Code running outside any instance has no self; the caller is then noone.
    const engine::Instance* caller = rt.self();
    const engine::InstanceId caller_id = caller ? caller->id() : engine::noone;
    if (o_transition_controller_universal* controller = rt.first<o_transition_controller_universal>()) {
        controller->arm(direction, action, caller_id);
        return;
    }
    // Without the controller the change is made at once.
    action_value_run(action, caller_id, caller_id);
}

// ---- the swipe -----------------------------------------------------------------------------------

void o_transition_controller_swipe::on_create() {
    // A swipe has to pass 40 % of the view's width to count on release.
    transition_x_threshold = view_w / 2.5;
    // Without graphics the layers stay unset; paint_layer makes them when they are first needed.
    if (engine::Graphics* gfx = engine::Graphics::find()) {
        top_transition_layer_surface = gfx->surface_create(view_w, view_h);
        bottom_transition_layer_surface = gfx->surface_create(view_w, view_h);
    }
}

void o_transition_controller_swipe::on_destroy() {
    engine::Graphics* gfx = engine::Graphics::find();
    surface_free_if(gfx, top_transition_layer_surface);
    surface_free_if(gfx, bottom_transition_layer_surface);
}

double transition_drag_angle(double x1, double y1, double x2, double y2) {
    // GUI y grows downwards, so y1 - y2 turns the angle the usual way: 0 is right, 90 up, 270
    // down. A drag from (0, 0) to (10, 10) gives -45, which becomes 315.
    double angle = std::atan2(y1 - y2, x2 - x1) * 180 / std::numbers::pi;
    if (angle < 0)
        angle += 360;
    return angle;
}

// While the answers take up room, the swipe strip ends at their list_height; without them it runs
// the full height of the view.
double transition_swipe_strip_bottom() {
    const o_chat_answers* answers = chat_answers();
    return answers && answers->list_height > 0 ? answers->list_height : view_h;
}

void o_transition_controller_swipe::paint_layers() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    paint_layer(*gfx, top_transition_layer_surface, screen_1_script);
    paint_layer(*gfx, bottom_transition_layer_surface, screen_2_script);
}

// Decides whether a held drag is a scroll or a swipe. Scrolling is tested first and, once
// recognised, keeps on_step from calling this again until the release or a loss of permission. A
// drag from (20, 100) to (30, 140) has an angle of about 284 and counts as a scroll if 40 exceeds
// scrolling_recognize_threshold.
void o_transition_controller_swipe::drag(double start_x, double start_y, double at_x, double at_y) {
    const double angle = transition_drag_angle(start_x, start_y, at_x, at_y);
    const bool steep_up = !is_swipe_recongized && angle >= 65 && angle <= 90;
    const bool steep_down =
        angle >= 275 && angle <= 300 && std::abs(at_y - start_y) > scrolling_recognize_threshold;
    if (steep_up || steep_down) {
        is_scrolling_recognized = true;
        return;
    }
    // Only a press that began in the strip along the left edge can become a swipe; where the
    // finger is now does not matter.
    const bool in_strip = start_x >= 0 && start_x <= swipe_recognize_zone_width && start_y >= 0 &&
                          start_y <= transition_swipe_strip_bottom();
    const bool to_the_right = (angle > 0 && angle < 90) || (angle > 270 && angle < 360);
    if (is_swipe_recongized || !in_strip || at_x - start_x <= swipe_recognize_threshold || !to_the_right)
        return;
    transition_x_target = 0;
    transition_x_smoothed = 0;
    is_swipe_recongized = true;
    // Reached once per swipe, since a recognised one returns above; both pictures stay as they
    // were at this moment.
    paint_layers();
}

void o_transition_controller_swipe::glide() {
    const bool was_in_progress = is_transition_in_progress;
    // Arrival at a non-zero target is a completed swipe. The flag is cleared just below, so the
    // action runs once; a glide back to 0 never runs it.
    if (was_in_progress && is_near(transition_x, transition_x_target) && transition_x_target != 0 &&
        !is_undefined(end_action_script)) {
        action_value_run(end_action_script, id(), id());
    }
    is_transition_in_progress = !is_near(transition_x, transition_x_target);
    // The drawn position closes 40 % of the gap per step: towards 100 it goes 0, 40, 64, 78.4.
    // This also softens the jump to the finger when a swipe is recognised.
    transition_x_smoothed += (transition_x - transition_x_smoothed) * 0.4;
}

void o_transition_controller_swipe::on_step() {
    const o_chat_message_list* chat = chat_message_list();
    is_transition_allowed = chat && !is_ui_photo_showed() && !is_pop_up_showed(id());
    // The open chat names its painters and the action that closes it.
    if (chat) {
        // Set before the permission check, so a swipe recognised in this same step already has its
        // painters.
        screen_1_script = "ui_transition_chat";
        screen_2_script = "ui_transition_chat_list";
        end_action_script = "go_to_chat_list";
    }
    engine::Input& in = engine::input();
    if (!is_transition_allowed) {
        // A swipe that loses its permission lets go and glides back to rest, so that a window waiting
        // for the swipe can come up. At rest the picture waits at 0, so that the next chat does not
        // start with the last one's glide.
        is_swipe_recongized = false;
        is_scrolling_recognized = false;
        transition_x_target = 0;
        if (is_transition_in_progress) {
            transition_x += (transition_x_target - transition_x) * 0.25;
            glide();
        } else {
            transition_x = 0;
            transition_x_smoothed = 0;
        }
        return;
    }
    if (in.held() && in.dragged() && !is_scrolling_recognized) {
        const engine::InputPoint start = in.press_gui();
        const engine::InputPoint at = in.gui();
        drag(start.x, start.y, at.x, at.y);
    }
    if (in.released()) {
        const bool was_swipe = is_swipe_recongized;
        is_swipe_recongized = false;
        is_scrolling_recognized = false;
        // Otherwise the target stays at the 0 set by drag and the chat glides back. In a view 1000
        // wide, a release at 450 goes on and one at 300 returns.
        if (was_swipe && transition_x > transition_x_threshold)
            transition_x_target = view_w;
    }
    // While swiping the picture's edge is the finger itself, held at 0 or more; after that it
    // covers a quarter of the remaining way each step.
    if (is_swipe_recongized)
        transition_x = std::max(0.0, in.gui().x);
    else
        transition_x += (transition_x_target - transition_x) * 0.25;
    glide();
}

void o_transition_controller_swipe::on_draw_gui() {
    engine::Graphics* drawing = engine::Graphics::find();
    // With either layer lost nothing is drawn, but on_step still carries the swipe to its end
    // action.
    if (!drawing || !is_transition_in_progress || !drawing->surface_exists(top_transition_layer_surface) ||
        !drawing->surface_exists(bottom_transition_layer_surface))
        return;
    draw_slide(*drawing, bottom_transition_layer_surface, top_transition_layer_surface,
               transition_x_smoothed);
}

// ---- the rest of the interface ---------------------------------------------------------------------

bool is_ui_transition_in_progress() {
    // Either controller may be absent and then counts as not running.
    engine::Runtime& rt = engine::runtime();
    const o_transition_controller_swipe* swipe = rt.first<o_transition_controller_swipe>();
    const o_transition_controller_universal* slide = rt.first<o_transition_controller_universal>();
    return (swipe && swipe->is_transition_in_progress) || (slide && slide->is_transition_in_progress) ||
           chat_jeremy_rename_zoom_is_running();
}

void ui_transition_open_chat(const Value& chat) {
    const o_menu_top_and_bottom* bar = engine::runtime().first<o_menu_top_and_bottom>();
    // The chats tab is chosen first, because the list is looked up and indexed only after
    // go_to_chat_list.
    if (bar && bar->active_menu != 0)
        menu_go_to(0);
    go_to_chat_list();
    const o_menu_chat_list* list = menu_chat_list();
    if (!list)
        return;
    // -1 stands for not found. With equal names the last match wins, since the loop does not stop.
    // A numeric chat is cut to a whole number, 2.7 to 2, and then has to pass the same range
    // check.
    long index = -1;
    if (chat.is_string()) {
        for (std::size_t i = 0; i < list->list_of_chats.size(); ++i)
            if (list->list_of_chats[i].name == chat.get<std::string>())
                index = static_cast<long>(i);
    } else if (chat.is_number()) {
        index = static_cast<long>(chat.get<double>());
    }
    if (index < 0 || index >= static_cast<long>(list->list_of_chats.size())) {
        log_error("ui_transition_open_chat: no chat at ", chat, " in a list of ", list->list_of_chats.size());
        return;
    }
    go_to_chat(list->list_of_chats[static_cast<std::size_t>(index)]);
}

namespace {

// The strips under the header as the screen shows them: one that is out of sight is not painted.
void draw_shown_strips() {
    engine::Runtime& rt = engine::runtime();
    if (const o_ui_no_internet* strip = rt.first<o_ui_no_internet>(); strip && strip->is_drawn)
        ui_draw_no_internet_banner();
    if (const o_ui_continue_story* strip = rt.first<o_ui_continue_story>(); strip && strip->is_drawn)
        ui_draw_continue_story_banner();
}

}  // namespace

// The chat screen's painters in their order, so that the sliding picture is the screen as it stood.
void ui_transition_chat() {
    draw_chat_message_list();
    draw_shown_strips();
    ui_draw_map();
    draw_chat_header(1);
    draw_chat_answers();
}

// The chats tab's painters in their order after a fresh reload: the rows, the strips, the header band
// with the tab bar.
void ui_transition_chat_list() {
    chat_room_reload_chats();
    draw_menu_chat_list();
    draw_shown_strips();
    draw_menu_top_and_bottom();
}

// These names have to match the strings on_step assigns, because painters and end action are
// looked up by name. Each wrapper returns undefined for a function without a result. Opening a
// chat without an argument passes noone, which matches no chat and ends in the error log.
void transition_scripts_register() {
    script_register("ui_transition_open_chat", [](const ScriptArguments& arguments) {
        ui_transition_open_chat(arguments.empty() ? Value(noone) : arguments[0]);
        return undefined;
    });
    script_register("ui_transition_chat", [](const ScriptArguments&) {
        ui_transition_chat();
        return undefined;
    });
    script_register("ui_transition_chat_list", [](const ScriptArguments&) {
        ui_transition_chat_list();
        return undefined;
    });
    script_register("go_to_chat_list", [](const ScriptArguments&) {
        go_to_chat_list();
        return undefined;
    });
}

}  // namespace tolvane
