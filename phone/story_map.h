// The story map: characters that move along paths on plot cues, shown in the chat "Vudi_Vuve".
// It holds what the story engine needs: the map state kept on the dialogue controller, opening and
// clearing a map, and the per-frame step; the map has no entities or actions of its own here.
#pragma once

#include <string>

#include "core/values.h"
#include "narrative/story_records.h"

namespace tolvane {

struct plot_node;

// Creates the map state on the dialogue controller from "map"/"opened_map" of the main save.
void map_system_init();
// Empties the map state; no map is open afterwards.
void map_entity_clear();
// The running group of map actions; when none runs, the next queued group becomes the running one.
// undefined when nothing is queued.
Value map_entity_action_get_current();
// Builds the named map's entities and actions.
void map_entity_init(const std::string& map_name);
// Runs the registered actions of the node while the chat "Vudi_Vuve" shows an open map.
void map_action_controller(const plot_node& node);
// The same for a pushed chat record, by its tab and full id.
void map_action_controller(const std::string& tab, double full_id);
// The map's per-frame work: the panel shown while the map's chat is open on a current map, closed
// there once the map is gone and no action runs, taken away at once in any other chat.
void map_entity_action_step();

}  // namespace tolvane
