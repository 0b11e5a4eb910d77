/*
 * Carries a call from creation to removal as a small state machine driven by on_step. The sound
 * held in call_sound_id stands for the call, and alarm 1 swaps the ringback for the recording when
 * the dialed number is the awaited one. A hang-up tap or the end of the voice sets state to 1;
 * on_step then plays the hang-up sound and arms alarm 0, which starts the fade, and the faded
 * screen destroys itself. The story is moved on in on_destroy, so both endings take the same path.
 * Input, drawing and the rect queries share one grid geometry, and ui_state picks which controls
 * are live.
 */
#include "phone/outgoing_call.h"

#include "core/event_bus/pub_sub.h"
#include "core/save_files.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/node_interpreter.h"
#include "services/platform_services.h"

namespace tolvane {
namespace {

constexpr const char* recording = "snd_phone_call_from_player";
constexpr const char* hang_up_sound = "snd_phone_hang_up";
constexpr double hide_w = 120;
constexpr double hide_h = 60;
constexpr engine::Colour letters_grey = engine::make_colour_rgb(135, 135, 135);

// Sets the track of the tab that made the call: through the chat list when that tab is the one
// open in it, otherwise by naming the tab.
void track_set(double id, const std::string& tab) {
    if (o_chat_message_list* list = chat_message_list(); list && list->current_tab_name == tab)
        chat_set_track(id);
    else
        chat_room_set_track(tab, id);
}

// A screen that is fading out has alpha_target 0 and no longer counts, though its alpha is still
// above 0. One that has ended but still waits for alarm 0 does count.
const o_ui_outcoming_call* visible_call() {
    for (const o_ui_outcoming_call* call : engine::runtime().all<o_ui_outcoming_call>())
        if (call->alpha > 0 && call->alpha_target > 0)
            return call;
    return nullptr;
}

}  // namespace

// The digits test keeps markers such as "done", an empty string and a caller's caption with
// letters from matching, even when need_to_call_number holds the same text. Without a dialogue
// controller no number is awaited.
bool calls_number_is_awaited(const std::string& number) {
    const o_dialogue_controller* dc = dialogue_controller();
    const bool digits = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
    return dc && digits && number == dc->need_to_call_number;
}

o_ui_outcoming_call* calls_new_outcoming_call(const std::string& number) {
    auto* call = engine::runtime().create<o_ui_outcoming_call>(0, 0, -100);
    call->dialed_number = number;
    if (o_pub_sub_controller* bus = pub_sub_controller())
        pub_sub_event_perform(bus->event_call_to, Value::array({number}));
    // A number that is not awaited gets no alarm, so its ringback goes on until the player hangs
    // up. is_incoming_call must stay false while ringing, because on_step ends a call with that
    // flag as soon as its sound stops.
    if (calls_number_is_awaited(number)) {
        call->is_incoming_call = false;
        call->alarm[1] = o_ui_outcoming_call::connect_frames;
    }
    return call;
}

o_ui_outcoming_call* calls_place_call(const std::string& number) {
    o_ui_outcoming_call* call = calls_new_outcoming_call(number);
    // The ringback loops because the flag is false for a placed call. The id has to be kept: alarm
    // 1, on_step and on_destroy stop the sound through it.
    call->call_sound_id = engine::audio().sound_play(call->call_sound, 50, !call->is_incoming_call);
    return call;
}

void o_ui_outcoming_call::on_create() {
    created_frame = engine::runtime().frame();
    list_of_tone_buttons = phone_keys_create();
    // The icon frame differs from the button's index: hang-up is button 3 but shows icon 0. An
    // event of -4 means a tap only toggles the button.
    list_of_buttons[button_mute] = {1, -4, false, 0, engine::c_black};
    list_of_buttons[button_keypad] = {2, user_event_keypad, false, 0, engine::c_black};
    list_of_buttons[button_speaker] = {3, -4, false, 0, engine::c_black};
    list_of_buttons[button_hang_up] = {0, user_event_hang_up, false, 0, engine::c_black};
    buttons_label = {language_interface_get_string("%calls_mute%"),
                     language_interface_get_string("%calls_keypad%"),
                     language_interface_get_string("%calls_speaker%")};
    engine::audio().master_gain_set(1);
}

// Centres three columns on the view: with a width of 640 and a spacing of 140 they stand at x =
// 180, 320 and 460.
double o_ui_outcoming_call::grid_x0() const {
    return (view_w - 2 * distance_between_buttons) / 2;
}

// Five rows stand above the tab bar, four of keys and one for hang-up. The first centre comes to
// view_h - tab bar - 650 and the hang-up centre, 560 lower, to view_h - tab bar - 90, so its
// circle of radius 60 ends 30 px above the bar.
double o_ui_outcoming_call::grid_y0() const {
    return view_h - (phone_tab_bar_height() + 5 * distance_between_buttons + 20) + 70;
}

// Keys run row by row, three to a row: key 10, the "0", is in column 1 of row 3.
double o_ui_outcoming_call::key_x(int key) const {
    return grid_x0() + (key % 3) * distance_between_buttons;
}

double o_ui_outcoming_call::key_y(int key) const {
    return grid_y0() + (key / 3) * distance_between_buttons;
}

double o_ui_outcoming_call::button_x(int button) const {
    return button == button_hang_up ? view_w / 2.0 : grid_x0() + button * distance_between_buttons;
}

// The main row lies at grid_y0 + 395, almost over the keypad's last row at + 420, so the two sets
// can't be live together; ui_state keeps them apart.
double o_ui_outcoming_call::button_y(int button) const {
    return button == button_hang_up ? grid_y0() + 4 * distance_between_buttons
                                    : grid_y0() + 3 * distance_between_buttons - 25;
}

// Hide shares the hang-up row but sits in the third column: it spans x = 400 to 520, while the
// hang-up circle ends at 380.
PhoneRect o_ui_outcoming_call::hide_box() const {
    const double cx = grid_x0() + 2 * distance_between_buttons;
    const double cy = button_y(button_hang_up);
    return {cx - hide_w / 2, cy - hide_h / 2, hide_w, hide_h};
}

void o_ui_outcoming_call::on_alarm(int index) {
    engine::Audio& audio = engine::audio();
    if (index == 1) {
        audio.sound_stop(call_sound_id);
        call_sound_id = audio.sound_play(recording, 50, false);
        // From here the flag means that the end of the sound ends the call. The recording is
        // played without looping so that this end comes.
        is_incoming_call = true;
    } else if (index == 0) {
        alpha_target = 0;
    }
}

void o_ui_outcoming_call::on_step() {
    phone_keys_step(list_of_tone_buttons, pressed_tone_button);
    for (phone_button& button : list_of_buttons)
        if (!button.pressed)
            phone_press_fade(button.press);
    // The press that placed the call (on the pad's call button, just under hang-up) is not this screen's.
    if (engine::runtime().frame() != created_frame) {
        // One handler runs per frame. The tap that opens the keypad therefore can't also press the
        // "0" key, which lies under the same spot.
        if (ui_state == 0)
            take_main_input();
        else
            take_keypad_input();
        take_hang_up_input();
    }
    engine::Audio& audio = engine::audio();
    // Whoever sets is_incoming_call must have the sound playing before the next step, or the call
    // ends on that step.
    if (state == 0 && is_incoming_call && !audio.sound_is_playing(call_sound_id))
        state = 1;
    // Runs once per call: on later frames alarm 0 is counting, and after it fires alpha_target is
    // 0. Without both tests the hang-up sound would restart and the alarm would be armed again
    // each frame.
    if (state == 1 && !alarm_is_counting(0) && alpha_target != 0) {
        audio.sound_stop(call_sound_id);
        hang_up_sound_id = audio.sound_play(hang_up_sound, 50, false);
        alarm[0] = hang_up_frames;
    }
    // Covers a fifth of the remaining way each frame: 0.2, 0.36, 0.488 on the way in. It never
    // reaches 0 on the way out, hence the 0.01 limit, which a full screen passes after 21 frames
    // (0.8 to the 21st is about 0.009).
    alpha += (alpha_target - alpha) * 0.2;
    if (alpha_target == 0 && alpha < 0.01)
        engine::runtime().destroy(this);
}

void o_ui_outcoming_call::take_main_input() {
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    const engine::InputPoint at = in->world();
    for (int i : {button_mute, button_keypad, button_speaker}) {
        phone_button& button = list_of_buttons[static_cast<std::size_t>(i)];
        const bool inside = phone_point_in_circle(at.x, at.y, button_x(i), button_y(i), button_radius);
        if (in->pressed() && inside) {
            // Mute and speaker latch, staying pressed until the next tap. The keypad button does
            // not, since its tap switches to the other set of controls.
            if (i != button_keypad)
                button.pressed = !button.pressed;
            vibration_tap();
            if (button.user_event >= 0)
                on_user_event(button.user_event);
        }
        if (button.pressed && inside)
            phone_press_grow(button.press);
    }
}

void o_ui_outcoming_call::take_keypad_input() {
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    const engine::InputPoint at = in->world();
    // The release is handled before the press, so a key let go and another pressed in the same
    // frame still registers the new one.
    if (in->released())
        pressed_tone_button = -1;
    for (int key = 0; key < phone_key_count; ++key) {
        phone_key& k = list_of_tone_buttons[static_cast<std::size_t>(key)];
        const bool inside = phone_point_in_circle(at.x, at.y, key_x(key), key_y(key), button_radius);
        // Only one key is held at a time. Sliding onto another key does not play it, and the first
        // stays held, without brightening further, until the release.
        if (in->pressed() && inside && pressed_tone_button < 0) {
            pressed_tone_button = key;
            phone_key_tone_play(k);
        }
        if (key == pressed_tone_button && inside)
            phone_press_grow(k.press);
    }
    const PhoneRect hide = hide_box();
    if (in->pressed() && at.x >= hide.x && at.x <= hide.x + hide.w && at.y >= hide.y &&
        at.y <= hide.y + hide.h) {
        ui_state = 0;
        vibration_tap();
    }
}

void o_ui_outcoming_call::take_hang_up_input() {
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    phone_button& button = list_of_buttons[button_hang_up];
    if (in->released())
        button.pressed = false;
    const engine::InputPoint at = in->world();
    const bool inside =
        phone_point_in_circle(at.x, at.y, button_x(button_hang_up), button_y(button_hang_up), button_radius);
    if (in->pressed() && inside) {
        button.pressed = true;
        vibration_tap();
        // The call ends on the press, not on the release. Further taps while the screen waits or
        // fades only set state to 1 again.
        on_user_event(user_event_hang_up);
    }
    if (button.pressed && inside)
        phone_press_grow(button.press);
}

void o_ui_outcoming_call::on_user_event(int number) {
    if (number == user_event_hang_up) {
        state = 1;
        // A call hung up before it connected must not connect while it fades, nor after.
        alarm[1] = 0;
    } else if (number == user_event_keypad) {
        ui_state = 1;
    }
}

void o_ui_outcoming_call::on_destroy() {
    engine::Audio& audio = engine::audio();
    audio.sound_stop(call_sound_id);
    audio.sound_stop(hang_up_sound_id);
    phone_keys_tones_stop(list_of_tone_buttons);
    pressed_tone_button = -1;
    // The track is set to the calling node before the next node is processed, so that processing
    // starts from the right place. A placed call has no next_message and skips this.
    if (next_message) {
        if (calling_message_id != noone)
            track_set(calling_message_id, calling_message_tab);
        dialog_process_message(next_message, true);
    }
    // Decided by the number alone, so the wait is over even if the player hung up before the
    // recording began. "done" is not made of digits, so the same number no longer counts as
    // awaited. The controller takes the value returned by the save, which keeps the two alike.
    if (calls_number_is_awaited(dialed_number)) {
        const Value saved = save_key_set(save_key_need_to_call_number, "done");
        if (o_dialogue_controller* dc = dialogue_controller())
            dc->need_to_call_number = saved.get<std::string>();
    }
    // Passing this screen leaves it out of the count, so it can't hold the gain at 1 by itself.
    calls_gain_update(this);
}

void o_ui_outcoming_call::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || alpha <= 0)
        return;
    const double a = std::min(1.0, alpha);
    gfx->draw_set_alpha(0.9 * a);
    gfx->draw_set_colour(engine::c_black);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    const double header = phone_header_height();
    // A number too wide for the view loses its first characters, keeping the latest digits in
    // sight.
    phone_draw_text(phone_font_display_thin, view_w / 2.0, header + 50,
                    phone_text_tail_fitting(phone_font_display_thin, dialed_number, view_w - 40, 1), 1,
                    engine::c_white, a);
    phone_draw_text(phone_font_label, view_w / 2.0, header + 130,
                    language_interface_get_string(state == 0 ? "%calls_calling%" : "%calls_call_ended%"), 0.9,
                    engine::c_white, a);
    if (ui_state == 0)
        draw_main_buttons(a);
    else
        draw_keypad(a);
    // Painted in both ui states, as its tap is taken in both.
    const phone_button& hang_up = list_of_buttons[button_hang_up];
    phone_button_draw(hang_up, button_x(button_hang_up), button_y(button_hang_up) - 5, a);
}

