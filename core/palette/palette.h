// The day/night palette: every themed colour of the interface as a record of its day value, its night
// value and the value in force, and the switch that brings every record in line with `is_night_mode`.
//
// The records and the plain colours are globals of core/globals.h. Colours are 24-bit integers with red
// in the low byte. Drawing reads only element 3 (the current
// colour). Nothing here is saved: the theme is derived again from the phone owner at every start.
#pragma once

#include "core/globals.h"
#include "engine/gfx/colour.h"

namespace tolvane {

// Fills and registers the 63 records in their order (afresh, so a second call leaves no duplicates),
// then turns night mode off; every current colour is then its day colour.
void color_init();
// Sets the current and the day colour to `day`, the night colour to `night`, and registers the record.
void color_set(color_record& record, int day, int night);
// The current colour becomes the channel-by-channel mix of day and night by `amount` (0 day, 1 night).
void color_merge(color_record& record, double amount);
// When the theme asked for differs from the one in force, switches every record to it; else one test.
void color_control();

// The record's colour in force (the owner's theme, day or night): what drawing reads.
inline engine::Colour color_current(const color_record& record) {
    return static_cast<engine::Colour>(record[3]);
}
// Channel by channel from `from` (amount 0) to `to` (amount 1), rounded to the nearest step.
engine::Colour color_mix(engine::Colour from, engine::Colour to, double amount);

}  // namespace tolvane
