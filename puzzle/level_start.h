// Starting a level from the level tab: the sub-level, the level file, the board's geometry, the board
// controller, the life and the "new" label. A level whose file does not load does not start.
#pragma once

#include <string>

namespace tolvane {

// Starts the level at `index` of list `group`, at the given sub-level (1 to 3) or, with 0, at
// min(progress + 1, 3). Names other than letters, digits, "_" and "-", lists outside 0 to 14, places
// outside 0 to 5, sub-levels outside 1 to 3 and files that do not load are refused: nothing starts, no
// life is taken, a pop-up says so and a log line names the file, the fault and the cell.
// True when the level started.
bool dots_level_start(int group, int index, int sub_lvl_num = 0);
// Starts the level of that name at that sub-level as the level tab would, with its list and place;
// a name no list holds is refused as above.
bool dots_level_start_by_name(const std::string& name, int sub_level);
// Sets what a level start sets for the puzzle (puzzle_globals.h): font, font_bold and font_small to the
// first font of data/fonts/fonts.json ("" without a readable table), screen_shift_y to the top inset
// and save_path to "levels/".
void dots_level_globals_set();
// The file name of a level and sub-level: "levels/sentence_" + name + "." + sub + ".save".
std::string dots_level_file_name(const std::string& name, int sub_level);
bool dots_level_name_is_valid(const std::string& name);

// The geometry of a board W columns wide (and of the level editor's, below its palette).
void dots_level_set_geometry(int width);
void dots_level_calc_position(int width, double objects_region_y, double objects_region_height);
double dots_level_get_top_pos();
double dots_level_get_bottom_pos();

// The goals pop-up's back choice: leaves the level with result 2.
void dots_level_leave_back();
// Registers the scripts the goals pop-up's choices name.
void dots_level_scripts_register();
// Hands a level's result to the level tab.
void level_result_handle(int result);

}  // namespace tolvane
