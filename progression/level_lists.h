// The level lists: their stars in memory and in the main save, the unlocking and locking of lists, the
// star queries the story asks, the hacked status of the newest list and the levels' "new" labels.
// The level tab (progression/level_tab.h) is included at the end for the callers that reach both.
#pragma once

#include <array>
#include <string>

#include "core/values_fwd.h"
#include "engine/runtime/instance.h"
#include "progression/progression_globals.h"

namespace tolvane {

inline constexpr int level_list_complete_stars = 16;
inline constexpr int level_list_full_stars = 18;
inline constexpr int levels_new_label_total = level_list_count * levels_in_list;

// A level of a list: its name ("1" to "90"), the stars of its list that open it and its "new" label.
struct level_entry {
    std::string name;
    int stars_needed = 0;
    bool is_new = false;
};

// The stars of a list that open a slot (0, 1, 3, 5, 7, 9); 0 outside 0..5.
int level_stars_needed(int slot);
// The level of a slot without its label: its number 6 × list + slot + 1 as the name.
level_entry level_entry_make(int list, int slot);

// Builds the lists, the open count and the selected list (count − 1) and loads the progress.
void game_level_progress_init();
void game_load_level_progress();
// Rewrites all fifteen lists of the main save in one write.
void game_save_level_progress();

// The sum of the stars of a list; 0 for a negative position or one past the last list.
int game_level_number_of_stars(int list);
// Books a star: the new count 1..3, or 0 (false) for a full slot or a slot outside the lists. The
// star, the story counter it feeds and, with `clear_claim`, the cleared pending claim are one write.
int game_level_progress(int list, int slot, bool clear_claim = false);
// True once when the story's one-shot flag is set (and clears it); else whether the last unlocked list
// holds 16 stars or more. False without the dialogue controller.
bool game_level_list_is_complete();
// Opens lists up to n (upward only, at most 15): 1 when it did, else 0.
int game_level_list_unlock(int n);
// Keeps k lists open and clears the rest, the counters and both pending blockers; k outside 0..count−1
// does nothing.
void game_level_list_lock(int k);

bool game_get_hacked_status();
void game_set_hacked_status(bool hacked);

// The labels of the tab's level table, saved and loaded as 90 values at 6 × list + slot.
void game_save_new_label();
void game_load_new_label();

// The completion percent of a list holding that many stars: min(stars / 16, 1) × 100, halves up.
double game_level_list_percent(double stars);
// The percent of the last unlocked list.
double game_level_last_list_percent();

}  // namespace tolvane

#include "progression/level_tab.h"
