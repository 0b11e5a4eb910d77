// The bot's look at the phone's call screens and the dial pad: every control with its rectangle.
#include "engine/runtime/runtime.h"
#include "phone/calls.h"
#include "tools/playbot/probe.h"

namespace tolvane {
namespace {

ProbeRect rect_of(const PhoneRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// A rectangle without width marks a control that is not showing. This one test lets
// probe_look_at_calls pass in every control without asking which screen is up.
void add(ProbeView& v, const char* kind, const std::string& text, const PhoneRect& r) {
    if (r.w > 0)
        v.controls.push_back({kind, text, rect_of(r)});
}

}  // namespace

void probe_look_at_calls(ProbeView& v) {
    add(v, "call decline", "Decline", calls_incoming_button_rect(0));
    add(v, "call accept", "Accept", calls_incoming_button_rect(1));
    static constexpr const char* buttons[] = {"mute", "keypad", "speaker", "hang-up"};
    // The index picks both the name and the rectangle, so the order of the names must match
    // calls_outgoing_button_rect.
    for (int b = 0; b < 4; ++b)
        add(v, "call button", buttons[b], calls_outgoing_button_rect(b));
    const phone_keys keys = phone_keys_create();
    for (int k = 0; k < phone_key_count; ++k) {
        // The same key set serves both keypads, and the kind tells their controls apart.
        add(v, "call key", keys[static_cast<std::size_t>(k)].label, calls_outgoing_key_rect(k));
        add(v, "pad key", keys[static_cast<std::size_t>(k)].label, calls_pad_key_rect(k));
    }
    add(v, "call hide", "Hide", calls_outgoing_hide_rect());
    // The typed number lives in the pad's instance, so without one neither control is added.
    if (const o_menu_calls* pad = engine::runtime().first<o_menu_calls>()) {
        add(v, "pad call", pad->dialed_number, calls_pad_call_rect());
        add(v, "pad delete", pad->dialed_number, calls_pad_delete_rect());
    }
}

}  // namespace tolvane
