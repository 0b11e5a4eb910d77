// The ringing screen of a call the plot makes: it comes up over whatever shows after its delay with the
// caller's caption, rings and vibrates, and offers Decline and Accept. Declining ends the call and the
// story goes on 2 or 3 seconds after the screen has faded; accepting hands over to the call screen in
// its incoming mode, which plays the call's voice.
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

class o_ui_incoming_call : public engine::Instance {
  public:
    static constexpr int user_event_decline = 0;
    static constexpr int user_event_accept = 1;
    static constexpr int button_decline = 0;
    static constexpr int button_accept = 2;
    // The ring's vibration and the pause between two, at 60 frames a second.
    static constexpr double vibration_ms = 1630;
    static constexpr double vibration_period_frames = 233;
    static constexpr double hang_up_frames = 96;

    void on_create() override;
    void on_alarm(int index) override;
    void on_step() override;
    void on_user_event(int number) override;
    void on_draw() override;
    void on_destroy() override;
    // The end of the call once the screen has faded: the story's pause, the calling node as the track,
    // the node after the call, and the screen goes.
    void close();

    std::string dialed_number;  // the caller's caption
    std::string call_sound;     // the voice; "" rings silent and ends at once when accepted
    const plot_node* next_message = nullptr;
    double calling_message_id = noone;
    std::string calling_message_tab;
    int state = 0;  // 0 ringing, 1 ended
    double alpha = 0;
    double alpha_target = 0;
    std::array<phone_button, 3> list_of_buttons;
    std::array<std::string, 3> buttons_label;
    double distance_between_buttons = 140;
    double button_radius = 60;

    engine::SoundId ringtone_id = engine::no_sound;
    // The ring has begun (alarm 1 has fired and no other call screen held it back).
    bool is_started = false;
    std::int64_t created_frame = -1;

    // The centre of button 0..2 (the middle one is an empty column).
    double button_x(int button) const;
    double button_y() const;

  private:
    void take_input();
    void accept();
};

// Creates the ringing screen at depth -100; it rings after `delay_frames` (1 frame when 0 or less) once
// no other call screen is up.
o_ui_incoming_call* calls_new_incoming_call(const std::string& caption, const std::string& voice,
                                            const plot_node* next_node, double delay_frames, double node_id,
                                            const std::string& node_tab);

// Decline (0) or Accept (1) of the visible ringing screen, in port coordinates; w = 0 while none takes a
// tap.
PhoneRect calls_incoming_button_rect(int which);

}  // namespace tolvane
