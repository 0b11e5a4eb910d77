// The globals of the level progression: how many level lists are unlocked, the list in view and the
// stars of every level.
#pragma once

#include <array>

namespace tolvane {

inline constexpr int level_list_count = 15;
inline constexpr int levels_in_list = 6;

inline int number_of_unlocked_groups = 0;
inline int selected_level_group = 0;
// Stars (0 to 3) of every level, list by list.
inline std::array<std::array<int, levels_in_list>, level_list_count> map_of_progress{};

// Puts all three back to their values at program start (nothing unlocked, no stars), for a restart of
// the game.
void progression_globals_reset();

}  // namespace tolvane
