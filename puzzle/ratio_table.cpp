#include "puzzle/ratio_table.h"

#include "puzzle/puzzle_globals.h"

namespace tolvane {

void dots_flexible_ratio_build_ui(const std::map<std::string, std::vector<double>>& chance,
                                  const std::vector<double>& link_ratio,
                                  const std::vector<double>& reduced_link_ratio,
                                  const std::vector<double>& square_ratio,
                                  const std::vector<double>& reduced_square_ratio) {
    FlexibleRatioTable table;
    table.thresholds = flex_ratio_settings.value_or(std::vector<double>{0, -1});
    table.rows["link_ratio"] = link_ratio;
    table.rows["reduced_link_ratio"] = reduced_link_ratio;
    table.rows["square_ratio"] = square_ratio;
    table.rows["reduced_square_ratio"] = reduced_square_ratio;
    for (const char* key : {"r", "g", "b", "y", "p"}) {
        const auto it = chance.find(key);
        table.rows[key] = it == chance.end() ? std::vector<double>{} : it->second;
    }
    table.is_visible = flexible_ratio_table.is_visible;
    flexible_ratio_table = std::move(table);
}

void dots_flexible_ratio_build_from_level() {
    const auto row = [](const char* name) {
        const auto it = ratio_rows_map.find(name);
        return it == ratio_rows_map.end() ? std::vector<double>{} : it->second;
    };
    dots_flexible_ratio_build_ui(chance_map, row("link_ratio"), row("reduced_link_ratio"),
                                 row("square_ratio"), row("reduced_square_ratio"));
}

namespace {

double cell_of(const std::vector<double>& row, size_t column) {
    return column < row.size() ? row[column] : 0;
}

}  // namespace

double dots_flexible_ratio_get_value(const std::string& name, double number_of_free_cells) {
    const auto it = flexible_ratio_table.rows.find(name);
    if (it == flexible_ratio_table.rows.end())
        return 0;
    const std::vector<double>& row = it->second;
    const std::vector<double>& thresholds = flexible_ratio_table.thresholds;
    // The column with the smallest threshold in use (the later one on a tie).
    size_t first = 0;
    bool found = false;
    for (size_t c = 0; c < thresholds.size(); ++c) {
        if (thresholds[c] == -1)
            continue;
        if (!found || thresholds[c] <= thresholds[first]) {
            first = c;
            found = true;
        }
    }
    if (!found)
        return cell_of(row, 0);
    const size_t second = first == 0 ? 1 : 0;
    const double t2 = second < thresholds.size() ? thresholds[second] : -1;
    const double v1 = cell_of(row, first);
    if (t2 == -1)
        return v1;
    const double t1 = thresholds[first];
    const double v2 = cell_of(row, second);
    if (number_of_free_cells <= t1 || t2 <= t1)
        return v1;
    if (number_of_free_cells <= t2)
        return v1 + (v2 - v1) * (number_of_free_cells - t1) / (t2 - t1);
    return v2;
}

std::vector<double> dots_flexible_ratio_get_value_list(const std::string& name) {
    const size_t columns = flexible_ratio_table.thresholds.size();
    if (name == "settings")
        return flexible_ratio_table.thresholds;
    std::vector<double> out(columns, 0);
    const auto it = flexible_ratio_table.rows.find(name);
    if (it != flexible_ratio_table.rows.end())
        for (size_t c = 0; c < columns; ++c)
            out[c] = cell_of(it->second, c);
    return out;
}

void dots_flexible_ratio_visible(bool flag) {
    flexible_ratio_table.is_visible = flag;
}

}  // namespace tolvane
