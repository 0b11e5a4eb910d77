// Header buttons: the touch targets in the 100-px band below the top inset (a text, a contact
// avatar, a back arrow or a heart with a text). Each screen with a header keeps its own list; every
// function works on the list of the instance whose code is running.
#pragma once

#include "core/values.h"

namespace tolvane {

// Appends [style, label, action, pressed false, visible, active] to the running instance's list
// (made on first use) and returns the button's index. The action is -4 (none), 10 to 25 (user event
// 0 to 15 of the owner), a script name or [script, arguments...].
int ui_header_button_new(int style, const Value& label, const Value& action);
// Touch handling for the owner's buttons, in the band from y to y + 100.
void ui_header_button_step(double y);
// Paints the owner's visible buttons in the band from y to y + height.
void ui_header_button_draw(double y, double height, double opacity);
void ui_header_button_set_style(int index, int style);
void ui_header_button_set_label(int index, const Value& label);
void ui_header_button_set_event(int index, const Value& action);
void ui_header_button_set_visible(int index, bool visible);
void ui_header_button_set_active(int index, bool active);
// Frees the running instance's list; nothing without one.
void ui_header_button_clean();

}  // namespace tolvane
