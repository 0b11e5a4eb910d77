// The refill: the places the spawn pass found are filled with the level's pile kinds by their pile
// settings, then with generated dots.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tolvane {

using CellPlaces = std::vector<std::pair<int, int>>;

// Fills every place it is handed (the list is consumed).
void dots_obj_spawn_objects(CellPlaces places);

// One repetition's arithmetic for a pile kind: k = carry + pile × max(p + d, 0) / 100; the pieces to
// place are floor(k), the new carry the rest.
struct RefillShare {
    int pieces = 0;
    double carry = 0;
};
RefillShare dots_refill_share(double carry, double pile, double percent, int deviation);
// Repetitions per kind for a number of places: n div 8 clamped to 1..3.
int dots_refill_repetitions(size_t places);

// Kinds whose pile settings were missing, noted once per level.
inline std::set<std::string> refill_missing_settings_logged;

}  // namespace tolvane
