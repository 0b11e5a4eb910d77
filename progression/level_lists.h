// The level lists as the story engine sees them: how many are unlocked, their stars, and the star
// bookkeeping that feeds the plot blockers. The stars are kept in memory and the unlocked count in the
// main save; there is no level tab or shop screen here.
#pragma once

#include <array>

#include "engine/runtime/instance.h"
#include "progression/progression_globals.h"

namespace tolvane {

inline constexpr int level_list_complete_stars = 16;

// The level tab.
class o_menu_game : public engine::Instance {};

// Loads the unlocked count and the progress from the main save.
void game_level_progress_init();
// The sum of the stars of a list; 0 for a list below 0 or past the last.
int game_level_number_of_stars(int list);
// Adds a star to a level with fewer than 3; returns its new count, or -1 when it has 3 already.
int game_level_progress(int list, int level);
// True once when the one-shot pass is set (and clears it); else whether the last unlocked list holds
// 16 stars or more.
bool game_level_list_is_complete();
// Makes n lists unlocked when n is above the count and at most 15; 1 when it did, else 0.
int game_level_list_unlock(int n);
// Locks the lists back from `list` on; clears the star counters and both blockers.
void game_level_list_lock(int list);

}  // namespace tolvane
