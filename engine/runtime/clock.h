// The device clock as the game reads it: a date-time in real days since 30 December 1899, in the
// device's local reckoning (fractions are the time of day).
//
// By default it follows the system clock. Tests and the headless runner inject a fixed clock, which
// moves only when told to (the runtime advances it 1/60 s after every frame).
#pragma once

namespace tolvane::engine {

double clock_device_datetime();
void clock_set_fixed(double datetime);
void clock_advance_seconds(double seconds);
void clock_use_system();
bool clock_is_fixed();

// Seconds on a monotonic wall clock, for pacing and measurements only (never game state).
double clock_monotonic_seconds();

}  // namespace tolvane::engine
