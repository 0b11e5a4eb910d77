// The three boosters of a level (0 shuffle, 1 shot, 2 colour hit): which are unlocked, their hints,
// their bar, selection, targeting and the free unlocks of the tutorial levels.
#pragma once

namespace tolvane {

class o_dots_core;

inline constexpr const char* booster_hint_keys[3] = {"%game_booster_hint_shuffle%", "%game_booster_hint_shot%",
                                                     "%game_booster_hint_color_hit%"};

// Refreshes the controller's unlocked_boosters from the player's marks; nothing without a controller.
void dots_booster_update_lock_status();

}  // namespace tolvane
