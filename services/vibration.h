// The phone's vibrations for the game's feedback. Each vibrates only while vibration is switched on in
// the settings and on the platforms it names; tap, long and custom write a log line on every call
// (debug mode), saying what it did. A negative or non-finite duration vibrates nothing; one above five
// seconds is cut to five. Every ask is also counted (services/services_globals.h), whatever the
// platform does with it.
#pragma once

namespace tolvane {

// The haptic of a tap on a control: 10 ms, iOS only.
void vibration_tap();
// 10 ms on iOS and Android: a dot joining a chain, a dot collected.
void vibration_short();
// 300 ms on iOS and Android: a closed contour, the chat's rename effect, debug mode switched off.
void vibration_long();
// `ms` milliseconds on iOS and Android: an incoming call's ringing.
void vibration_custom(double ms);

// The longest vibration the motor is given, in milliseconds.
inline constexpr double vibration_longest_ms = 5000;

}  // namespace tolvane
