// The level file: one JSON text holding a level's cells and its settings (goals, turn limit, piles,
// allowed colours and the flexible ratio table). The reader checks the whole file before anything of
// it is used, so a broken file never reaches the board; the writer makes the same bytes for the same
// grid, settings and clock.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board_cell.h"
#include "puzzle/puzzle_globals.h"

namespace tolvane {

// Every key of "goals" that is a goal or the turn limit, in the writer's order.
extern const std::vector<std::string> level_file_goal_keys;
// The four ratio rows of "goals".
extern const std::vector<std::string> level_file_ratio_rows;
// The refill kinds of "pile" and "additional".
extern const std::vector<std::string> level_file_pile_keys;
// The keys of "enable".
extern const std::vector<std::string> level_file_enable_keys;

struct LevelSettings {
    NumberMap goals;
    std::map<std::string, std::vector<double>> ratio_rows;
    std::map<std::string, std::vector<double>> chance;
    NumberMap pile;
    std::optional<NumberMap> additional;
    std::map<std::string, bool> enable;
    std::optional<std::vector<double>> flex_ratio_settings;
};

// The largest hit points, count or turns a record may hold.
inline constexpr double level_count_max = 999;

struct LevelFile {
    BoardGrid grid;
    LevelSettings settings;
};

// What a file that does not load gets wrong: the fault and the cell index (-1 when no cell is to blame).
struct LevelFault {
    std::string fault;
    int cell_index = -1;
};

// Reads and checks a level file's text. Refused: text that is not a JSON object ("not_found" from the
// store included), a missing "level", "level_w", "level_h", "goals", "chance", "pile" or "enable", a size
// not a whole number from 1 to 10, a "level" that is not W × H cell texts, a cell that is not an
// object, an unknown type code, an overlay under another type's key, a colour not one of the five
// (dots also "rnd" and "rnd_per_turn", colour blocks "any"), a gravity box without a dot, stone, bomb,
// goal dot or key inside, a goal target that is not a whole number, no "max_turns" of at least 1, or an
// "h", "n" or "trn" that is not a whole number from 0 (for "trn" 1) to level_count_max.
// Single numbers for the ratio rows and bags read as [v, 0].
std::optional<LevelFile> dots_level_parse(std::string_view text, LevelFault* fault = nullptr);

// Installs a parsed file's settings as the level settings (a new progress map, the pile copied into
// the remaining pile, a new carry map).
void dots_level_settings_apply(const LevelSettings& settings);

// Parses the text and installs its settings; a file that does not load gives an empty grid (0 × 0),
// leaves the settings as they were and logs the fault.
BoardGrid dots_level_load(std::string_view text);

// The text of one cell, and the cell of a text (nullopt with the fault when it is not a cell).
std::string level_cell_to_text(const board_cell& cell);
std::optional<board_cell> level_cell_from_text(std::string_view text, std::string* fault);

// The level file of a grid and its settings, minified: whole numbers bare, switches 1 or 0, the ratio
// rows and bags one number per threshold column ([0, -1] when the settings have none). The save time
// is that of `now` (days since 30 December 1899), the current date-time when negative.
std::string dots_level_text(const BoardGrid& grid, const LevelSettings& settings, double now = -1);

// The grid's record texts are cells of column X, row Y at index Y + X × H.
inline int level_cell_index(int x, int y, int height) {
    return y + x * height;
}

}  // namespace tolvane
