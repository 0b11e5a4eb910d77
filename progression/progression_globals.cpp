/*
 * Clears the four progression globals together, so none outlives the others.
 */
#include "progression/progression_globals.h"

namespace tolvane {

void progression_globals_reset() {
    list_of_levels_group.clear();
    number_of_unlocked_groups = 0;
    selected_level_group = 0;
    map_of_progress = {};
}

}  // namespace tolvane