void o_ui_outcoming_call::draw_main_buttons(double a) {
    const double header = phone_header_height();
    const double row = button_y(button_mute);
    // The avatar is centred between the status line and the top of the button circles: with a
    // header of 100 and the row at 800 that is (230 + 740) / 2 = 485.
    phone_draw_sprite("s_ui_phone_call_avatar", view_w / 2.0, (header + 130 + row - button_radius) / 2, 1,
                      engine::c_white, a);
    for (int i : {button_mute, button_keypad, button_speaker}) {
        const phone_button& button = list_of_buttons[static_cast<std::size_t>(i)];
        phone_button_draw(button, button_x(i), row, a);
        phone_draw_text(phone_font_label, button_x(i), row + button_radius + 28,
                        buttons_label[static_cast<std::size_t>(i)], 0.65, engine::c_white, a);
    }
}

void o_ui_outcoming_call::draw_keypad(double a) {
    for (int key = 0; key < phone_key_count; ++key) {
        const phone_key& k = list_of_tone_buttons[static_cast<std::size_t>(key)];
        const double lit = k.press / phone_press_max;
        const double x = key_x(key);
        const double y = key_y(key);
        // A temporary button draws the key's disc; icon -1 leaves the middle free for the label.
        // As the disc lights toward white, label and letters darken toward black and stay
        // readable.
        phone_button_draw({-1, -4, false, k.press, engine::c_black}, x, y, a);
        // The shift is added to a base of y - 5: "*" lands at y + 15, "#" at y + 2 and the digits
        // at y - 5.
        const double lower = k.label == "*" ? 20 : k.label == "#" ? 7 : 0;
        phone_draw_text(phone_font_display, x, y - 5 + lower, k.label, 1,
                        phone_colour_mix(engine::c_white, engine::c_black, lit), a);
        if (!k.letters.empty())
            phone_draw_text(phone_font_label, x, y + 20, k.letters, 0.6,
                            phone_colour_mix(letters_grey, engine::c_black, lit), a);
    }
    const PhoneRect hide = hide_box();
    phone_draw_text(phone_font_label, hide.x + hide.w / 2, hide.y + hide.h / 2,
                    language_interface_get_string("%calls_hide%"), 1, engine::c_white, a);
}

PhoneRect calls_outgoing_button_rect(int button) {
    const o_ui_outcoming_call* call = visible_call();
    if (!call || button < 0 || button > 3)
        return {};
    // Hang-up can be tapped over the keypad too; the other three only while the main buttons show.
    // The empty rect has w = 0.
    if (button != o_ui_outcoming_call::button_hang_up && call->ui_state != 0)
        return {};
    return phone_rect_to_port(
        phone_circle_box(call->button_x(button), call->button_y(button), call->button_radius));
}

// Uses the same centres and radius as take_keypad_input, so the box encloses the circle that is
// tested; its corners lie outside that circle.
PhoneRect calls_outgoing_key_rect(int key) {
    const o_ui_outcoming_call* call = visible_call();
    if (!call || call->ui_state != 1 || key < 0 || key >= phone_key_count)
        return {};
    return phone_rect_to_port(phone_circle_box(call->key_x(key), call->key_y(key), call->button_radius));
}

PhoneRect calls_outgoing_hide_rect() {
    const o_ui_outcoming_call* call = visible_call();
    if (!call || call->ui_state != 1)
        return {};
    return phone_rect_to_port(call->hide_box());
}

}  // namespace tolvane
