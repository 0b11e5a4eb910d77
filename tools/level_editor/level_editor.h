// The level editor: a developer's room of its own in which a puzzle level is painted cell by cell from
// a palette, its conditions are set in two panels and the result is written as a level file. The one
// `o_dots_level_editor` owns the board, the palette and its choice, the panels' widgets and the
// command buttons; the board is kept as the puzzle keeps a level, so the level writer and reader work
// on it unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/instance.h"
#include "puzzle/board_cell.h"
#include "puzzle/level_file.h"
#include "puzzle/level_editor_world.h"
#include "puzzle/puzzle_globals.h"
#include "tools/level_editor/palette.h"

namespace tolvane {

// The name shown over the board and offered by "Save", and the save time shown under it (the folder of
// level files, save_path, and the layout's top, screen_shift_y, are the puzzle's, puzzle_globals.h).
inline std::string level_name = "New level";
inline std::string level_save_time;

// A conditions row's widgets: switch, "Pile: " field, goal field, "% turn: " field; noone (-4) for none.
using ConditionWidgets = std::array<engine::InstanceId, 4>;

// One row of the conditions panel: its switch (label and state), its pile field, its goal field
// (prefix and text), the level file's key and its percent field. An empty label or prefix: no widget.
struct ConditionRow {
    std::string switch_label;
    bool switch_on = false;
    std::string pile_text;
    std::string goal_prefix;
    std::string goal_text;
    std::string key;
    std::string percent_text;
};
const std::vector<ConditionRow>& level_editor_conditions_array();

// A command button's place in the layout: which command and its box.
struct CommandPlace {
    std::string caption;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

class o_dots_level_editor : public engine::Instance, public LevelEditorWorld {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    void on_async(const engine::AsyncEvent& event) override;

    // The board world's answers while the editor exists.
    bool exists() const override { return true; }
    bool gray_mode() const override;
    void test_play_ended(int result) override;
    // The result of the last test play, -1 before the first.
    int test_result = -1;

    // The board and its size.
    BoardGrid grid_of_level_editor;
    int level_width = 6;
    int level_height = 6;

    // The choice.
    PaletteChoice choice;
    int chosen_object_index = 2;
    std::map<std::string, engine::InstanceId> map_of_objects_buttons;
    engine::InstanceId left_button = engine::noone;
    engine::InstanceId right_button = engine::noone;
    engine::InstanceId left_button_2 = engine::noone;
    engine::InstanceId right_button_2 = engine::noone;
    engine::InstanceId input_button = engine::noone;
    double value_field_number = 20;

    // Layout and pointer.
    double button_height = 34;
    double objects_region_x = 10;
    double objects_region_y = 0;
    double objects_region_width = 240;
    double objects_region_height = 0;
    double condition_region_x = 10;
    double condition_region_y = 0;
    double condition_region_width = 0;
    double condition_region_height = 0;
    double scroll = 0;
    double scroll_lerp = 0;
    double condition_scroll = 0;
    double drag_begin = 0;
    int cursor_x = -4;
    int cursor_y = -4;

    // State.
    bool is_hidden = false;
    bool is_conditions_setup = false;
    bool is_sprites_setup = false;
    bool is_animations_setup = false;
    bool is_flexible_ratio_setup = false;

    // The panels' widgets, by row key.
    std::map<std::string, ConditionWidgets> map_of_conditions_button;
    std::vector<ConditionWidgets> condition_rows;

    // The command buttons.
    engine::InstanceId test_button = engine::noone;
    engine::InstanceId conditions_button = engine::noone;
    engine::InstanceId back_editor_button = engine::noone;
    engine::InstanceId flexible_ratio_setup_button = engine::noone;
    engine::InstanceId resize_button = engine::noone;
    engine::InstanceId clear_level_button = engine::noone;
    engine::InstanceId sprites_button = engine::noone;
    engine::InstanceId animations_button = engine::noone;
    engine::InstanceId gray_mode_button = engine::noone;
    engine::InstanceId delay_button = engine::noone;
    engine::InstanceId save_button = engine::noone;
    engine::InstanceId load_button = engine::noone;
    engine::InstanceId import_button = engine::noone;

    // The prompts last opened by "Import", "Resize" and "Save", and their confirmed answers waiting for
    // the next frame.
    int save_input = -1;
    int width_input = -1;
    int height_input = -1;
    int level_name_input = -1;
    std::string new_save_input;
    std::string new_level_name_input;
    double new_level_width = -1;
    double new_level_height = -1;
    std::string current_save;
    // The one-line result of the last Save or Import, shown under the title until its frame.
    std::string status_line;
    std::int64_t status_until = 0;

    // The level text of the board and the panels, checked as the game would load it; nullopt with the
    // fault (the field or the cell named) when a condition field holds no number or the reader refuses.
    std::optional<std::string> checked_level_text(std::string* fault);
    // Writes the level under the name N into the editor's levels folder; false with the reason.
    bool save_level(const std::string& name, std::string* fault);
    // Replaces the board, its size and the panels by a level read: the switches, piles, goals and
    // percentages, and the ratio table.
    void apply_level(LevelFile file);
    // Replaces the board and the panels by a level text; false with the reader's fault, nothing changed.
    bool import_level(const std::string& text, std::string* fault);
    // Resizes the board to W x H (each clamped to 1 .. 10), keeping the cells inside the new size.
    void resize_board(int width, int height);
    // Shows a result line under the title for three seconds.
    void show_status(std::string line);

    // The number a field's text reads as; a text that is no number keeps the field's last number.
    double field_number(engine::InstanceId field);
    // Whether the field's text reads as a number.
    bool field_is_number(engine::InstanceId field) const;

    // The main view shows: no panel open and not hidden.
    bool main_view() const {
        return !is_hidden && !is_conditions_setup && !is_sprites_setup && !is_animations_setup &&
               !is_flexible_ratio_setup;
    }
    // The cell under a world point, or (-4, -4).
    std::array<int, 2> cell_at(double px, double py) const;
    // Recomputes the palette region and the board geometry for the board's height.
    void layout_regions();
    // Where the command buttons stand for the board's size (those of the main view, then of the panels).
    std::vector<CommandPlace> command_layout() const;

  private:
    void create_conditions();
    void step_conditions();
    void step_scrolling();
    void step_palette();
    void step_commands();
    void step_painting();
    void step_file_commands();
    void place_commands();
    void draw_chosen_entry(double x, double y) const;

    std::map<engine::InstanceId, double> last_numbers_;
    bool gray_before_ = false;
};

// Whether a typed name may name a level file: 1 to 100 bytes of UTF-8 without "/", "\", control
// characters or a leading "." or blank. Else false with the reason.
bool level_editor_name_is_valid(const std::string& name, std::string* reason);

// The 80 x 80 picture of a palette choice with its values, top-left at (x, y).
void level_editor_draw_entry(const PaletteChoice& choice, double x, double y);

// The one editor, or nullptr.
o_dots_level_editor* level_editor();

// The editor's condition fields as the level writer reads them, by row key: the switch as 1 or 0, the
// pile, goal and percent fields' texts as numbers (0 without an editor or widget).
double ui_get_is_enable(const std::string& key);
double ui_get_goal_value(const std::string& key);
double ui_get_chance_value(const std::string& key);
double ui_get_additional_value(const std::string& key);

// The level text of the board and the editor's panels: the fields through the four accessors, the
// flexible ratio table column by column.
std::string dots_level_save(const BoardGrid& grid, double now = -1);

}  // namespace tolvane
