/*
 * Compares saved values with 1, where a stored 1.0 counts as equal; everything else means off.
 */
#include "shell/settings_sound.h"

#include "engine/audio/audio.h"

namespace tolvane {

void settings_apply_sound(const Value& value) {
    engine::audio().master_gain_set(value == Value(1) ? 1 : 0);
}

void settings_apply_vibration(const Value& value) {
    is_vibration_enabled = value == Value(1);
}

}  // namespace tolvane
