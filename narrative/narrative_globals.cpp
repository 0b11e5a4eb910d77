/*
 * Holds the inserted text values and empties them together with the reputations.
 */
#include "narrative/narrative_globals.h"

namespace tolvane {

std::unordered_map<std::string, std::string> variables_map;

void narrative_globals_reset() {
    variables_map.clear();
    reputation_map.clear();
}

}  // namespace tolvane
