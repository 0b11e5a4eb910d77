// The settings tab's sound and vibration rows: applying a saved value.
#pragma once

#include "core/values.h"

namespace tolvane {

// Vibration is wanted; set by settings_apply_vibration.
inline bool is_vibration_enabled = true;

// Sets the master gain of all sound to 1 when the value is 1, else to 0; nothing without audio.
void settings_apply_sound(const Value& value);
// Vibration is on when the value is 1.
void settings_apply_vibration(const Value& value);

}  // namespace tolvane
