// The level lists as the story engine sees them: how many are unlocked, their stars, and the star
// bookkeeping that feeds the plot blockers. The stars are kept in memory and the unlocked count in the
// main save; there is no level tab or shop screen here.
#pragma once

#include <array>
#include <string>

#include "engine/runtime/instance.h"
#include "progression/progression_globals.h"

namespace tolvane {

inline constexpr int level_list_complete_stars = 16;

// A level of a list: its name ("1" to "90"), the stars that unlock it and its "new" label.
struct level_entry {
    std::string name;
    int stars_needed = 0;
    bool is_new = false;
};

// The level tab: the level lists and the level being played, whose result it takes back.
class o_menu_game : public engine::Instance {
  public:
    void on_create() override;

    std::array<std::array<level_entry, levels_in_list>, level_list_count> map_of_levels;
    int played_level_group = engine::noone;
    int played_level_index = engine::noone;
    // The level start took a life for the level being played (none is given back otherwise).
    bool is_life_taken = false;
    // The result the last played level came back with (0 won, 1 lost, 2 left), noone before one.
    int last_level_result = engine::noone;
};

// The level tab, made when there is none (a level started before the tab was shown).
o_menu_game* menu_game_get_or_create();
// Saves the "new" labels of every level: 90 numbers, place list × 6 + level.
void game_save_new_label();
// The result of a level (0 won, 1 lost, 2 left): won and left give back the life the start took,
// unless lives are endless; the played level is cleared.
void menu_game_level_result(int result);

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
