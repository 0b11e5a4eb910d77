// The vibration motor and the safe-area query of the phone, as the desktop simulates them.
//
// The desktop's motor is the rumble of the first connected game controller that has one, at full
// strength for the duration (controllers plugged in or out while the game runs are followed); without
// one a vibration does nothing beyond being kept in the history. The safe-area query answers as a
// phone's would: a JSON text with "detected", "top" and "bottom" (screen pixels), set by
// TOLVANE_SAFE_AREA=TOP,BOTTOM; without it nothing is detected.
#pragma once

#include <string>
#include <vector>

namespace tolvane::engine {

// Vibrates for `ms` milliseconds (the caller has bounded it).
void device_vibrate(int ms);

// Every duration handed to the motor in this process, oldest first.
const std::vector<int>& device_vibration_history();

// The safe-area query's answer as JSON text.
std::string device_safe_area_query();

}  // namespace tolvane::engine
