// The game's short sound effects: three played directly, and a table of thirty rows, each naming one
// effect with one or more interchangeable variants of which the chosen one plays. A row plays at once
// unless its sound is already playing (or always when forced), or after a delay counted down in real
// time. In debug mode a button per row with several variants moves the row to its next variant.
//
// Every sound here plays once at priority 10 through the engine's Audio (silent when there is none).
// The player's sound setting works through the master gain.
#pragma once

#include <string>
#include <vector>

#include "core/world.h"
#include "engine/runtime/instance.h"

namespace tolvane {

struct sound_entry {
    std::string label;
    std::vector<std::string> variants;  // sound assets
    int chosen = 0;                     // changed only by the debug button; not saved
    engine::InstanceId debug_button = engine::noone;
};

// A queued sound and its time left in units of 16 milliseconds.
struct sound_delayed {
    std::string sound;
    double time_left = 0;
};

inline constexpr int sound_priority = 10;
inline constexpr int sound_rows = 30;

inline std::vector<sound_entry> sounds_arr;
inline std::vector<sound_delayed> sounds_delayed_list;

// What the sound table's debug buttons ask of the app shell: a push button at (x, y) with its text,
// deriving from UiButtonState (core/draw/ui_button.h). The inert default makes none (noone).
class SoundTableWorld {
  public:
    virtual ~SoundTableWorld() = default;
    virtual engine::InstanceId ui_button_create(double, double, const std::string&) { return engine::noone; }
};
inline SoundTableWorld& sound_table_world() {
    return WorldSlot<SoundTableWorld>::get();
}

// Fills the thirty rows and empties the delayed list; the puzzle's sprite settings call it on creation.
void sound_arr_init();

void sound_message_receiving();
void sound_message_typing();
void sound_select_dot();
void sound_game_reward_star();

// The row's chosen variant; "" for a row that does not exist.
std::string sound_arr_get_index(int row);
// Plays the row's chosen variant now unless that sound is playing (or when forced), or with a delay
// (seconds) queues it for later; the force flag does not apply to a delayed sound. Bad rows do nothing.
void sound_arr_play(int row, double delay = 0, bool force = false);
// Counts the delayed sounds down by the last frame's real time and plays the due ones unless their
// sound is playing, dropping them either way. Called every frame.
void sound_delay_controller();
// Counts down by a given time instead of the measured one.
void sound_delay_controller_advance(double frame_microseconds);

// In debug mode, one button for each row with several variants.
void sound_arr_create_button();
// Lays the debug buttons out from y downward, shows them with the calling panel, moves a clicked row to
// its next variant and labels each with the row's label, ":" and the variant chosen before the click.
void sound_arr_step(double y);

}  // namespace tolvane
