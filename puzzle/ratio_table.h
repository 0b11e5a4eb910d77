// The flexible ratio table of a level: per column a free-cell threshold (row "settings") and the
// tuning values the colour generator and the refill steer by (the four ratios and the five colour
// bags). A value is read at the board's free-cell count between the two columns in use.
//
// Every cell is a text field (o_text_button) that the level editor shows as a grid and the developer
// edits; in the game the same fields exist hidden. A field shows its number with at most two decimals
// but the cell keeps the number it was built from, and reads that number until its text is edited, so
// a level loaded and saved again keeps 0.333 as 0.333.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/instance.h"

namespace tolvane {

// The ten rows in their order: the thresholds, the four ratios, the five colour bags.
inline constexpr int flexible_ratio_rows = 10;
inline constexpr std::array<const char*, flexible_ratio_rows> flexible_ratio_row_names = {
    "settings", "reduced_link_ratio", "link_ratio", "reduced_square_ratio", "square_ratio",
    "r",        "g",                  "b",          "y",                    "p"};

struct FlexibleRatioCell {
    engine::InstanceId field = engine::noone;
    double number = 0;   // the number the cell was built from
    std::string shown;   // the text its field was given then
};
using FlexibleRatioColumn = std::array<FlexibleRatioCell, flexible_ratio_rows>;

struct FlexibleRatioTable {
    // One column per threshold; nullopt until the table is first made.
    std::optional<std::vector<FlexibleRatioColumn>> columns;
    bool is_visible = false;
};

inline FlexibleRatioTable flexible_ratio_table;

// A number as a cell shows it: whole numbers bare ("9", "-1"), others with two decimals ("0.20").
std::string flexible_ratio_cell_text(double number);
// The number a cell reads: its own, or its field's text once that was edited into another number.
double flexible_ratio_cell_value(const FlexibleRatioCell& cell);

// Sets the thresholds `flex_ratio_settings` to [0, -1] when they have no value, and makes the column
// list, or empties it through dots_flexible_ratio_clean.
void dots_flexible_ratio_init();
// Builds the table: one column per threshold, ten fields each, from the rows given and the colour
// bags; an entry missing from a row (a single value is [v, 0]) reads 0. The fields are hidden until
// dots_flexible_ratio_visible shows them.
void dots_flexible_ratio_build_ui(const std::map<std::string, std::vector<double>>& chance,
                                  const std::vector<double>& link_ratio,
                                  const std::vector<double>& reduced_link_ratio,
                                  const std::vector<double>& square_ratio,
                                  const std::vector<double>& reduced_square_ratio);
// The same from the level settings in force.
void dots_flexible_ratio_build_from_level();

// The value of a row at a free-cell count, the thresholds read from their cells anew. With every
// threshold -1 column 0 is read; on equal thresholds the later column is the lower one.
double dots_flexible_ratio_get_value(const std::string& name, double number_of_free_cells);
// The row's number in every column ("settings" for the thresholds); empty for an unknown row.
std::vector<double> dots_flexible_ratio_get_value_list(const std::string& name);
// Shows or hides every field and lays the grid out: column 0 at x 30, column 1 at 305, each further
// one 85 px right of the one before; row j at y 100 + 55 j. Nothing before the table is made.
void dots_flexible_ratio_visible(bool flag);
// Destroys the ten fields of one column; its entry stays and reads its own numbers.
void dots_flexible_ratio_delete(int index);
// Destroys column 0's fields and drops it, until no column is left.
void dots_flexible_ratio_clean();

}  // namespace tolvane
