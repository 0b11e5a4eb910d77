/*
 * Holds one set of replaceable functions, filled with defaults on first use, and reads data files
 * through the engine.
 */
#include "localisation/localisation_neighbours.h"

#include "engine/data/files.h"
#include "narrative/plot_graph.h"

namespace tolvane {
namespace {

LocalisationNeighbours default_neighbours() {
    LocalisationNeighbours n;
    n.plot_node_text = [](std::string_view tab_name, double node_id) -> std::optional<std::string> {
        const plot_node* node = message_get_by_id(tab_name, node_id);
        // An unknown node and a node without text both give none, so the caller cannot tell them
        // apart.
        if (!node || !node->text)
            return std::nullopt;
        return *node->text;
    };
    n.photo_lang_init = [](const std::string&) {};
    return n;
}

}  // namespace

LocalisationNeighbours& localisation_neighbours() {
    static LocalisationNeighbours neighbours = default_neighbours();
    return neighbours;
}

void localisation_neighbours_reset() {
    // Assigns into the one static object, so references already taken stay valid and see the
    // defaults.
    localisation_neighbours() = default_neighbours();
}

std::optional<std::string> localisation_data_read(const std::string& relative_path) {
    return engine::files_read_text(engine::FileArea::data, relative_path);
}

}  // namespace tolvane
