// The call screen: a call the player places (from the dial pad or the chat's call link) or an incoming
// call they accepted. A placed call rings until the player hangs up; the number the story waits for
// answers after 8 seconds with a recording and ends when it ends. An accepted call plays its voice once
// and ends with it. The screen's removal lets the story go on: the node after an accepted call at once,
// or the awaited number marked "done". While any call screen is up the sound plays at full gain.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/values.h"
#include "engine/audio/audio.h"
#include "engine/runtime/instance.h"
#include "phone/phone_controls.h"

namespace tolvane {

struct plot_node;

class o_ui_outcoming_call : public engine::Instance {
  public:
    static constexpr int user_event_hang_up = 0;
    static constexpr int user_event_keypad = 1;
    enum button : int { button_mute = 0, button_keypad = 1, button_speaker = 2, button_hang_up = 3 };
    static constexpr double connect_frames = 8 * 60;
    static constexpr double hang_up_frames = 96;

    void on_create() override;
    void on_alarm(int index) override;
    void on_step() override;
    void on_user_event(int number) override;
    void on_draw() override;
    void on_destroy() override;

    std::string dialed_number;  // the number, or the caller's caption of an accepted call
    bool is_incoming_call = false;
    const plot_node* next_message = nullptr;
    double calling_message_id = noone;
    std::string calling_message_tab;
    std::string call_sound = "snd_phone_connect";
    engine::SoundId call_sound_id = engine::no_sound;
    int ui_state = 0;  // 0 main buttons, 1 keypad
    int state = 0;     // 0 calling, 1 ended
    phone_keys list_of_tone_buttons;
    std::array<phone_button, 4> list_of_buttons;
    std::array<std::string, 3> buttons_label;
    int pressed_tone_button = -1;
    double distance_between_buttons = 140;
    double button_radius = 60;
    double alpha = 0;
    double alpha_target = 1;

    engine::SoundId hang_up_sound_id = engine::no_sound;
    std::int64_t created_frame = -1;

    // Geometry in the view: the keypad's top-left key, key i, the main row, the hang-up button and Hide.
    double grid_x0() const;
    double grid_y0() const;
    double key_x(int key) const;
    double key_y(int key) const;
    double button_x(int button) const;
    double button_y(int button) const;
    PhoneRect hide_box() const;

  private:
    void take_main_input();
    void take_keypad_input();
    void take_hang_up_input();
    void draw_main_buttons(double a);
    void draw_keypad(double a);
};

// Whether a number is the one the story waits for: digits only and equal to `need_to_call_number`.
bool calls_number_is_awaited(const std::string& number);
// Creates the call screen at depth -100 for a number and publishes event_call_to with [number]; the
// awaited number answers 8 seconds later. Its caller plays `call_sound` into `call_sound_id`.
o_ui_outcoming_call* calls_new_outcoming_call(const std::string& number);
// Places a call as the dial pad and the chat's call link do: the screen and its ringback, looping.
o_ui_outcoming_call* calls_place_call(const std::string& number);

// Controls of the visible call screen in port coordinates: the four buttons (mute, keypad, speaker,
// hang-up), the keypad's key 0..11 while it shows, and Hide. w = 0 when there is none to tap.
PhoneRect calls_outgoing_button_rect(int button);
PhoneRect calls_outgoing_key_rect(int key);
PhoneRect calls_outgoing_hide_rect();

}  // namespace tolvane
