// The globals of the level progression: the level lists in display order, how many are unlocked, the
// list in view and the stars of every level.
#pragma once

#include <array>
#include <vector>

namespace tolvane {

inline constexpr int level_list_count = 15;
inline constexpr int levels_in_list = 6;

// The list ids 0..14 in display order; a list's position equals its id.
inline std::vector<int> list_of_levels_group;
inline int number_of_unlocked_groups = 0;
// The list the level tab opens on: count − 1 after start, unlock and lock, then the page last turned to.
inline int selected_level_group = 0;
// Stars (0 to 3) of every level, list by list.
inline std::array<std::array<int, levels_in_list>, level_list_count> map_of_progress{};

// Puts the globals back to their values at program start (nothing unlocked, no stars), for a restart
// of the game.
void progression_globals_reset();

}  // namespace tolvane
