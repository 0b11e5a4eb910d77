/*
 * Writes a level in the column form of the ratio table, and lists the turn limits of the saved
 * levels. Both work in save_path on files named "sentence_<level>.save", so a level written by the
 * first function is picked up by the second. Failures are reported through the return value.
 */
#include "puzzle/ratio_utilities.h"

#include "core/log.h"
#include "engine/data/files.h"
#include "puzzle/colours.h"
#include "puzzle/level_file.h"
#include "puzzle/level_start.h"
#include "puzzle/puzzle_globals.h"

namespace tolvane {

// The map is taken by value, so the conversion leaves the caller's level as it was.
bool debug_force_save_to_flex_verison(Value save_map, const std::string& level_name) {
    if (!dots_level_name_is_valid(level_name)) {
        log("debug_force_save_to_flex_verison: refused level name", level_name);
        return false;
    }
    if (!save_map.is_object()) {
        log("debug_force_save_to_flex_verison: not a level map", level_name);
        return false;
    }
    const auto to_columns = [&](const char* section, const auto& keys) {
        const auto it = save_map.find(section);
        if (it == save_map.end() || !it->is_object())
            return;
        for (const auto& key : keys) {
            const auto entry = it->find(key);
            // A single number v becomes [v, 0], so 0.4 turns into [0.4, 0]. Arrays stay as they
            // are, which makes a second conversion harmless, and absent keys are not added.
            if (entry != it->end() && !entry->is_array())
                *entry = Value::array({*entry, 0});
        }
    };
    const char* const ratios[] = {"link_ratio", "reduced_link_ratio", "square_ratio", "reduced_square_ratio"};
    to_columns("goals", ratios);
    to_columns("chance", colour_keys);
    const std::string path = save_path + "sentence_" + level_name + ".save";
    std::string fault;
    if (!engine::files_write_text(engine::FileArea::save, path, save_map.dump(), &fault)) {
        log("debug_force_save_to_flex_verison: not written", path, fault);
        return false;
    }
    log("debug_force_save_to_flex_verison: written", path);
    return true;
}

int dots_export_info() {
    std::string table;
    int lines = 0;
    for (const std::string& name : engine::files_list(engine::FileArea::save, save_path, "sentence_*.save")) {
        const std::string text = engine::files_read_text(engine::FileArea::save, save_path + name).value_or("");
        // A level file is one line of minified JSON.
        LevelFault fault;
        // Only the first line is parsed; without a line break, substr takes the whole text.
        const std::optional<LevelFile> level = dots_level_parse(text.substr(0, text.find('\n')), &fault);
        table += name + ";";
        if (level)
            table += number_to_text(level->settings.goals.at("max_turns"));
        else
            table += "refused: " + fault.fault;
        table += ";\n";
        // Refused levels count too, since they also get a row, with the fault in place of the
        // turns.
        ++lines;
    }
    std::string fault;
    // With no level files an empty table is still written and the result is 0; -1 means the write
    // failed.
    if (!engine::files_write_text(engine::FileArea::save, "sentence_levels_turns_number.csv", table, &fault)) {
        log("dots_export_info: not written", fault);
        return -1;
    }
    return lines;
}

}  // namespace tolvane
