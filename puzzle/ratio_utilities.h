// Two developer utilities over level files that no flow of the game calls: the rewrite of an older
// level into the two-column ratio form, and a table of every level's turn limit.
#pragma once

#include <string>

#include "core/values.h"

namespace tolvane {

// Replaces each of the four ratio entries of "goals" and each of the five colour entries of "chance"
// that is a single number by the list [number, 0] (lists are kept), and writes the map minified to
// save_path + "sentence_" + name + ".save" in the save area. A name the level-name rule refuses
// writes nothing. Returns whether the file was written; the path or the reason goes to the log.
bool debug_force_save_to_flex_verison(Value save_map, const std::string& level_name);

// Writes "sentence_levels_turns_number.csv" in the save area: for each level file save_path +
// "sentence_*.save" there, in name order, "NAME;TURNS;", the file's turn limit as the level reader
// reads it (no game is started, so no start pop-up opens); a file the reader refuses gives
// "NAME;refused: FAULT;". Returns the number of lines, -1 when the table could not be written.
int dots_export_info();

}  // namespace tolvane
