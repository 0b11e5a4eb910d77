// The globals of the narrative engine: the values that message texts insert and the reputation of the
// story's characters.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

namespace tolvane {

// The @name@ values of message texts (the contacts' numbers and the currency sign).
extern std::unordered_map<std::string, std::string> variables_map;

// Character key to reputation; a character without an entry counts as 0.
inline std::map<std::string, double> reputation_map;

// Empties both, as at program start, for a restart of the game.
void narrative_globals_reset();

}  // namespace tolvane
