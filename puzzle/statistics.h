// The per-level statistics: for each level string, [shuffles, shots, colour hits, coins spent] over
// every attempt, kept in "game_statistic" and rewritten at every change.
#pragma once

#include <array>

namespace tolvane {

using LevelStatistic = std::array<double, 4>;

// Loads the running level's entry into the controller; an entry that is not four numbers reads as zeros
// (a shorter list is padded).
void dots_statistic_init();
// Adds to an entry; a booster use (type 0 to 2) also adds its shop price (2, 5, 8) to the coins spent.
// The whole entry is written at once.
void dots_statistic_change(int type, double amount);
// The running controller's entry of the type; 0 without a controller or for a bad type.
double dots_statistic_get(int type);
// Removes every per-level entry and keeps the file's other keys.
void dots_statistic_clean();

}  // namespace tolvane
