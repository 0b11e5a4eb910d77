// The puzzle's globals: the board geometry, the level settings the loaded level file gives (owned by
// the board controller while a level runs), the goals and the colour table.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/goal_store.h"

namespace tolvane {

// What a level start (and the level editor) sets for the puzzle: its three interface fonts (names of
// data/fonts/fonts.json, the first of the table), the top of its layout (the top inset) and the folder
// of level files.
inline std::string font;
inline std::string font_bold;
inline std::string font_small;
inline double screen_shift_y = 0;
inline std::string save_path = "levels/";

// Board geometry.
inline double dots_radius = 19;
inline double distance_between_dots = 76;
inline double game_field_room_pos_x = 0;
inline double game_field_room_pos_y = 0;

// Durations of a fall and of a pacman step, in seconds; set when the board controller is created.
inline double tween_dot_bounceout_duration = 0.434;
inline double tween_pacman_duration = 0.35;

inline bool debug_is_delayed_destroy_enabled = false;

// The free-cell cache: [turn, count], [-4, -4] before the first count.
inline std::vector<double> free_cells = {-4, -4};

// Level settings.
using NumberMap = std::map<std::string, double>;
inline GoalStore goals_map;
inline GoalStore goals_progress_map;
// The colour bags, one number per column of the flexible table.
inline std::map<std::string, std::vector<double>> chance_map;
inline NumberMap pile_map;
inline NumberMap pile_remain_map;
inline NumberMap pile_frac_map;
inline std::optional<NumberMap> additional_map;
inline std::map<std::string, bool> enable_map;
inline std::optional<std::vector<double>> flex_ratio_settings;
// The four ratio rows of "goals", one number per column.
inline std::map<std::string, std::vector<double>> ratio_rows_map;

// Goals.
inline std::vector<std::string> list_of_goals;
inline std::vector<std::string> level_list_of_goals;

// Colours: the palette variant in force and the table of its five values.
inline int color_variant = 1;
inline std::map<std::string, int> dots_colors;
inline std::vector<std::string> dots_colors_list;
inline std::map<std::string, int> pacman_colors;
inline std::map<std::string, std::string> pacman_colors_codes;

// The random seed a run asked for (tolvane-run --seed); without one the board seeds from the device.
inline std::optional<unsigned long long> puzzle_random_seed;

}  // namespace tolvane
