// The call screens the plot starts: an incoming call that rings the player, and the outgoing call the
// player places from the dial pad, as the story engine needs them: the screens exist, ring after their
// delay, and when they close the story goes on from the calling node.
#pragma once

#include <cstdint>
#include <string>

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

struct plot_node;

// The calls tab; made by menu_go_to at (0, 0), depth 0, and destroyed by the next switch.
class o_menu_calls : public engine::Instance {};

class o_ui_incoming_call : public engine::Instance {
  public:
    void on_step() override;
    void on_destroy() override;
    // The player takes the call (it leads to the outgoing-call screen) or lets it end.
    void accept();
    void close();

    std::string caption;
    std::string voice;  // "" when the voice is missing: the call goes on silent
    const plot_node* next_node = nullptr;
    double ring_delay_frames = 1;
    double node_id = noone;
    std::string node_tab;
    bool is_ringing = false;
    bool is_accepted = false;
};

class o_ui_outcoming_call : public engine::Instance {
  public:
    void on_step() override;
    void on_destroy() override;

    std::string number;
    // The ringing of the line; its caller may loop it and keep the voice here.
    std::string call_sound = "snd_phone_connect";
    std::int64_t call_sound_id = noone;
    bool is_awaited = false;  // the number the story waits for: connects after 8 s
    double connect_frames_left = 0;
    bool is_connected = false;
    // Set when it continues an accepted incoming call.
    const plot_node* next_node = nullptr;
    double node_id = noone;
    std::string node_tab;
};

// Creates the ringing screen; it rings after `delay_frames` (1 frame when 0).
o_ui_incoming_call* calls_new_incoming_call(const std::string& caption, const std::string& voice,
                                            const plot_node* next_node, double delay_frames, double node_id,
                                            const std::string& node_tab);
// Creates the outgoing-call screen for a dialled number.
o_ui_outcoming_call* calls_new_outcoming_call(const std::string& number);

}  // namespace tolvane
