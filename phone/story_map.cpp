#include "phone/story_map.h"

#include "core/save_files.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_database.h"

namespace tolvane {

void map_system_init() {
    o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return;
    dc->map = story_map_state{};
    const Value opened = save_key_get(save_key_opened_map);
    dc->map.current_map = opened.is_string() ? opened : undefined;
}

void map_entity_clear() {
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->map = story_map_state{};
}

Value map_entity_action_get_current() {
    o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return undefined;
    story_map_state& map = dc->map;
    if (is_undefined(map.current_action) && map.list_of_actions.is_array() && !map.list_of_actions.empty()) {
        map.current_action = map.list_of_actions[0];
        map.list_of_actions.erase(map.list_of_actions.begin());
    }
    return map.current_action;
}

void map_entity_init(const std::string&) {}

void map_action_controller(const plot_node&) {}

void map_entity_action_step() {}

}  // namespace tolvane
