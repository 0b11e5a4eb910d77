// The editor's file commands: "Save" and "Import" through text prompts, "Resize" through a width and a
// height prompt, and "Clear Level"; the level text checked before it is written, and the names a level
// file may take.
#include <algorithm>
#include <cmath>

#include "core/values.h"
#include "engine/data/files.h"
#include "engine/input/input.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/level_file.h"
#include "puzzle/level_start.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "shell/debug_widgets.h"
#include "tools/level_editor/level_editor.h"
#include "tools/level_editor/save_manager.h"

namespace tolvane {
namespace {

constexpr std::int64_t status_frames = 180;  // three seconds

template <class T>
T* widget(engine::InstanceId id) {
    return id == engine::noone ? nullptr : engine::runtime().find_as<T>(id);
}

// A button that is missing or hidden counts as not clicked, so commands cannot fire while their
// buttons are out of sight.
bool clicked(engine::InstanceId id) {
    const auto* button = widget<o_button>(id);
    return button && button->visible && button->is_clicked;
}

// Gives nullptr when there is no current input; the commands that open a prompt test for that
// first.
engine::TextPrompt* prompt() {
    engine::Input* in = engine::Current<engine::Input>::find();
    return in ? &in->prompt() : nullptr;
}

// Whether the bytes are valid UTF-8.
bool is_utf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the number of bytes that follow: 0xC3 >> 5 is 6, so
        // one; 0xE2 >> 4 is 0xE, so two. A continuation byte such as 0x80 matches no case and
        // gives -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end is refused: in a text of 2 bytes, a lead byte at 1 that
        // wants one more gives 1 + 1 >= 2. For a plain ASCII byte the limit is raised by one, so
        // the last character passes.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0xC0) != 0x80)
                return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

std::string field_text(engine::InstanceId id) {
    const auto* field = widget<o_text_button>(id);
    return field ? field->text : std::string();
}

void set_field(engine::InstanceId id, const std::string& text) {
    if (auto* field = widget<o_text_button>(id))
        field->text = text;
}

}  // namespace

// The first broken rule decides the reason, and reason may be null when the caller just wants the
// answer.
bool level_editor_name_is_valid(const std::string& name, std::string* reason) {
    const auto refuse = [&](const char* why) {
        if (reason)
            *reason = why;
        return false;
    };
    // The limit counts bytes, not characters, so a name of two-byte letters can hold 50 of them.
    if (name.empty() || name.size() > 100)
        return refuse("a name is 1 to 100 bytes");
    if (!is_utf8(name))
        return refuse("the name is not UTF-8");
    if (name.front() == '.' || name.front() == ' ')
        return refuse("a name may not start with \".\" or a blank");
    for (const char c : name) {
        // Where char is signed, the bytes of a non-ASCII letter are negative and would fall under
        // the 0x20 test below; the cast keeps such letters allowed.
        const auto byte = static_cast<unsigned char>(c);
        // save_level puts the name into a file path, where a separator would point into another
        // folder.
        if (c == '/' || c == '\\')
            return refuse("a name may not hold \"/\" or \"\\\"");
        if (byte < 0x20 || byte == 0x7F)
            return refuse("a name may not hold control characters");
    }
    return true;
}

void o_dots_level_editor::show_status(std::string line) {
    status_line = std::move(line);
    // The end is stored as a frame number, so a new line simply replaces the old one and its time.
    status_until = engine::runtime().frame() + status_frames;
}

std::optional<std::string> o_dots_level_editor::checked_level_text(std::string* fault) {
    // Both lists have the same order: create_conditions adds one entry to condition_rows per row
    // of the array, so index i means the same row in each.
    const auto& rows = level_editor_conditions_array();
    static const char* const prefixes[] = {"", "Pile: ", "", "% turn: "};
    for (size_t i = 0; i < condition_rows.size() && i < rows.size(); ++i)
        for (size_t part = 1; part < 4; ++part) {
            const engine::InstanceId id = condition_rows[i][part];
            // A column the row does not have is skipped. A field with bad text has to stop the
            // save here, because field_number would quietly answer with the last good number and
            // the level would hold a value the user no longer sees.
            if (id == engine::noone || field_is_number(id))
                continue;
            if (fault) {
                const std::string prefix = part == 2 ? rows[i].goal_prefix : prefixes[part];
                // Rows without a switch have no label and are named by their key. A bad pile field
                // reads like "Pile: x" of Stone, a bad turn limit like "Max Turns: x" of
                // max_turns.
                const std::string label = rows[i].switch_label.empty() ? rows[i].key : rows[i].switch_label;
                *fault = "\"" + prefix + field_text(id) + "\" of " + label + " is not a number";
            }
            return std::nullopt;
        }
    std::string text = dots_level_save(grid_of_level_editor);
    LevelFault level_fault;
    // The text just made is parsed again, so a level that the parser would refuse is never saved
    // or played.
    if (!dots_level_parse(text, &level_fault)) {
        if (fault) {
            *fault = level_fault.fault;
            // Cells are numbered down the columns, so dividing by the height gives x and the
            // remainder gives y: with height 7, cell 17 is (2, 3).
            if (level_fault.cell_index >= 0)
                *fault += " (cell " + std::to_string(level_fault.cell_index / level_height) + ", " +
                          std::to_string(level_fault.cell_index % level_height) + ")";
        }
        return std::nullopt;
    }
    return text;
}

bool o_dots_level_editor::save_level(const std::string& name, std::string* fault) {
    if (!level_editor_name_is_valid(name, fault))
        return false;
    // The name and the level are both checked before the file is touched, so a refusal leaves an
    // existing file as it was.
    const std::optional<std::string> text = checked_level_text(fault);
    if (!text)
        return false;
    const std::string file = save_path + "sentence_" + name + ".save";
    if (!engine::files_write_text(engine::FileArea::save, file, *text, fault))
        return false;
    // The editor takes the new name after the write succeeded; a failed save keeps the old one.
    level_name = name;
    return true;
}

void o_dots_level_editor::apply_level(LevelFile file) {
    const LevelSettings s = file.settings;
    dots_level_settings_apply(s);
    grid_of_level_editor = std::move(file.grid);
    level_width = grid_of_level_editor.width();
    level_height = grid_of_level_editor.height();
    // The layout is worked out after the new size is stored, as in the other places that change
    // the board's size.
    layout_regions();
    const auto number_in = [](const NumberMap& map, const std::string& key) -> std::optional<double> {
        const auto it = map.find(key);
        return it == map.end() ? std::nullopt : std::optional<double>(it->second);
    };
    for (const ConditionRow& row : level_editor_conditions_array()) {
        // at throws for an unknown key, so create_conditions must have filled the map before a
        // level is applied.
        const ConditionWidgets& w = map_of_conditions_button.at(row.key);
        if (auto* toggle = widget<o_radio_button>(w[0])) {
            // A switch the level does not mention is turned off, not left as it was.
            const auto it = s.enable.find(row.key);
            toggle->is_true = it != s.enable.end() && it->second;
        }
        // A row with no pile of its own takes the first number of its chance list: with no pile
        // and a chance of {9, 0} the field shows 9. With neither it shows 0.
        std::optional<double> pile = number_in(s.pile, row.key);
        if (!pile)
            if (const auto it = s.chance.find(row.key); it != s.chance.end() && !it->second.empty())
                pile = it->second.front();
        set_field(w[1], number_to_text(pile.value_or(0)));
        set_field(w[2], number_to_text(number_in(s.goals, row.key).value_or(0)));
        // Where the level gives no percentage, the field goes to 10, the same number the rows
        // start with.
        set_field(w[3], s.additional ? number_to_text(number_in(*s.additional, row.key).value_or(10)) : "10");
    }
    // The ratio table as the level gives it; a missing ratio takes the editor's start value.
    const auto ratio = [&](const char* name, double fallback) {
        // A missing row becomes the start value in the first column and 0 in the second, such as
        // {0.45, 0} for "link_ratio".
        const auto it = s.ratio_rows.find(name);
        return it == s.ratio_rows.end() ? std::vector<double>{fallback, 0} : it->second;
    };
    flex_ratio_settings = s.flex_ratio_settings;
    dots_flexible_ratio_build_ui(s.chance, ratio("link_ratio", 0.45), ratio("reduced_link_ratio", 0.2),
                                 ratio("square_ratio", 0.3), ratio("reduced_square_ratio", 0));
}

bool o_dots_level_editor::import_level(const std::string& text, std::string* fault) {
    LevelFault level_fault;
    // The whole text is parsed before anything is changed, so a refused import leaves the board,
    // the panels and the name alone.
    std::optional<LevelFile> file = dots_level_parse(text, &level_fault);
    if (!file) {
        if (fault) {
            *fault = level_fault.fault;
            if (level_fault.cell_index >= 0)
                *fault += " (cell index " + std::to_string(level_fault.cell_index) + ")";
        }
        return false;
    }
    apply_level(std::move(*file));
    level_name = "Imported Level";
    level_save_time.clear();
    return true;
}

void o_dots_level_editor::test_play_ended(int result) {
    test_result = result;
    is_hidden = false;
    scroll = 0;
    condition_scroll = 0;
    // The board is rebuilt from the text that "Test" stored in current_save. The fields are not
    // set again from it.
    grid_of_level_editor = dots_level_load(current_save);
    level_width = grid_of_level_editor.width();
    level_height = grid_of_level_editor.height();
    layout_regions();
}

void o_dots_level_editor::resize_board(int width, int height) {
    width = std::clamp(width, 1, 10);
    height = std::clamp(height, 1, 10);
    BoardGrid resized(width, height);
    // The part both sizes share is kept from the top left corner: going from 5 x 5 to 7 x 4 keeps
    // 5 x 4 cells, drops the fifth row and leaves the new columns at their default. The members
    // must still hold the old size here, so they are updated after the loops.
    for (int x = 0; x < std::min(width, level_width); ++x)
        for (int y = 0; y < std::min(height, level_height); ++y)
            resized.at(x, y) = std::move(grid_of_level_editor.at(x, y));
    grid_of_level_editor = std::move(resized);
    level_width = width;
    level_height = height;
    layout_regions();
}

void o_dots_level_editor::on_async(const engine::AsyncEvent& event) {
    if (event.kind != "dialog" || !event.data.is_object())
        return;
    // An event without an id becomes -1. The answer is matched to its question by this id, as the
    // prompts all report here.
    const int id = static_cast<int>(event.data.value("id", -1.0));
    const bool confirmed = event.data.value("status", 0.0) == 1;
    const std::string text = event.data.value("result", std::string());
    if (id == width_input || id == height_input) {
        // A confirmed number is stored as it comes; step 10 applies it once both are 1 or more.
        if (confirmed)
            (id == width_input ? new_level_width : new_level_height) = event.data.value("value", 0.0);
        return;
    }
    // Here save_input is the id of the Import prompt and level_name_input that of the Save prompt.
    // The text is just stored; step_file_commands acts on it later. A cancelled or empty answer
    // changes nothing.
    if (id == save_input && confirmed && !text.empty())
        new_save_input = text;
    if (id == level_name_input && confirmed && !text.empty())
        new_level_name_input = text;
}

void o_dots_level_editor::step_file_commands() {
    engine::TextPrompt* asked = prompt();
    // 8. "Test": the level, checked as the game would load it, played on the real board at once. No
    // file is written; the board comes back from the text when the play ends.
    if (clicked(test_button)) {
        std::string fault;
        if (const std::optional<std::string> text = checked_level_text(&fault)) {
            // The text is kept because test_play_ended needs it to bring the board back.
            current_save = *text;
            // Goals counted from nothing, as every level starts.
            dots_goal_init();
            // The game gets a board of its own, loaded from the text, and the editor hides itself
            // only if the new game starts.
            BoardGrid grid = dots_level_load(current_save);
            dots_level_set_geometry(grid.width());
            if (dots_new_game(std::move(grid), "-1", -1))
                is_hidden = true;
        } else {
            show_status("Not tested: " + fault);
        }
    }
    // 12. "Load".
    if (clicked(load_button) && !engine::runtime().first<o_dots_save_manager>()) {
        // The condition above allows one save manager at a time, and the editor hides while it is
        // open.
        is_hidden = true;
        engine::runtime().create<o_dots_save_manager>(0, 0, 0);
    }
    // 9. "Import".
    if (clicked(import_button) && asked)
        save_input = asked->open("Input save string", "", id(), engine::text_prompt_long_limit);
    // 10. "Save".
    if (clicked(save_button) && asked)
        level_name_input = asked->open("Input save name", level_name, id());
    // 11. A save name waiting.
    if (!new_level_name_input.empty()) {
        // A moved-from string may still hold text, so it is cleared explicitly; otherwise the same
        // name could be saved again in the next step. A waiting name is handled before a waiting
        // import, so the save takes the board as it was before that import.
        const std::string name = std::move(new_level_name_input);
        new_level_name_input.clear();
        std::string fault;
        if (save_level(name, &fault))
            show_status("Saved " + save_path + "sentence_" + name + ".save");
        else
            show_status("Not saved: " + fault);
    }
    // 13. "Resize": the width and the height, asked one after the other.
    if (clicked(resize_button) && asked) {
        width_input = asked->open_number("Width", level_width, id());
        height_input = asked->open_number("Height", level_height, id());
    }
    // 14. An Import text waiting.
    if (!new_save_input.empty()) {
        const std::string text = std::move(new_save_input);
        new_save_input.clear();
        std::string fault;
        // A successful import removes the status line, so an earlier failure message does not stay
        // beside the new level.
        if (import_level(text, &fault))
            status_line.clear();
        else
            show_status("Not imported: " + fault);
    }
    // 15. "Clear Level": every cell empty; the size, the panels and the name stay.
    if (clicked(clear_level_button))
        for (int x = 0; x < level_width; ++x)
            for (int y = 0; y < level_height; ++y)
                grid_of_level_editor.at(x, y) = board_cell{};
}

}  // namespace tolvane
