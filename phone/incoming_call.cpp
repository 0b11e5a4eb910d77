/*
 * Shows a call from the story, from its delay to its end. Alarm 1 starts the ringing once no other
 * call screen is up, alarm 2 repeats the vibration, and on_step fades the screen and passes taps
 * to the two buttons. Declining plays the hang-up sound, waits on alarm 0, fades out and reaches
 * close, which moves the story on. Accepting skips close: the story fields go to a new outgoing
 * call screen and this one is destroyed. The state is 0 while the call can be answered and 1 once
 * it is declined.
 */
#include "phone/incoming_call.h"

#include <optional>

#include "core/log.h"
#include "engine/data/files.h"
#include "engine/data/random.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/node_interpreter.h"
#include "phone/outgoing_call.h"
#include "services/vibration.h"
#include "services/platform_services.h"

namespace tolvane {
namespace {

constexpr const char* ringtone = "snd_phone_ringtone";
constexpr const char* hang_up_sound = "snd_phone_hang_up";

// Another call screen holds this one back: an outgoing call, or an incoming one already ringing.
bool other_call_is_up(const o_ui_incoming_call& self) {
    engine::Runtime& rt = engine::runtime();
    if (rt.exists_kind<o_ui_outcoming_call>())
        return true;
    // A screen still waiting on its delay has is_started false and does not count, so two waiting
    // calls cannot block each other: the first whose alarm runs starts, and the other keeps
    // waiting.
    for (const o_ui_incoming_call* call : rt.all<o_ui_incoming_call>())
        if (call != &self && call->is_started)
            return true;
    return false;
}

// Sets the calling node as its chat's track: in the open chat when it is that chat.
void track_set(double id, const std::string& tab) {
    if (o_chat_message_list* list = chat_message_list(); list && list->current_tab_name == tab)
        chat_set_track(id);
    else
        chat_room_set_track(tab, id);
}

}  // namespace

o_ui_incoming_call* calls_new_incoming_call(const std::string& caption, const std::string& voice,
                                            const plot_node* next_node, double delay_frames, double node_id,
                                            const std::string& node_tab) {
    log("new call", delay_frames);
    auto* call = engine::runtime().create<o_ui_incoming_call>(0, 0, -100);
    call->dialed_number = caption;
    call->call_sound = voice;
    call->next_message = next_node;
    call->calling_message_id = node_id;
    call->calling_message_tab = node_tab;
    // At least 1, so that on_alarm is reached for a delay of 0 or less too.
    call->alarm[1] = delay_frames > 0 ? delay_frames : 1;
    return call;
}

void o_ui_incoming_call::on_create() {
    created_frame = engine::runtime().frame();
    list_of_buttons[button_decline] = {0, user_event_decline, false, 0, engine::c_black};
    // Keeps the middle column free: a button's index is also its column in button_x. Input and
    // drawing name the decline and accept buttons, so this entry is neither pressed nor drawn.
    list_of_buttons[1] = {-1, -4, false, 0, engine::c_black};
    list_of_buttons[button_accept] = {4, user_event_accept, false, 0, engine::c_black};
    buttons_label = {language_interface_get_string("%calls_decline%"), "",
                     language_interface_get_string("%calls_accept%")};
}

double o_ui_incoming_call::button_x(int button) const {
    return (view_w - 2 * distance_between_buttons) / 2 + button * distance_between_buttons;
}

double o_ui_incoming_call::button_y() const {
    return view_h - (phone_tab_bar_height() + 5 * distance_between_buttons + 20) + 70 +
           4 * distance_between_buttons;
}

void o_ui_incoming_call::on_alarm(int index) {
    engine::Audio& audio = engine::audio();
    if (index == 1) {
        // Two call screens never stack: this one rings once the other has gone.
        if (other_call_is_up(*this)) {
            // Tries again after one more tick. is_started stays false meanwhile, which keeps
            // on_step from closing the waiting screen.
            alarm[1] = 1;
            return;
        }
        is_started = true;
        alpha_target = 1;
        ringtone_id = audio.sound_play(ringtone, 50, true);
        alarm[2] = 1;
    } else if (index == 2) {
        // Returning without arming the alarm again ends the vibration after a decline.
        if (state != 0)
            return;
        vibration_custom(vibration_ms);
        alarm[2] = vibration_period_frames;
    } else if (index == 0) {
        alpha_target = 0;
    }
}

void o_ui_incoming_call::on_step() {
    // Each step covers a fifth of the gap. Fading out from 1 gives 0.8, 0.64 and so on, and falls
    // under 0.01 at the 21st step; close then runs.
    alpha += (alpha_target - alpha) * 0.2;
    if (!alarm_is_counting(1) && is_started && alpha_target == 0 && alpha < 0.01) {
        close();
        return;
    }
    if (alpha == 0)
        return;
    for (phone_button& button : list_of_buttons)
        if (!button.pressed)
            phone_press_fade(button.press);
    take_input();
    // Accepting destroys this screen inside take_input, so the step must end here.
    if (is_destroyed())
        return;
    // Runs once per decline: alarm 0 is counting afterwards, and when it fires alpha_target
    // becomes 0. Without both tests the hang-up sound would start again on later steps.
    if (state == 1 && !alarm_is_counting(0) && alpha_target != 0) {
        engine::Audio& audio = engine::audio();
        audio.sound_stop(ringtone_id);
        audio.sound_play(hang_up_sound, 50, false);
        alarm[0] = hang_up_frames;
    }
}

void o_ui_incoming_call::take_input() {
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    if (in->released())
        for (phone_button& button : list_of_buttons)
            button.pressed = false;
    // The press that made this screen (a tap elsewhere) is not one of its own.
    if (engine::runtime().frame() == created_frame)
        return;
    const engine::InputPoint at = in->world();
    for (int i : {button_decline, button_accept}) {
        phone_button& button = list_of_buttons[static_cast<std::size_t>(i)];
        const bool inside = phone_point_in_circle(at.x, at.y, button_x(i), button_y(), button_radius);
        if (in->pressed() && inside) {
            button.pressed = true;
            vibration_tap();
            // After a decline a tap still vibrates and moves the button but triggers nothing, so a
            // call that is ending cannot be accepted.
            if (state == 0) {
                on_user_event(button.user_event);
                if (is_destroyed())
                    return;
            }
        }
        if (button.pressed && inside)
            phone_press_grow(button.press);
    }
}

void o_ui_incoming_call::on_user_event(int number) {
    if (number == user_event_decline)
        state = 1;
    else if (number == user_event_accept)
        accept();
}

void o_ui_incoming_call::accept() {
    engine::Audio& audio = engine::audio();
    audio.sound_stop(ringtone_id);
    // The call screen comes up before this one goes, so the gain never drops between the two.
    o_ui_outcoming_call* call = calls_new_outcoming_call(dialed_number);
    call->alpha = 1;
    call->is_incoming_call = true;
    call->alarm[1] = 0;
    call->call_sound = call_sound;
    // The story fields move to the new screen. This one does not call close, so the story does not
    // go on while the call is being taken.
    call->next_message = next_message;
    call->calling_message_id = calling_message_id;
    call->calling_message_tab = calling_message_tab;
    if (!call_sound.empty())
        call->call_sound_id = audio.sound_play(call_sound, 50, false);
    engine::runtime().destroy(this);
}

void o_ui_incoming_call::close() {
    if (o_dialogue_controller* dc = dialogue_controller()) {
        // Set before the next message is processed, and also when there is none. The track, in
        // contrast, is touched only with a next message and a known calling message.
        dc->message_delay = static_cast<double>(engine::random_int(2, 3)) * engine::frames_per_second;
        if (next_message) {
            if (calling_message_id != noone)
                track_set(calling_message_id, calling_message_tab);
            dialog_process_message(next_message, true);
        }
    }
    engine::runtime().destroy(this);
}

// Reached after both accept and close, so the ringtone is stopped whichever way the screen goes.
void o_ui_incoming_call::on_destroy() {
    engine::audio().sound_stop(ringtone_id);
    calls_gain_update(this);
}

void o_ui_incoming_call::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || alpha <= 0)
        return;
    gfx->draw_set_alpha(0.9 * alpha);
    gfx->draw_set_colour(engine::c_black);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    const double header = phone_header_height();
    phone_draw_text(phone_font_display_thin, view_w / 2.0, header + 50,
                    phone_text_tail_fitting(phone_font_display_thin, dialed_number, view_w - 40, 1), 1,
                    engine::c_white, alpha);
    phone_draw_text(phone_font_label, view_w / 2.0, header + 130,
                    language_interface_get_string(state == 0 ? "%calls_calling%" : "%calls_call_ended%"), 0.9,
                    engine::c_white, alpha);
    // Puts the picture halfway between the status line and the top of the buttons: with a header
    // of 100, button_y() at 1000 and a radius of 60, (230 + 940) / 2 = 585.
    phone_draw_sprite("s_ui_phone_call_avatar", view_w / 2.0, (header + 130 + button_y() - button_radius) / 2,
                      1, engine::c_white, alpha);
    for (int i : {button_decline, button_accept}) {
        const phone_button& button = list_of_buttons[static_cast<std::size_t>(i)];
        phone_button_draw(button, button_x(i), button_y(), alpha);
        phone_draw_text(phone_font_label, button_x(i), button_y() + button_radius + 28,
                        buttons_label[static_cast<std::size_t>(i)], 0.65, engine::c_white, alpha);
    }
}

PhoneRect calls_incoming_button_rect(int which) {
    if (which != 0 && which != 1)
        return {};
    for (const o_ui_incoming_call* call : engine::runtime().all<o_ui_incoming_call>()) {
        // Passes over calls that are declined or not yet visible and looks at the next, so a
        // waiting call does not hide a ringing one.
        if (call->state != 0 || call->alpha <= 0)
            continue;
        const int button =
            which == 0 ? o_ui_incoming_call::button_decline : o_ui_incoming_call::button_accept;
        return phone_rect_to_port(
            phone_circle_box(call->button_x(button), call->button_y(), call->button_radius));
    }
    return {};
}

}  // namespace tolvane
