/*
 * Answers the editor's field getters from the shared level_editor_settings record, with 0 for
 * whatever is absent, so callers cannot tell a missing key from a stored 0.
 */
#include "puzzle/level_editor_fields.h"

namespace tolvane {

namespace {

double number_of(const NumberMap& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

}  // namespace

double ui_get_is_enable(const std::string& key) {
    const auto it = level_editor_settings.enable.find(key);
    return it != level_editor_settings.enable.end() && it->second ? 1 : 0;
}

double ui_get_goal_value(const std::string& key) {
    return number_of(level_editor_settings.goals, key);
}

double ui_get_chance_value(const std::string& key) {
    return number_of(level_editor_settings.pile, key);
}

double ui_get_additional_value(const std::string& key) {
    // The additional map is optional as a whole; without it every key reads 0.
    return level_editor_settings.additional ? number_of(*level_editor_settings.additional, key) : 0;
}

}  // namespace tolvane
