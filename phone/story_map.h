// The story map: characters and cars that stand on paths over a map's picture and travel along them on
// plot cues, shown in a panel in the chat "Vudi_Vuve". A map registers groups of actions keyed by the
// full ids of that chat's messages; a bubble (or a silent pass phrase) with such an id queues its
// groups, and one group at a time runs, a step per frame. When the queue drains, a pending real-time
// message is made due. The open map and the index of the last queued group are saved, so a restart
// shows the map as it stood.
//
// An entity is a Value array of nine slots: [visible, auto-direction, sprite, opacity, blend colour,
// caption key, path (points [x, y] in picture pixels), progress 0..0.99, duration in seconds]. An
// action is [entity name, [0, [slot, value]] (a set) or [1, path] (a move), trigger id]; a group holds
// one or two actions that run together.
#pragma once

#include <string>
#include <vector>

#include "core/values.h"
#include "narrative/story_records.h"

namespace tolvane {

struct plot_node;

enum map_entity_slot : int {
    map_slot_visible = 0,
    map_slot_auto_direction = 1,
    map_slot_sprite = 2,
    map_slot_opacity = 3,
    map_slot_blend = 4,
    map_slot_caption = 5,
    map_slot_path = 6,
    map_slot_progress = 7,
    map_slot_duration = 8,
    map_slot_count = 9
};

inline constexpr double map_move_end = 0.99;

// Creates the map state on the dialogue controller and rebuilds the saved open map: every group up to
// the saved index stands applied (sets written, moves at their path's end); nothing is queued. A damaged
// index is clamped into -1 .. groups - 1; an "opened_map" that is not text opens nothing.
void map_system_init();
// Builds the named map from its table: the picture, the entities and the registered groups. An unknown
// name builds nothing (logged) and keeps the picture.
void map_entity_init(const std::string& map_name);
// An entity with the default slots standing on a path, replacing one of that name.
void map_entity_create(const std::string& name, const Value& path);
// Writes one slot; a missing entity or a slot outside 0..8 is logged and changes nothing.
void map_entity_property_set(const std::string& name, int slot, const Value& value);
// Registers [entity, action, trigger id]: a group of its own, or with `same_time` the last group becomes
// [its first member, this action].
void map_entity_action_register(const std::string& entity, const Value& action, double trigger_id,
                                bool same_time = false);
// Queues every group whose first member's trigger is the message's full id (within 1e-5), in
// registration order, while the chat "Vudi_Vuve" is open on an open map.
void map_action_controller(const plot_node& node);
// The same for a pushed chat record, by its tab and full id.
void map_action_controller(const std::string& tab, double full_id);
// Queues a registered group, logs it and saves its index as "finished_action_index".
void map_entity_action(int group_index);
// The running group; when none runs, the head of the queue starts (its moves back at progress 0).
// undefined when nothing runs and nothing is queued.
Value map_entity_action_get_current();
// The map's frame: the running group's members advance, the panel follows the state, and the drained
// queue makes the pending real-time message due.
void map_entity_action_step();
// Empties the entities, the registered groups and the queue; no map is open in memory afterwards.
void map_entity_clear();
void map_entity_destroy();

// The map tables as read from data/maps/story_maps.json: map name to its picture, entities and rows.
// A missing or damaged file reads as no maps (logged once).
const Value& map_tables();

}  // namespace tolvane
