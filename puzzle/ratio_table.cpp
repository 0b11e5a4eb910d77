/*
 * Keeps a level's ratio table as columns of cells, each pairing a stored number with the id of a
 * text field in the runtime. Building first empties the old table, then makes the cells from the
 * level settings and lays the fields out. Reads go through flexible_ratio_cell_value, which
 * prefers an edited field text to the stored number, so an edit takes effect at the next lookup.
 * The lookup blends two columns by the free-cell count. The fields belong to the runtime, so a
 * column's fields must be destroyed before the column is dropped.
 */
#include "puzzle/ratio_table.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "puzzle/colours.h"
#include "puzzle/puzzle_globals.h"
#include "shell/debug_widgets.h"

namespace tolvane {

namespace {

// The labels of column 0; the other columns leave the four ratio rows unlabelled.
constexpr std::array<const char*, flexible_ratio_rows> first_column_labels = {
    "Free Cells: ",  "Link Reduced: ", "Link: ",       "Square Reduced: ", "Square: ",
    "Red Bag: ",     "Green Bag: ",    "Blue Bag: ",   "Yellow Bag: ",     "Purple Bag: "};

// A cell's text field: a debug text field of a kind of its own, so that an id kept from a runtime that
// is gone (as in tests, where the next runtime gives the same numbers again) never names another
// instance.
class o_flexible_ratio_field : public o_text_button {};

engine::Runtime* running() {
    return engine::Current<engine::Runtime>::find();
}

// Looks the field up by id each time, so a cell whose field or runtime is gone yields nullptr and
// callers fall back on the stored number.
o_flexible_ratio_field* field_of(const FlexibleRatioCell& cell) {
    engine::Runtime* rt = running();
    if (!rt || cell.field == engine::noone)
        return nullptr;
    return rt->find_as<o_flexible_ratio_field>(cell.field);
}

FlexibleRatioCell make_cell(const std::string& label, double number) {
    FlexibleRatioCell cell;
    cell.number = number;
    cell.shown = flexible_ratio_cell_text(number);
    engine::Runtime* rt = running();
    // Without a runtime the cell has no field but still reads its number, so the table works for
    // lookups alone.
    if (!rt)
        return cell;
    auto* field = rt->create<o_flexible_ratio_field>(0, 0, -2);
    // The label stays out of text, because text is compared with shown and parsed as a number.
    field->beg_text = label;
    field->text = cell.shown;
    const DebugWidgetSize size = debug_widget_size(label + cell.shown);
    field->width = size.width;
    field->height = size.height;
    field->visible = false;
    cell.field = field->id();
    return cell;
}

// A whole text read as a number, blanks around it allowed.
std::optional<double> number_in(const std::string& text) {
    size_t begin = text.find_first_not_of(' ');
    size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // std::from_chars takes neither leading blanks nor a plus sign, so both are skipped
    // beforehand.
    if (*first == '+')
        ++first;
    double number = 0;
    const auto [ptr, ec] = std::from_chars(first, last, number);
    // The whole text must be used up: "0.5x" is refused, and so are "inf" and "nan", which
    // from_chars itself would read.
    if (ec != std::errc() || ptr != last || !std::isfinite(number))
        return std::nullopt;
    return number;
}

int row_of(const std::string& name) {
    for (int j = 0; j < flexible_ratio_rows; ++j)
        if (name == flexible_ratio_row_names[static_cast<size_t>(j)])
            return j;
    return -1;
}

// A row shorter than the threshold list reads 0 in its missing columns.
double entry(const std::vector<double>& row, size_t i) {
    return i < row.size() ? row[i] : 0;
}

void destroy_fields(FlexibleRatioColumn& column) {
    for (FlexibleRatioCell& cell : column) {
        if (o_flexible_ratio_field* field = field_of(cell))
            engine::runtime().destroy(field);
        // With the id cleared, the cell reads its stored number from here on, and destroying its
        // field again does nothing.
        cell.field = engine::noone;
    }
}

}  // namespace

std::string flexible_ratio_cell_text(double number) {
    // The 1e15 limit keeps the cast inside the range of long long. 9 gives "9", while 0.333 gives
    // "0.33".
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
        return std::to_string(static_cast<long long>(number));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", number);
    return buffer;
}

double flexible_ratio_cell_value(const FlexibleRatioCell& cell) {
    const o_flexible_ratio_field* field = field_of(cell);
    // Text equal to shown counts as unedited: a cell built from 0.333 shows "0.33" and still reads
    // 0.333, even if "0.33" is typed back in.
    if (!field || field->text == cell.shown)
        return cell.number;
    // Edited: the text is the developer's number; one that reads as none keeps the cell's own.
    return number_in(field->text).value_or(cell.number);
}

void dots_flexible_ratio_init() {
    // The default puts column 0 at threshold 0 and leaves column 1 out of use, so lookups read
    // column 0 at any free-cell count.
    if (!flex_ratio_settings)
        flex_ratio_settings = std::vector<double>{0, -1};
    if (!flexible_ratio_table.columns)
        flexible_ratio_table.columns.emplace();
    else
        dots_flexible_ratio_clean();
}

void dots_flexible_ratio_build_ui(const std::map<std::string, std::vector<double>>& chance,
                                  const std::vector<double>& link_ratio,
                                  const std::vector<double>& reduced_link_ratio,
                                  const std::vector<double>& square_ratio,
                                  const std::vector<double>& reduced_square_ratio) {
    dots_flexible_ratio_init();
    const std::vector<double> thresholds = *flex_ratio_settings;
    // The order must match flexible_ratio_row_names, with each reduced row before its plain one;
    // the parameters come the other way round.
    std::array<std::vector<double>, flexible_ratio_rows> rows = {
        thresholds, reduced_link_ratio, link_ratio, reduced_square_ratio, square_ratio};
    // The colour bags follow, in the colour table's order.
    static_assert(flexible_ratio_rows == 5 + std::size(colour_keys));
    // A colour missing from the chance map leaves its row empty, and entry then fills it with
    // zeros.
    for (size_t c = 0; c < std::size(colour_keys); ++c)
        if (const auto it = chance.find(colour_keys[c]); it != chance.end())
            rows[5 + c] = it->second;
    for (size_t i = 0; i < thresholds.size(); ++i) {
        FlexibleRatioColumn column;
        for (size_t j = 0; j < column.size(); ++j) {
            const bool labelled = i == 0 || j == 0 || j >= 5;
            column[j] = make_cell(labelled ? first_column_labels[j] : "", entry(rows[j], i));
        }
        flexible_ratio_table.columns->push_back(std::move(column));
    }
    // Fields are created hidden at 0, 0; this call gives them their places and applies the
    // visibility kept from before the rebuild.
    dots_flexible_ratio_visible(flexible_ratio_table.is_visible);
}

void dots_flexible_ratio_build_from_level() {
    const auto row = [](const char* name) {
        const auto it = ratio_rows_map.find(name);
        return it == ratio_rows_map.end() ? std::vector<double>{} : it->second;
    };
    dots_flexible_ratio_build_ui(chance_map, row("link_ratio"), row("reduced_link_ratio"),
                                 row("square_ratio"), row("reduced_square_ratio"));
}

double dots_flexible_ratio_get_value(const std::string& name, double number_of_free_cells) {
    const int j = row_of(name);
    // Row 0 holds the thresholds, so asking for "settings" gives 0 here, as an unknown name does.
    if (j <= 0 || !flexible_ratio_table.columns || flexible_ratio_table.columns->empty())
        return 0;
    const std::vector<FlexibleRatioColumn>& columns = *flexible_ratio_table.columns;
    const auto threshold = [&](size_t c) { return flexible_ratio_cell_value(columns[c][0]); };
    const auto value = [&](size_t c) { return flexible_ratio_cell_value(columns[c][static_cast<size_t>(j)]); };
    // The column with the smallest threshold in use (the later one on a tie).
    size_t low = 0;
    double low_threshold = 0;
    bool found = false;
    for (size_t c = 0; c < columns.size(); ++c) {
        const double t = threshold(c);
        // A threshold of -1 marks a column as out of use.
        if (t == -1)
            continue;
        if (!found || t <= low_threshold) {
            low = c;
            low_threshold = t;
            found = true;
        }
    }
    if (!found)
        return value(0);
    // The partner is column 1 when column 0 is lowest, otherwise column 0. With thresholds 0, 10
    // and 20, the third column therefore has no effect.
    const size_t other = low == 0 ? 1 : 0;
    if (other >= columns.size())
        return value(low);
    const double other_threshold = threshold(other);
    if (other_threshold == -1 || number_of_free_cells <= low_threshold)
        return value(low);
    if (number_of_free_cells <= other_threshold) {
        // With thresholds 0 and 20, values 0.2 and 0.6 and 5 free cells, this gives 0.2 + 0.4 * 5
        // / 20 = 0.3. The count is above the low threshold and at most the other one, so the
        // divisor is above 0.
        const double a = value(low);
        return a + (value(other) - a) * (number_of_free_cells - low_threshold) / (other_threshold - low_threshold);
    }
    // Above the higher threshold the value stays flat instead of being extrapolated.
    return value(other);
}

std::vector<double> dots_flexible_ratio_get_value_list(const std::string& name) {
    const int j = row_of(name);
    std::vector<double> out;
    // Row 0 is allowed here, unlike in dots_flexible_ratio_get_value.
    if (j < 0 || !flexible_ratio_table.columns)
        return out;
    for (const FlexibleRatioColumn& column : *flexible_ratio_table.columns)
        out.push_back(flexible_ratio_cell_value(column[static_cast<size_t>(j)]));
    return out;
}

void dots_flexible_ratio_visible(bool flag) {
    // Stored even when there is no table yet, so the next build picks it up.
    flexible_ratio_table.is_visible = flag;
    if (!flexible_ratio_table.columns)
        return;
    double x = 30;
    for (size_t i = 0; i < flexible_ratio_table.columns->size(); ++i) {
        if (i == 1)
            x = 305;
        else if (i > 1)
            x += 85;
        const FlexibleRatioColumn& column = (*flexible_ratio_table.columns)[i];
        for (size_t j = 0; j < column.size(); ++j)
            if (o_flexible_ratio_field* field = field_of(column[j])) {
                field->visible = flag;
                field->x = x;
                field->y = 100 + 55.0 * static_cast<double>(j);
            }
    }
}

void dots_flexible_ratio_delete(int index) {
    if (!flexible_ratio_table.columns || index < 0 ||
        index >= static_cast<int>(flexible_ratio_table.columns->size()))
        return;
    // The column keeps its place, so the indexes of the others do not shift;
    // dots_flexible_ratio_clean does the erasing.
    destroy_fields((*flexible_ratio_table.columns)[static_cast<size_t>(index)]);
}

void dots_flexible_ratio_clean() {
    if (!flexible_ratio_table.columns)
        return;
    std::vector<FlexibleRatioColumn>& columns = *flexible_ratio_table.columns;
    while (!columns.empty()) {
        // Erasing a column drops just the ids, so its fields must be destroyed first or they would
        // live on in the runtime.
        dots_flexible_ratio_delete(0);
        columns.erase(columns.begin());
    }
}

}  // namespace tolvane
