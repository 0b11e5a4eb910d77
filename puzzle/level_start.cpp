/*
 * Starts a level from the level lists and sets the values the puzzle reads from then on.
 * dots_level_start checks place, name and sub-level, then sets the globals and goals, parses the
 * file, fixes the geometry and creates the board. The life and the "new" label are touched only
 * after the board has been created, so a refused start costs the player nothing.
 * dots_level_start_by_name looks up the list and place and then takes the same route.
 */
#include "puzzle/level_start.h"

#include <nlohmann/json.hpp>

#include "core/file_store.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/player/player.h"
#include "core/scripts.h"
#include "engine/data/files.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "progression/level_lists.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/level_end.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "shell/pop_up_window.h"

namespace tolvane {

// The name becomes part of a file path. With neither dots nor slashes allowed, it can add no
// directory to that path and no further extension.
bool dots_level_name_is_valid(const std::string& name) {
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

// Name "forest" with sub-level 2 gives "levels/sentence_forest.2.save".
std::string dots_level_file_name(const std::string& name, int sub_level) {
    return "levels/sentence_" + name + "." + std::to_string(sub_level) + ".save";
}

void dots_level_globals_set() {
    // The table's first font in the file's own order.
    std::string first;
    if (auto text = engine::files_read_text(engine::FileArea::data, "fonts/fonts.json")) {
        // ordered_json keeps the keys as written, where plain json would sort them: for a table
        // listing "beta" before "alpha" this yields "beta". With exceptions turned off, broken
        // text gives a discarded value that is not an object, and the font name stays empty.
        const auto table = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (table.is_object() && !table.empty())
            first = table.begin().key();
    }
    font = font_bold = font_small = first;
    screen_shift_y = screen_shift_top;
    save_path = "levels/";
}

// The radius of 19 gives a spacing of 76. The columns are centred by the gaps between them: 7
// columns in a view 800 wide span 6 * 76 = 456, leaving 344 and a start at 172. The halving is
// done in whole numbers, so 345 would give 172 too.
void dots_level_set_geometry(int width) {
    dots_radius = 19;
    distance_between_dots = 4 * dots_radius;
    game_field_room_pos_x =
        static_cast<double>(static_cast<long long>(view_w - (width - 1) * distance_between_dots) / 2);
}

void dots_level_calc_position(int width, double objects_region_y, double objects_region_height) {
    // Must come first, because the next line uses the spacing it sets.
    dots_level_set_geometry(width);
    game_field_room_pos_y = objects_region_y + objects_region_height + distance_between_dots;
}

double dots_level_get_top_pos() {
    return game_field_room_pos_y - distance_between_dots / 2;
}

// Half a spacing below the last row, as the top is half a spacing above the first. With the first
// row at 376 and 5 rows, top is 338 and bottom 376 + 380 - 38 = 718, exactly 5 spacings apart.
// Without a controller the height counts as 0 and both are equal.
double dots_level_get_bottom_pos() {
    const o_dots_core* core = dots_core();
    const int h = core ? core->level_height : 0;
    return game_field_room_pos_y + h * distance_between_dots - distance_between_dots / 2;
}

namespace {

// A cell_index of -1 stands for a fault that belongs to no cell.
void refuse(const std::string& file, const std::string& fault, int cell_index) {
    log_error("level not started", file, fault, cell_index);
    const auto text = [](const char* key) { return language_interface_get_string(key); };
    ui_show_pop_up("", text("%level_open_error%"),
                   Value::array({Value::array({text("%pop_up_ok%"), 4, noone})}));
}

}  // namespace

bool dots_level_start(int group, int index, int sub_lvl_num) {
    // Answered with a log line only, without the pop-up the other refusals here show.
    if (is_in_mini_game()) {
        log_error("level not started", "list " + std::to_string(group) + " place " + std::to_string(index),
                  "a level is being played");
        return false;
    }
    o_menu_game* tab = menu_game_get_or_create();
    // Both indexes are tested before they reach the two tables below.
    if (group < 0 || group >= level_list_count || index < 0 || index >= levels_in_list) {
        refuse("", "list " + std::to_string(group) + " place " + std::to_string(index) + " is not a level",
               -1);
        return false;
    }
    level_entry& entry = tab->map_of_levels[group][index];
    const int progress = map_of_progress[group][index];
    // Progress 0 leads to sub-level 1, and progress 2 or more to sub-level 3. A given sub-level is
    // taken as it is and range-checked in the next test.
    const int sub_level = sub_lvl_num != 0 ? sub_lvl_num : std::min(progress + 1, 3);
    if (!dots_level_name_is_valid(entry.name) || sub_level < 1 || sub_level > 3) {
        refuse(entry.name, "the level name or sub-level " + std::to_string(sub_level) + " is refused", -1);
        return false;
    }
    dots_level_globals_set();
    const std::string file = dots_level_file_name(entry.name, sub_level);
    dots_goal_init();
    LevelFault fault;
    std::optional<LevelFile> level = dots_level_parse(json_load_from_file(file), &fault);
    if (!level) {
        refuse(file, fault.fault, fault.cell_index);
        return false;
    }
    dots_level_settings_apply(level->settings);
    dots_flexible_ratio_build_from_level();
    dots_flexible_ratio_visible(false);
    // The width has to be read before dots_new_game, which is handed the grid by move.
    dots_level_set_geometry(level->grid.width());
    debug_is_delayed_destroy_enabled = true;
    if (!dots_new_game(std::move(level->grid), entry.name, sub_level))
        return false;
    tab->played_level_group = group;
    tab->played_level_index = index;
    // Cleared first, so it ends true only if this start took a life. With endless lives or none
    // left, the level still starts and the flag stays false.
    tab->is_life_taken = false;
    if (!player_is_endless_lives && player_lives >= 1) {
        player_lives_change(-1);
        tab->is_life_taken = true;
    }
    entry.is_new = false;
    game_save_new_label();
    return true;
}

// If several places hold the same name, the first in list order is started. A sub-level of 0 is
// passed on and so follows the progress of that place.
bool dots_level_start_by_name(const std::string& name, int sub_level) {
    o_menu_game* tab = menu_game_get_or_create();
    for (int group = 0; group < level_list_count; ++group)
        for (int index = 0; index < levels_in_list; ++index)
            if (tab->map_of_levels[group][index].name == name)
                return dots_level_start(group, index, sub_level);
    refuse(name, "no level list holds this level", -1);
    return false;
}

void dots_level_leave_back() {
    dots_leave_backward(2);
}

void level_result_handle(int result) {
    menu_game_level_result(result);
}

void dots_level_scripts_register() {
    // Lets this be called repeatedly while the script is registered only once.
    if (script_exists(Value("dots_level_leave_back")))
        return;
    script_register("dots_level_leave_back", [](const ScriptArguments&) {
        dots_level_leave_back();
        return undefined;
    });
}

}  // namespace tolvane
