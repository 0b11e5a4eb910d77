/*
 * Turns message ids into map animation: an id is matched against the registered groups, copies of
 * the matching groups join a queue, and the frame step plays the queue one group at a time. All of
 * it works on one story_map_state inside the dialogue controller, so without a controller there is
 * nothing to change. Registered groups stay in place after they are queued, because their index is
 * what gets saved and replayed at start-up. The running group has a parallel list of finished
 * flags, which lets a short action wait for a longer one. The step counts calls rather than time,
 * so it has to run once per frame.
 */
#include "phone/story_map.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_blockers.h"
#include "narrative/plot_graph.h"
#include "shell/screen_transitions.h"
#include "shell/story_map_panel.h"

namespace tolvane {
namespace {

// Full ids are doubles with fractional sub-message parts, so exact equality could miss a match;
// this is far smaller than a step of 0.01 between ids.
constexpr double trigger_tolerance = 0.00001;
// row_action in the map tables writes these two tags as plain 0 and 1, so both places must change
// together.
constexpr int action_set = 0;
constexpr int action_move = 1;

story_map_state* state() {
    o_dialogue_controller* dc = dialogue_controller();
    return dc ? &dc->map : nullptr;
}

// Checks the whole shape, so that after a true result action[1][1] can be indexed without further
// tests.
bool is_move(const Value& action) {
    return action.is_array() && action.size() >= 3 && action[1].is_array() && action[1].size() >= 2 &&
           action[1][0] == Value(action_move);
}

// Also requires a numeric slot, which apply_set converts without asking. The slot's range is left
// to map_entity_property_set.
bool is_set(const Value& action) {
    return action.is_array() && action.size() >= 3 && action[1].is_array() && action[1].size() >= 2 &&
           action[1][0] == Value(action_set) && action[1][1].is_array() && action[1][1].size() >= 2 &&
           action[1][1][0].is_number();
}

std::string entity_of(const Value& action) {
    return action.is_array() && !action.empty() && action[0].is_string() ? action[0].get<std::string>() : "";
}

// The first member's trigger speaks for the whole group. A malformed group gives NaN, which
// compares false with any id, so it keeps its index but is not queued by a message.
double trigger_of(const Value& group) {
    if (!group.is_array() || group.empty() || !group[0].is_array() || group[0].size() < 3 ||
        !group[0][2].is_number())
        return std::nan("");
    return group[0][2].get<double>();
}

Value* entity_find(const std::string& name) {
    story_map_state* map = state();
    // The name is tested first because indexing a mutable JSON object with a missing key would add
    // an empty entry.
    if (!map || !map->map_of_entity.is_object() || !map->map_of_entity.contains(name))
        return nullptr;
    return &map->map_of_entity[name];
}

void apply_set(const Value& action) {
    map_entity_property_set(entity_of(action), static_cast<int>(action[1][1][0].get<double>()),
                            action[1][1][1]);
}

// A move's path, and its entity put at its start (progress 0) or its end.
void move_place(const Value& action, double progress) {
    // Path and progress change together, so progress made on an earlier path does not carry over
    // to the new one. The caller must have checked is_move.
    if (Value* entity = entity_find(entity_of(action))) {
        (*entity)[map_slot_path] = action[1][1];
        (*entity)[map_slot_progress] = progress;
    }
}

// One frame of a move; true once it has reached its path's end. A move with no entity or no positive
// duration would never end (or divide by zero): it stands finished at its end at once.
bool move_step(const Value& action) {
    Value* entity = entity_find(entity_of(action));
    const Value duration = entity ? (*entity)[map_slot_duration] : undefined;
    const double seconds = duration.is_number() ? duration.get<double>() : std::nan("");
    // Written as !(seconds > 0) so that the NaN of a non-numeric duration is caught along with
    // zero and negative values.
    if (!entity || !(seconds > 0) || !std::isfinite(seconds)) {
        log("map move without an entity or a positive duration", entity_of(action));
        move_place(action, map_move_end);
        return true;
    }
    const Value& at = (*entity)[map_slot_progress];
    // Assumes 60 steps a second: a duration of 2 adds 1/120 per step and reaches 0.99 on step 119.
    // The clamp lands exactly on map_move_end, which the comparison below relies on.
    const double progress =
        std::clamp((at.is_number() ? at.get<double>() : 0) + 1 / (seconds * 60), 0.0, map_move_end);
    (*entity)[map_slot_progress] = progress;
    return progress >= map_move_end;
}

void queue_by_trigger(story_map_state& map, double full_id) {
    if (!map.list_of_registered_actions.is_array())
        return;
    const Value& groups = map.list_of_registered_actions;
    // registered_triggers caches one trigger per group, at the same index. A differing size means
    // that the groups were changed elsewhere, and the cache is rebuilt.
    if (map.registered_triggers.size() != groups.size()) {
        map.registered_triggers.clear();
        for (const Value& group : groups)
            map.registered_triggers.push_back(trigger_of(group));
    }
    // The search goes on after a match, so several groups with one trigger are queued in
    // registration order.
    for (std::size_t i = 0; i < map.registered_triggers.size(); ++i)
        if (std::abs(map.registered_triggers[i] - full_id) < trigger_tolerance)
            map_entity_action(static_cast<int>(i));
}

bool map_chat_is_open() {
    const o_chat_message_list* chat = chat_message_list();
    return chat && chat->current_tab_name == story_map_chat;
}

}  // namespace

void map_system_init() {
    story_map_state* map = state();
    if (!map)
        return;
    *map = story_map_state{};
    const Value opened = save_key_get(save_key_opened_map);
    // A missing key is the ordinary case of no open map and stays quiet; a value of another type
    // is logged. Both leave the fresh state as it is.
    if (!is_undefined(opened) && !opened.is_string())
        log_error("map save: \"opened_map\" is not a map name; no map is open");
    if (!opened.is_string())
        return;
    map->current_map = opened;
    map_entity_init(opened.get<std::string>());
    const int count = static_cast<int>(map->list_of_registered_actions.size());
    // With 5 groups a saved 9 becomes 4, and groups 0 to 4 are replayed; with no groups the range
    // shrinks to -1 and the loop does not run.
    const int index = save_read_int(save_key_finished_action_index, -1, {-1, std::max(-1, count - 1)});
    // Replayed in registration order, so where two groups touch the same slot or move the same
    // entity, the later one decides.
    for (int i = 0; i <= index; ++i)
        for (const Value& action : map->list_of_registered_actions[static_cast<std::size_t>(i)]) {
            if (is_set(action))
                apply_set(action);
            else if (is_move(action))
                move_place(action, map_move_end);
        }
}

void map_entity_create(const std::string& name, const Value& path) {
    story_map_state* map = state();
    if (!map)
        return;
    // The values stand in the order of map_entity_slot, since the slot number is the index; a new
    // slot needs its default at the same place here.
    map->map_of_entity[name] =
        Value::array({true, false, story_map_default_entity_sprite, 1, 16777215, "", path, 0, undefined});
}

void map_entity_property_set(const std::string& name, int slot, const Value& value) {
    Value* entity = entity_find(name);
    if (!entity) {
        log("Сущность не существует!", name);
        return;
    }
    // The cast below would turn a negative slot into a huge index.
    if (slot < 0 || slot >= map_slot_count) {
        log("map entity: no such slot", name, slot);
        return;
    }
    (*entity)[static_cast<std::size_t>(slot)] = value;
}

void map_entity_action_register(const std::string& entity, const Value& action, double trigger_id,
                                bool same_time) {
    story_map_state* map = state();
    if (!map)
        return;
    const Value row = Value::array({entity, action, trigger_id});
    Value& groups = map->list_of_registered_actions;
    // With no group to join yet, a same-time action falls through and starts its own. Joining
    // keeps the first member, so the group's cached trigger stays right.
    if (same_time && !groups.empty()) {
        // Built apart from the list, because it reads the very element it then replaces. If the
        // last group is [A, B], adding C gives [A, C].
        Value pair = Value::array({groups.back()[0], row});
        log("Добавлен новый экшен к старом", pair);
        groups.back() = std::move(pair);
        return;
    }
    log("Зарегистрирован новый экшен", row);
    groups.push_back(Value::array({row}));
    // The new group is already counted: 3 triggers against 4 groups means the cache was in step
    // and needs one more entry.
    if (map->registered_triggers.size() + 1 == groups.size()) {
        map->registered_triggers.push_back(trigger_id);
    } else {
        map->registered_triggers.clear();
        for (const Value& group : groups)
            map->registered_triggers.push_back(trigger_of(group));
    }
}

void map_action_controller(const plot_node& node) {
    map_action_controller(node.tab_name, message_get_full_id(node));
}

void map_action_controller(const std::string& tab, double full_id) {
    story_map_state* map = state();
    if (!map || tab != story_map_chat || is_undefined(map->current_map) || !map_chat_is_open())
        return;
    queue_by_trigger(*map, full_id);
}

void map_entity_action(int group_index) {
    story_map_state* map = state();
    if (!map || group_index < 0 || group_index >= static_cast<int>(map->list_of_registered_actions.size()))
        return;
    const Value& group = map->list_of_registered_actions[static_cast<std::size_t>(group_index)];
    map->list_of_actions.push_back(group);
    log("Новый экшен добавлен в очередь", group);
    // Saved on queueing, not on completion, so after a restart map_system_init shows a group that
    // was still waiting or moving as already finished.
    save_key_set(save_key_finished_action_index, group_index);
}

// More than a getter: when nothing runs, it takes the head off the queue and puts the moving
// entities at the start of their new paths.
Value map_entity_action_get_current() {
    story_map_state* map = state();
    if (!map)
        return undefined;
    if (is_undefined(map->current_action) && map->list_of_actions.is_array() &&
        !map->list_of_actions.empty()) {
        map->current_action = map->list_of_actions[0];
        map->list_of_actions.erase(map->list_of_actions.begin());
        map->current_finished.assign(map->current_action.size(), false);
        log("Взяли экшен из очереди", map->current_action);
        for (const Value& action : map->current_action)
            if (is_move(action))
                move_place(action, 0);
    }
    return map->current_action;
}

void map_entity_action_step() {
    story_map_state* map = state();
    if (!map)
        return;
    // A copy, so the loop below does not depend on current_action, which is cleared once the group
    // ends.
    const Value running = map_entity_action_get_current();
    engine::Runtime& rt = engine::runtime();
    o_ui_map* panel = rt.first<o_ui_map>();
    const bool in_map_chat = map_chat_is_open();
    // This part handles just the panel. Actions go on advancing below even while the chat is
    // closed.
    if (!in_map_chat) {
        // Leaving the chat takes the panel away at once; the map and its entities stay.
        if (panel)
            rt.destroy(panel);
    } else if (!is_undefined(map->current_map)) {
        // During a screen transition the panel is not opened; a later frame tries again.
        if (!panel && !is_ui_transition_in_progress())
            ui_map_show(value_to_text(map->current_map));
    } else if (panel && is_undefined(running)) {
        ui_map_close();
    }
    if (is_undefined(running))
        return;
    bool all = true;
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (i < map->current_finished.size() && map->current_finished[i])
            continue;
        const Value& action = running[i];
        // Sets, and actions of an unknown shape, count as done at once, so they cannot hold up the
        // group.
        bool done = true;
        if (is_move(action))
            done = move_step(action);
        else if (is_set(action))
            apply_set(action);
        if (i < map->current_finished.size())
            map->current_finished[i] = done;
        all = all && done;
    }
    // A set paired with a 2-second move is applied on the first frame, then skipped, and the group
    // ends with the move on frame 119.
    if (all) {
        log("Все саб-экшены отыграны");
        map->current_action = undefined;
        map->current_finished.clear();
    }
    // The next group is taken in this same frame and makes its first step in the next. The early
    // return above keeps idle frames from reaching this, so the timer is sped up once per drained
    // queue.
    if (is_undefined(map_entity_action_get_current())) {
        log("Новых экшенов пока нет");
        speed_up_message_timer();
    }
}

void map_entity_clear() {
    story_map_state* map = state();
    if (!map)
        return;
    // The picture's sprite is the one value carried over the reset. The save is not touched, so
    // map_system_init can still rebuild the map.
    const int sprite = map->map_sprite;
    *map = story_map_state{};
    map->map_sprite = sprite;
}

void map_entity_destroy() {
    map_entity_clear();
}

}  // namespace tolvane
