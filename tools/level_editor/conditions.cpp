// The conditions panel: the turn limit, goals, colour switches and refill piles as a scrolling list
// of switches and fields, and the level writer's view of them.
#include <algorithm>

#include "engine/runtime/runtime.h"
#include "puzzle/colours.h"
#include "puzzle/level_file.h"
#include "puzzle/ratio_table.h"
#include "shell/debug_widgets.h"
#include "tools/level_editor/level_editor.h"

namespace tolvane {
namespace {

// The four columns of a row, from the left.
constexpr double column_switch = 10;
constexpr double column_pile = 255;
constexpr double column_goal = 365;
constexpr double column_percent = 475;

template <class T>
T* widget(engine::InstanceId id) {
    return id == engine::noone ? nullptr : engine::runtime().find_as<T>(id);
}

}  // namespace

const std::vector<ConditionRow>& level_editor_conditions_array() {
    // The order is the order on screen and also links this list to condition_rows by index, while
    // the key links a row to the level's settings. An empty label, pile, goal prefix or percentage
    // means the row has no widget in that column: "Fire" has a switch, a pile of 2 and a 10
    // percent field, but no goal.
    static const std::vector<ConditionRow> rows = {
        {"", false, "", "Max Turns: ", "50", "max_turns", ""},
        {"Red", true, "", "Goal: ", "0", "r", ""},
        {"Green", true, "", "Goal: ", "0", "g", ""},
        {"Blue", true, "", "Goal: ", "0", "b", ""},
        {"Yellow", true, "", "Goal: ", "0", "y", ""},
        {"Purple", false, "", "Goal: ", "0", "p", ""},
        {"Change Color Dots", false, "5", "", "", "rnd_per_turn", "10"},
        {"Goal Dots", false, "3", "Goal: ", "0", "9", "10"},
        {"Stone", false, "4", "Goal: ", "0", "14", "10"},
        {"Fire", false, "2", "", "", "12", "10"},
        {"Black Fire", false, "2", "", "", "18", "10"},
        {"Bug", false, "2", "", "", "29", "10"},
        {"Bomb", false, "2", "", "", "6", "10"},
        {"Key", false, "2", "", "", "31", "10"},
        {"", false, "", "Broken Iceblocks: ", "0", "4", ""},
        {"", false, "", "Broken Charge Bomb: ", "0", "19", ""},
        {"", false, "", "Broken Flask Dots: ", "0", "26", ""},
        {"", false, "", "Broken Pacman: ", "0", "22", ""},
        {"", false, "", "Bin Letter: ", "0", "28", ""},
        {"", false, "", "Broken Links: ", "0", "8", ""},
        {"", false, "", "Broken Locks: ", "0", "30", ""},
    };
    return rows;
}

void o_dots_level_editor::create_conditions() {
    for (const ConditionRow& row : level_editor_conditions_array()) {
        // A column that stays at noone is passed over wherever the rows are walked.
        ConditionWidgets widgets{engine::noone, engine::noone, engine::noone, engine::noone};
        if (!row.switch_label.empty())
            widgets[0] = ui_radio_button_create(column_switch, 0, row.switch_label, row.switch_on);
        if (!row.pile_text.empty())
            widgets[1] = ui_text_button_create(column_pile, 0, "Pile: ", row.pile_text, "");
        if (!row.goal_prefix.empty())
            widgets[2] = ui_text_button_create(column_goal, 0, row.goal_prefix, row.goal_text, "");
        if (!row.percent_text.empty())
            widgets[3] = ui_text_button_create(column_percent, 0, "% turn: ", row.percent_text, "");
        // The widgets are created at height 0 and stay hidden until step_conditions places them.
        for (engine::InstanceId id : widgets)
            if (engine::Instance* w = widget<engine::Instance>(id))
                w->visible = false;
        // The ids are kept twice: by key for reading and setting values, and by position for the
        // layout and the check before a save. condition_rows must start empty, or its positions
        // would no longer match the array.
        map_of_conditions_button[row.key] = widgets;
        condition_rows.push_back(widgets);
    }
    // The table's two columns: free cells 0 and -1, the ratios in the first, nine of every colour.
    std::map<std::string, std::vector<double>> bags;
    for (const std::string& colour : colour_keys)
        bags[colour] = {9, 0};
    dots_flexible_ratio_build_ui(bags, {0.45, 0}, {0.2, 0}, {0.3, 0}, {0, 0});
}

void o_dots_level_editor::step_conditions() {
    const bool shown = is_conditions_setup && !is_hidden;
    for (size_t i = 0; i < condition_rows.size(); ++i) {
        const ConditionWidgets& row = condition_rows[i];
        const auto* toggle = widget<o_radio_button>(row[0]);
        // A row without a switch counts as on.
        const bool switched_on = !toggle || toggle->is_true;
        // Rows are spaced by the button height plus 10: at a height of 30, row 2 starts 80 below
        // the top of the region, moved by the scroll.
        const double y = condition_region_y + static_cast<double>(i) * (button_height + 10) + condition_scroll;
        for (size_t part = 0; part < row.size(); ++part) {
            engine::Instance* w = widget<engine::Instance>(row[part]);
            if (!w)
                continue;
            // Switching a row off hides its pile and percentage, while the switch itself and the
            // goal stay in view.
            w->visible = shown && ((part != 1 && part != 3) || switched_on);
            w->y = y;
        }
        for (size_t part = 1; part < row.size(); ++part)
            if (auto* field = widget<o_text_button>(row[part])) {
                // The result is dropped on purpose: the call stores the number while the text is
                // still valid, so there is a last good value to fall back on once the user types
                // something else.
                field_number(row[part]);
                field->text_colour = field_is_number(row[part]) ? engine::c_black : engine::c_red;
            }
    }
}

// Gives the field's number, or the last valid one while the text cannot be read: after "12", the
// text "12x" still gives 12. A field that never held a number, or does not exist, gives 0.
double o_dots_level_editor::field_number(engine::InstanceId id) {
    const auto* field = widget<o_text_button>(id);
    if (!field)
        return 0;
    if (const std::optional<double> number = level_editor_number_of(field->text)) {
        last_numbers_[id] = *number;
        return *number;
    }
    const auto last = last_numbers_.find(id);
    return last == last_numbers_.end() ? 0 : last->second;
}

// Judges the present text and ignores the stored number, so it can be false while field_number
// still gives a usable value. A missing field is false as well, so callers sort out noone first.
bool o_dots_level_editor::field_is_number(engine::InstanceId id) const {
    const auto* field = widget<o_text_button>(id);
    return field && level_editor_number_of(field->text).has_value();
}

namespace {

engine::InstanceId condition_widget(const std::string& key, size_t part) {
    o_dots_level_editor* editor = level_editor();
    if (!editor)
        return engine::noone;
    // find leaves the map unchanged for an unknown key, which then reads as a missing widget.
    const auto it = editor->map_of_conditions_button.find(key);
    return it == editor->map_of_conditions_button.end() ? engine::noone : it->second[part];
}

double condition_number(const std::string& key, size_t part) {
    const engine::InstanceId id = condition_widget(key, part);
    // An id other than noone can come only from a live editor, so level_editor() is not null in
    // that branch.
    return id == engine::noone ? 0 : level_editor()->field_number(id);
}

}  // namespace

double ui_get_is_enable(const std::string& key) {
    // A missing switch reads as 0 here, unlike in step_conditions, where a row without one counts
    // as on. Without an editor the answer is 0 too.
    const auto* toggle = widget<o_radio_button>(condition_widget(key, 0));
    return toggle && toggle->is_true ? 1 : 0;
}

double ui_get_chance_value(const std::string& key) {
    // The number is the widget's position in the row: 1 is the pile, 2 the goal and 3 the
    // percentage.
    return condition_number(key, 1);
}

double ui_get_goal_value(const std::string& key) {
    return condition_number(key, 2);
}

double ui_get_additional_value(const std::string& key) {
    return condition_number(key, 3);
}

std::string dots_level_save(const BoardGrid& grid, double now) {
    // The board comes in as an argument, but the settings are read from the open panel, so the
    // editor must exist for its numbers to reach the text. Fields with unreadable text give their
    // last valid number, which is why checked_level_text tests them before calling this.
    LevelSettings settings;
    for (const std::string& key : level_file_enable_keys)
        settings.enable[key] = ui_get_is_enable(key) != 0;
    for (const std::string& key : level_file_goal_keys)
        settings.goals[key] = ui_get_goal_value(key);
    // additional is an optional, so it has to be given a value before the loop writes into it.
    settings.additional.emplace();
    for (const std::string& key : level_file_pile_keys) {
        settings.pile[key] = ui_get_chance_value(key);
        (*settings.additional)[key] = ui_get_additional_value(key);
    }
    for (const std::string& row : level_file_ratio_rows)
        settings.ratio_rows[row] = dots_flexible_ratio_get_value_list(row);
    // Every colour stores its whole list of column values, not just the first number.
    for (const std::string& colour : colour_keys)
        settings.chance[colour] = dots_flexible_ratio_get_value_list(colour);
    settings.flex_ratio_settings = dots_flexible_ratio_get_value_list("settings");
    return dots_level_text(grid, settings, now);
}

}  // namespace tolvane
