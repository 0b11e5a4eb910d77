// The flexible ratio table of a level: per column a free-cell threshold (row "settings") and the
// tuning values the colour generator and the refill steer by (the four ratios and the five colour
// bags). A value is read at the board's free-cell count between the two columns in use.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tolvane {

struct FlexibleRatioTable {
    std::vector<double> thresholds;  // -1: a column not used
    std::map<std::string, std::vector<double>> rows;
    bool is_visible = false;
};

inline FlexibleRatioTable flexible_ratio_table;

// Builds the level's table from the thresholds `flex_ratio_settings` ([0, -1] when missing) and the
// rows; a row or bag given as one number v reads [v, 0].
void dots_flexible_ratio_build_ui(const std::map<std::string, std::vector<double>>& chance,
                                  const std::vector<double>& link_ratio,
                                  const std::vector<double>& reduced_link_ratio,
                                  const std::vector<double>& square_ratio,
                                  const std::vector<double>& reduced_square_ratio);
// The same from the level settings in force.
void dots_flexible_ratio_build_from_level();

// The value of a row at a free-cell count. Columns missing from a row read 0; with every threshold
// -1 column 0 is read; equal thresholds give the first column's value.
double dots_flexible_ratio_get_value(const std::string& name, double number_of_free_cells);
// The row's number in every column ("settings" for the thresholds).
std::vector<double> dots_flexible_ratio_get_value_list(const std::string& name);
void dots_flexible_ratio_visible(bool flag);

}  // namespace tolvane
