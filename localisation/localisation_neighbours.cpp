#include "localisation/localisation_neighbours.h"

#include "engine/data/files.h"
#include "engine/platform/device.h"

namespace tolvane {
namespace {

// Stand-in for the settings file until the core file store is wired in.
nlohmann::json& memory_settings() {
    static nlohmann::json settings = nlohmann::json::object();
    return settings;
}

LocalisationNeighbours default_neighbours() {
    LocalisationNeighbours n;
    n.settings_load_value = [](const std::string& key, const nlohmann::json& fallback) {
        const auto& settings = memory_settings();
        auto it = settings.find(key);
        return it == settings.end() ? fallback : *it;
    };
    n.settings_save_value = [](const std::string& key, const nlohmann::json& value) {
        memory_settings()[key] = value;
    };
    n.log = [](const std::vector<std::string>&) {};
    n.device_language = engine::device_language;
    n.plot_node_text = [](std::string_view, double) { return std::optional<std::string>(); };
    n.photo_lang_init = [](const std::string&) {};
    return n;
}

}  // namespace

LocalisationNeighbours& localisation_neighbours() {
    static LocalisationNeighbours neighbours = default_neighbours();
    return neighbours;
}

void localisation_neighbours_reset() {
    memory_settings() = nlohmann::json::object();
    localisation_neighbours() = default_neighbours();
}

std::optional<std::string> localisation_data_read(const std::string& relative_path) {
    return engine::files_read_text(engine::FileArea::data, relative_path);
}

}  // namespace tolvane
