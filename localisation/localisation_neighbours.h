// Two things localisation asks of other folders through a slot rather than a direct call: the own
// text of a plot node (the plot database; tests give a small plot of their own) and the chat photos'
// language (the messenger, which does not have them yet). Each slot has a working default.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

struct LocalisationNeighbours {
    // The own "text" of a plot node, none when the node is unknown. Default: the plot database.
    std::function<std::optional<std::string>(std::string_view tab_name, double node_id)> plot_node_text;
    // Chooses the language's versions of the chat photos. Default: nothing, until the messenger has it.
    std::function<void(const std::string& code)> photo_lang_init;
};

LocalisationNeighbours& localisation_neighbours();
// Puts every slot back to its default.
void localisation_neighbours_reset();

// The whole text of a file below the engine's data folder; none when it cannot be read.
std::optional<std::string> localisation_data_read(const std::string& relative_path);

}  // namespace tolvane
