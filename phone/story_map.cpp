#include "phone/story_map.h"

#include "core/save_files.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_database.h"
#include "narrative/plot_graph.h"
#include "shell/screen_transitions.h"
#include "shell/story_map_panel.h"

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

void map_action_controller(const std::string& tab, double full_id) {
    if (const plot_node* node = message_get_by_id(tab, static_cast<double>(message_id_node(full_id))))
        map_action_controller(*node);
}

void map_entity_action_step() {
    const o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return;
    engine::Runtime& rt = engine::runtime();
    const o_chat_message_list* chat = rt.first<o_chat_message_list>();
    const bool in_map_chat = chat && chat->current_tab_name == story_map_chat;
    const bool has_map = !is_undefined(dc->map.current_map);
    o_ui_map* panel = rt.first<o_ui_map>();
    if (!in_map_chat) {
        // Leaving the chat takes the panel away at once; the map and its entities stay.
        if (panel)
            rt.destroy(panel);
    } else if (has_map) {
        if (!panel && !is_ui_transition_in_progress())
            ui_map_show(value_to_text(dc->map.current_map));
    } else if (panel && is_undefined(dc->map.current_action)) {
        ui_map_close();
    }
}

}  // namespace tolvane
