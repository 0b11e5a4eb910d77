// What localisation needs of other folders that are not built yet: the settings file, the log, the
// device's language, the plot database's node texts and the chat photos. Each is one slot with a
// working default; the owning folder's function takes its place once it lands, and tests fill the
// slots with fakes.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct LocalisationNeighbours {
    // The "settings" save file. Default: kept in memory for the run.
    std::function<nlohmann::json(const std::string& key, const nlohmann::json& fallback)> settings_load_value;
    std::function<void(const std::string& key, const nlohmann::json& value)> settings_save_value;
    // One debug log line of the given values. Default: nothing (debug mode is off).
    std::function<void(const std::vector<std::string>& values)> log;
    // The device's language code ("en", "ru"...). Default: the engine's device language.
    std::function<std::string()> device_language;
    // The own "text" of a plot node, none when the node is unknown. Default: none.
    std::function<std::optional<std::string>(std::string_view tab_name, double node_id)> plot_node_text;
    // Chooses the language's versions of the chat photos. Default: nothing.
    std::function<void(const std::string& code)> photo_lang_init;
};

LocalisationNeighbours& localisation_neighbours();
// Puts every slot back to its default.
void localisation_neighbours_reset();

// The whole text of a file below the engine's data folder; none when it cannot be read.
std::optional<std::string> localisation_data_read(const std::string& relative_path);

}  // namespace tolvane
