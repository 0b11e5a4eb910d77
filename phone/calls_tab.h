// The calls tab: the phone's dial pad. Twelve keys with their tones, the typed number with a delete
// button, and the call button, which runs a service code or places a call on the call screen. In debug
// mode two buttons jump through the plot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/instance.h"
#include "phone/phone_controls.h"

namespace tolvane {

// Made by menu_go_to(1) at (0, 0), depth 0, and destroyed by the next switch.
class o_menu_calls : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    void on_async(const engine::AsyncEvent& event) override;

    phone_keys list_of_buttons;
    int pressed_button = -1;
    bool call_button_is_pressed = false;
    double call_button_pressing_progress = 0;
    double distance_between_buttons = 150;
    double button_radius = 60;
    std::string dialed_number;
    double delete_button_alpha = 0;
    engine::InstanceId tmp_plot_jump_button = engine::noone;
    engine::InstanceId tmp_dialog_plot_jump_button = engine::noone;
    int tmp_plot_jump_async = -1;
    int tmp_dialog_plot_jump_async = -1;
    // The delete button is held (pressed inside its circle and not yet released).
    bool delete_button_is_pressed = false;

    double key_x(int key) const;
    double key_y(int key) const;
    double call_button_x() const;
    double call_button_y() const;
    double delete_button_x() const;
    double delete_button_y() const;
    static constexpr double delete_button_radius = 32;

  private:
    void debug_buttons_step();
    void take_input();
};

// Whether the service codes work: only in developer builds (TOLVANE_DEVELOPER). In a release build
// every code is an ordinary number.
bool calls_service_codes_enabled();
// What the call button does with the typed number: a service code's action (when the codes are on), or
// a call. An empty number does nothing. The offer codes clear the number.
void calls_dispatch(o_menu_calls& tab, bool service_codes);
// The body of the report mail: the version, the build date, the runtime, a blank line and the main save
// as minified JSON in base64, reversed.
std::string calls_report_body(const std::string& save_text);
// Sends the report mail from the player's own mail program; a pop-up says so when it could not open.
void calls_report_send();

struct plot_node;
// The runs of digits in a text, in order ("0-5" gives ["0", "5"]).
std::vector<std::string> quelt_linked_phrase_parse(std::string_view text);
// The phrase nodes no link of their tab leads to (branch starts), tab by tab in the project's order.
std::vector<const plot_node*> quelt_get_list_of_linked_phrases();
// The second debug prompt's answer: the first branch start whose "short_name" has the same digit runs
// becomes its tab's pending chat (at its first part when it has several) and the chats tab opens.
// False, with a log line and no jump, when none matches.
bool calls_dialog_jump(std::string_view answer);

// The main save as minified JSON; "{}" when it is missing or damaged.
std::string calls_main_save_minified();
// The first debug prompt's answer "tab,id": that message becomes the pending chat at its first part and
// the chats tab opens. False for an empty answer, one without a comma or an unknown message.
bool calls_plot_jump(std::string_view request);

// Controls of the open calls tab in port coordinates: key 0..11, the call button and the delete button
// (w = 0 while it is hidden). w = 0 without the tab.
PhoneRect calls_pad_key_rect(int key);
PhoneRect calls_pad_call_rect();
PhoneRect calls_pad_delete_rect();

}  // namespace tolvane
