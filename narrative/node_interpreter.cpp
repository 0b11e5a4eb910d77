/*
 * Interprets plot nodes and decides where the story goes next. dialog_process_message loops over
 * interpret, which returns the node to go on with at once, or nothing when the story must wait for
 * the gate, an answer, a call, a blocker or a timer. A chat's position is its track: positive for
 * a node already reached, negative for one still to be carried out. dialog_move_plot goes on past
 * a node that held the story, and dialog_resume_from_track picks a chat up from its track.
 */
#include "narrative/node_interpreter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "core/audio/music.h"
#include "core/clock/time_controller.h"
#include "core/fade/fade.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/story_names.h"
#include "core/world.h"
#include "engine/audio/audio.h"
#include "engine/data/datetime.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "narrative/call_voices.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_blockers.h"
#include "narrative/plot_graph.h"
#include "narrative/plot_keys.h"
#include "narrative/story_worlds.h"
#include "services/platform_services.h"

namespace tolvane {
namespace {

// Nested interpretations (a call that ends, a blocker that passes, a jump) stay far below this; more
// means the plot loops through such nodes.
constexpr int nesting_limit = 64;
// Depth of the dialog_process_message calls now on the stack; handlers re-enter it through
// dialog_move_plot.
int g_nesting = 0;

// One node to interpret and how it was reached.
struct dialog_step {
    const plot_node* node = nullptr;
    // True when the story reached the node by itself. A player phrase is then offered as an answer
    // instead of being taken as said.
    bool system = false;
    // False keeps a bot phrase out of the queue and skips its reputation change, for a resumed
    // line that is already in the chat.
    bool draw_bot = true;
    // Where in a phrase sent in parts the queueing starts; only a resume gives something other
    // than 0.
    int sub_index = 0;
};

// A node without an actor does not count as the player's and is treated as a bot line.
bool is_player(const plot_node& node) {
    return node.actor_name.value_or("") == story_player;
}

std::string where(const plot_node& node) {
    return "tab \"" + node.tab_name + "\", id " + std::to_string(node.id);
}

void plot_error(const plot_node& node, const std::string& what) {
    log_error(what + " (" + where(node) + ")");
}

OpenChatWorld& open_chat() {
    return WorldSlot<OpenChatWorld>::get();
}

ChatRoomsWorld& rooms() {
    return WorldSlot<ChatRoomsWorld>::get();
}

std::optional<std::string> open_tab() {
    return open_chat().tab();
}

bool open_tab_is(const std::string& tab) {
    const std::optional<std::string> open = open_tab();
    return open && *open == tab;
}

// Writes the node's id as the open chat's track, only when that chat is the node's own: a node reached
// by a re-test while another chat is open must not move that chat's position.
void track_in_open_chat(const plot_node& node) {
    if (open_tab_is(node.tab_name))
        open_chat().track_set(static_cast<double>(node.id));
}

// Offers the nodes as one set of answers. Nodes that do not convert to a record are left out, and
// if none remain the panel is not touched.
void offer(const std::vector<const plot_node*>& nodes) {
    std::vector<chat_message_record> records;
    for (const plot_node* node : nodes) {
        if (!node)
            continue;  // a link to a node the plot no longer has
        chat_message_source source = chat_message_source_of(*node);
        source.text = message_get_text(*node);
        std::optional<chat_message_record> record = message_convert_to_chat_message(source, 0, 240);
        if (!record)
            continue;
        // Ties the answer to its plot node. The pointer is valid only while the plot database
        // stays loaded.
        record->db_message_index = node;
        records.push_back(std::move(*record));
    }
    if (!records.empty())
        open_chat().answers_offer(std::move(records));
}

// Follows the first link only. A null first link, to a node the plot lacks, ends the walk just as
// an empty list does. The step is marked as system, so a player phrase reached this way is
// offered.
std::optional<dialog_step> go_on(const std::vector<const plot_node*>& next) {
    if (next.empty() || !next.front())
        return std::nullopt;
    return dialog_step{next.front(), true, true, 0};
}

std::string lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A pass phrase puts nothing in the chat: the map is told and the story goes on at once, or the
// first two links are offered when there are several.
std::optional<dialog_step> phrase_pass(o_dialogue_controller& dc, const plot_node& node,
                                       const std::vector<const plot_node*>& next) {
    dc.next_dialog_message = nullptr;
    WorldSlot<StoryMapWorld>::get().node_reached(node);
    if (next.size() > 1) {
        offer({next[0], next[1]});
        return std::nullopt;
    }
    return go_on(next);
}

// Handles a phrase in its own open chat: a bot line is queued, a player line reached by the story
// is offered. Then it looks one node ahead: a bot line is left to the gate, player lines become
// the answers.
std::optional<dialog_step> phrase(o_dialogue_controller& dc, const dialog_step& step,
                                  const std::vector<const plot_node*>& next) {
    const plot_node& node = *step.node;
    // Comes before any change, so a phrase whose chat is closed neither queues a line nor replaces
    // next_dialog_message.
    if (!open_tab_is(node.tab_name))
        return std::nullopt;
    // These tabs are the source_tab of all the encounter rows; a row for another tab is not found
    // until this test names it too.
    if (node.tab_name == "general_chat" || node.tab_name == "Vudi_Vuve") {
        for (std::size_t row = 0; row < dc.add_character_encounters_array.size(); ++row) {
            const add_character_encounter& encounter = dc.add_character_encounters_array[row];
            if (encounter.source_tab == node.tab_name &&
                encounter.source_node == static_cast<double>(node.id)) {
                const Value saved =
                    save_key_set(save_key_add_character_active_encounter_index, static_cast<double>(row));
                dc.add_character_active_encounter_index = saved.get<double>();
            }
        }
    }
    dc.next_dialog_message = nullptr;
    const bool player = is_player(node);
    if (!player && step.draw_bot) {
        message_add_to_queue(node, step.sub_index, dc.queue_of_messages);
        // 1 raises the actor's reputation, 0 or no value leaves it, and any other value lowers it.
        // This happens only when the line is queued, so a resume without drawing does not count it
        // twice.
        const double action = node.relationships_action.value_or(0);
        if (action == 1)
            reputation_plus(node.actor_name.value_or(""));
        else if (action != 0)
            reputation_minus(node.actor_name.value_or(""));
    }
    if (player && step.system) {
        // The minus sign marks the phrase as not yet said. For id 43 the track becomes -43, and a
        // resume interprets node 43 again and offers the same answer.
        const double pending = -static_cast<double>(node.id);
        open_chat().track_set(pending);
        rooms().room_track_set(node.tab_name, pending);
        offer({&node});
        return std::nullopt;
    }
    if (next.empty() || !next.front())
        return std::nullopt;
    // Not interpreted here: the gate takes it once the queue is empty and the message delay has
    // run out, which keeps the pace between lines.
    if (!is_player(*next.front())) {
        dc.next_dialog_message = next.front();
        return std::nullopt;
    }
    // Null links count as well, so three links are refused even when one of them leads nowhere.
    if (next.size() > 2) {
        plot_error(node, "Number of answers should be 1 or 2! But number of answer = " +
                             std::to_string(next.size()));
        return std::nullopt;
    }
    std::vector<const plot_node*> answers;
    for (const plot_node* answer : next)
        if (answer)
            answers.push_back(answer);
    offer(answers);
    return std::nullopt;
}

// The first link is taken when the key is true, the second when it is false. A checker without
// links ends the walk silently; any other number, or a null link, is logged.
std::optional<dialog_step> plot_checker(o_dialogue_controller& dc, const plot_node& node,
                                        const std::vector<const plot_node*>& next) {
    dc.next_dialog_message = nullptr;
    if (next.empty())
        return std::nullopt;
    if (next.size() != 2 || !next[0] || !next[1]) {
        plot_error(node, "A plot key test needs two next messages, it has " + std::to_string(next.size()));
        return std::nullopt;
    }
    const bool truth = plot_key_is_true(plot_key_get(node.key_name.value_or("")));
    return dialog_step{truth ? next[0] : next[1], true, true, 0};
}

std::optional<dialog_step> plot_key_setter(o_dialogue_controller& dc, const plot_node& node,
                                           const std::vector<const plot_node*>& next) {
    dc.next_dialog_message = nullptr;
    const std::string key = node.key_name.value_or("");
    // A node without the value sets the key to 0, which is reported as FALSE.
    const double value = node.is_true.value_or(0);
    plot_key_set(key, value);
    track_in_open_chat(node);
    // A key "Door_Open" set to 1 is sent as "door_open_true".
    analytics_custom_event(lower(key + "_" + (value != 0 ? "TRUE" : "FALSE")));
    return go_on(next);
}

// Jumps to a topic that may lie in another tab. With the target chat open the story goes on in
// place; otherwise the target becomes the pending chat and this node's id is stored as its own
// room's track.
std::optional<dialog_step> topic_start(o_dialogue_controller& dc, const plot_node& node) {
    dc.next_dialog_message = nullptr;
    if (!node.topic_start) {
        plot_error(node, "A topic start without its target");
        return std::nullopt;
    }
    const std::string target_tab = tab_get_by_id(node.topic_start->tab_id);
    if (target_tab.empty())
        return std::nullopt;
    const std::optional<std::int64_t> target_id = message_get_by_name(target_tab, node.topic_start->name);
    const plot_node* target =
        target_id ? message_get_by_id(target_tab, static_cast<double>(*target_id)) : nullptr;
    // Nothing has been stored or requested up to here, so an unresolved target leaves the story
    // where it was.
    if (!target)
        return std::nullopt;
    const double id = static_cast<double>(*target_id);
    notification_dialogs_encounter_request(target_tab, id);
    if (target_tab == jeremy_cons_tab && *target_id == 1)
        WorldSlot<TutorialWorld>::get().start(5);
    if (target_tab == "Vudi_Vuve" && *target_id == 1694)
        WorldSlot<TutorialWorld>::get().start(6);

    const std::optional<std::string> open = open_tab();
    const double own_id = static_cast<double>(node.id);
    if (!open) {
        rooms().room_track_set(node.tab_name, own_id);
        const bool level_tab = WorldSlot<LevelListsWorld>::get().level_tab_is_open();
        rooms().pending_chat_set(target_tab, message_get_first_sub_id(target_tab, id), level_tab ? 0.02 : -1);
        return std::nullopt;
    }
    if (*open != target_tab) {
        rooms().pending_chat_set(target_tab, message_get_first_sub_id(target_tab, id), -1);
        rooms().room_track_set(node.tab_name, own_id);
        // The open chat is saved only if it is the one the story is leaving; an unrelated chat is
        // not touched.
        if (*open == node.tab_name)
            open_chat().save();
        return std::nullopt;
    }
    if (const plot_node* previous = message_get_previous_message(node)) {
        const auto type = static_cast<plot_node_type>(previous->type_of_node);
        if (type == plot_node_type::stars_blocker || type == plot_node_type::list_complete_blocker)
            open_chat().last_message_stamp_set();
    }
    // Negative because the target is still to be interpreted: for target 12 the track is -12, and
    // a resume starts with node 12 itself rather than with what follows it.
    open_chat().track_set(-id);
    if (*open == node.tab_name)
        open_chat().save();
    return dialog_step{target, true, true, 0};
}

std::optional<dialog_step> reputation_checker(o_dialogue_controller& dc, const plot_node& node,
                                              const std::vector<const plot_node*>& next) {
    dc.next_dialog_message = nullptr;
    if (next.size() != 2 || !next[0] || !next[1]) {
        plot_error(node, "Must be two next messages! It has " + std::to_string(next.size()));
        return std::nullopt;
    }
    const double threshold = node.relationship_value.value_or(0);
    const double reputation = reputation_get(node.actor_name.value_or(""));
    // Both comparisons are strict, so equality takes the second link either way: a reputation of 5
    // against a threshold of 5 is neither more nor less.
    const bool truth = node.is_more_than.value_or(false) ? reputation > threshold : reputation < threshold;
    return dialog_step{truth ? next[0] : next[1], true, true, 0};
}

std::optional<dialog_step> reputation_setter(o_dialogue_controller& dc, const plot_node& node,
                                             const std::vector<const plot_node*>& next) {
    dc.next_dialog_message = nullptr;
    track_in_open_chat(node);
    reputation_set(node.actor_name.value_or(""), node.relationship_value.value_or(0));
    return go_on(next);
}

// Runs when the story arrives and again at each re-test. The first visit stores the goal and the
// node; later ones find both set and only compare the stars.
void stars_blocker(o_dialogue_controller& dc, const plot_node& node,
                   const std::vector<const plot_node*>& next) {
    // A goal of 0 means none is set yet. The comparison below reads dc.collected_stars_goal, so it
    // relies on this setter updating the field as well as the save.
    if (dc.collected_stars_goal == 0)
        plot_blocker_collected_stars_goal_set(node.stars_count.value_or(0));
    if (dc.pending_plot_blocker_stars.is_none())
        plot_blocker_stars_set({node.tab_name, static_cast<double>(node.id)});
    if (dc.collected_stars + dc.collected_stars_last_group < dc.collected_stars_goal)
        return;
    // The collected stars pay first and the last group covers the rest. With 3 collected, 4 in the
    // last group and a goal of 5, the remainder is -2: collected becomes 0 and the last group 2.
    // With 8 collected, 3 are left and the last group is not touched.
    const double remainder = dc.collected_stars - dc.collected_stars_goal;
    plot_blocker_collected_stars_set(std::max(remainder, 0.0));
    if (remainder < 0)
        plot_blocker_collected_stars_last_group_set(dc.collected_stars_last_group + remainder);
    // The goal and the node are cleared before the plot moves on, because the walk may reach
    // another stars blocker at once, and that one must store its own.
    plot_blocker_collected_stars_goal_set(0);
    log("PLOT UNLOCKED");
    plot_blocker_stars_set(message_ref_none);
    dialog_move_plot(node, next.empty() ? nullptr : next.front());
    if (open_tab_is(node.tab_name))
        open_chat().save();
}

// Passes once the last level list is complete. Until then it stores its node once, and
// blockers_retest brings it back here.
void list_complete_blocker(o_dialogue_controller& dc, const plot_node& node,
                           const std::vector<const plot_node*>& next) {
    if (WorldSlot<LevelListsWorld>::get().last_list_is_complete()) {
        plot_blocker_collected_stars_last_group_set(0);
        // Cleared before moving on, so a further list blocker on the way finds the place free and
        // can store itself.
        plot_blocker_list_complete_set(message_ref_none);
        dialog_move_plot(node, next.empty() ? nullptr : next.front());
        if (open_tab_is(node.tab_name))
            open_chat().save();
        return;
    }
    if (dc.pending_plot_blocker_list_complete.is_none())
        plot_blocker_list_complete_set({node.tab_name, static_cast<double>(node.id)});
}

void incoming_call(o_dialogue_controller& dc, const plot_node& node,
                   const std::vector<const plot_node*>& next) {
    dc.next_dialog_message = nullptr;
    const std::string name = node.call_name.value_or("");
    const std::string caption =
        language_interface_get_string(name == "call_zav" ? "%zavadski%" : "%calls_unknown%");
    // The voice comes from the registry only; a missing one must not hold the story here: the call
    // rings silent.
    const std::string voice = calls_voice_get(name);
    if (voice.empty())
        log_error("call without a voice", where(node));
    // The next node is handed to the call instead of being interpreted, so the story does not run
    // on here while the phone rings.
    WorldSlot<StoryCallsWorld>::get().incoming_call(caption, voice, next.empty() ? nullptr : next.front(),
                                                    dc.message_delay, static_cast<double>(node.id),
                                                    node.tab_name);
}

// Holds the story for a span of real time. The first visit sets the timer, later ones either find
// it due and move on or log the time left.
std::optional<dialog_step> time_wait(o_dialogue_controller& dc, const plot_node& node,
                                     const std::vector<const plot_node*>& next) {
    dc.next_dialog_message = nullptr;
    const message_ref self{node.tab_name, static_cast<double>(node.id)};
    if (!time_is_correct()) {
        // [0, 0] differs from the "no timer" pair, so on_step keeps arming the check, which does
        // nothing until the clock is correct.
        message_timer_set({0, 0}, self);
        return std::nullopt;
    }
    const double now = time_correct_get();
    // The due moment is saved as a date, so time spent outside the game counts too: a delay of
    // 3600 set at 12:00 is due at 13:00.
    if (dc.message_timer[0] == noone && dc.message_timer[1] == noone) {
        const double delay = node.time_delay_value.value_or(0);
        message_timer_set({delay, engine::datetime_add_seconds(now, delay)}, self);
        // Waits of 10 seconds or less ask for no notification.
        if (delay > 10)
            notification_new_message_request(delay);
        return std::nullopt;
    }
    if (now >= dc.message_timer[1]) {
        // Cleared before the plot moves, so that a second time wait right behind this one starts
        // its own timer instead of taking this one as due.
        message_timer_set({noone, noone}, message_ref_none);
        notification_new_message_cancel();
        dialog_move_plot(node, next.empty() ? nullptr : next.front());
        return std::nullopt;
    }
    const double left = engine::datetime_span_seconds(now, dc.message_timer[1]);
    // With 125 seconds left this logs 2 min 5 sec.
    log("time wait", std::floor(left / 60), "min", std::fmod(std::floor(left), 60), "sec");
    return std::nullopt;
}

void game_end(o_dialogue_controller& dc, const plot_node& node) {
    dc.next_dialog_message = nullptr;
    rooms().room_track_set(node.tab_name, static_cast<double>(node.id));
    save_key_set(save_key_is_end_game, true);
    notification_queue_clean();
    // Set before the request, which returns at once while the flag is false. If the fade is not
    // accepted the flag stays, and on_step asks again.
    dc.is_final_fade_pending = true;
    dc.final_fade_request();
}

// Acts on two states only. "noone" stores the number and the node to follow, then starts tutorial
// 4; "done" moves the story on and returns to "noone". With a number still awaited, or "wait",
// nothing changes.
void call_player(o_dialogue_controller& dc, const plot_node& node,
                 const std::vector<const plot_node*>& next) {
    log("CALL PLAYER");
    const plot_node* first = next.empty() ? nullptr : next.front();
    if (dc.need_to_call_number == "noone") {
        const message_ref topic =
            first ? message_ref{first->tab_name, static_cast<double>(first->id)} : message_ref_none;
        dc.need_to_call_next_topic = message_ref_from_value(
            save_key_set(save_key_need_to_call_next_topic, message_ref_to_value(topic)));
        dc.need_to_call_number =
            value_to_text(save_key_set(save_key_need_to_call_number, node.call_number.value_or("")));
        WorldSlot<TutorialWorld>::get().start(4);
    } else if (dc.need_to_call_number == "done") {
        dialog_move_plot(node, first);
        dc.need_to_call_next_topic = message_ref_from_value(
            save_key_set(save_key_need_to_call_next_topic, message_ref_to_value(message_ref_none)));
        dc.need_to_call_number = value_to_text(save_key_set(save_key_need_to_call_number, "noone"));
    }
}

std::optional<dialog_step> map_open(o_dialogue_controller& dc, const plot_node& node,
                                    const std::vector<const plot_node*>& next) {
    rooms().room_track_set(node.tab_name, static_cast<double>(node.id));
    StoryMapWorld& map = WorldSlot<StoryMapWorld>::get();
    map.clear();
    // The field takes the value save_key_set returns, which keeps it in step with the save.
    dc.map.current_map = save_key_set(save_key_opened_map, node.map_name.value_or(""));
    // Put back to -1 on opening and on closing, so a map does not inherit the index of the one
    // before.
    save_key_set(save_key_finished_action_index, -1);
    map.open(node.map_name.value_or(""));
    return go_on(next);
}

std::optional<dialog_step> map_close(o_dialogue_controller& dc, const plot_node& node,
                                     const std::vector<const plot_node*>& next) {
    rooms().room_track_set(node.tab_name, static_cast<double>(node.id));
    dc.map.current_map = save_key_set(save_key_opened_map, undefined);
    save_key_set(save_key_finished_action_index, -1);
    return go_on(next);
}

std::optional<dialog_step> music_node(const plot_node& node, const std::vector<const plot_node*>& next) {
    const std::string music = node.music_name.value_or("");
    audio_music_start(music);
    // go_on only builds the step. It is interpreted after this function returns, so the music is
    // saved before the story moves.
    std::optional<dialog_step> then = go_on(next);
    save_key_set(save_key_current_music, music);
    return then;
}

// One node; the node to go on with at once, if any.
std::optional<dialog_step> interpret(o_dialogue_controller& dc, dialog_step step) {
    const plot_node& node = *step.node;
    if (debug_is_debug_mode) {
        Value shown = {{"id", node.id}, {"tab_name", node.tab_name}, {"type_of_node", node.type_of_node}};
        if (node.text)
            shown["text"] = *node.text;
        if (node.actor_name)
            shown["actor_name"] = *node.actor_name;
        log("Process message: ", shown.dump());
    }
    const std::vector<const plot_node*> next = message_get_list_of_next_messages(node);
    switch (static_cast<plot_node_type>(node.type_of_node)) {
        case plot_node_type::phrase:
            // Tested first because a pass phrase goes on even when its chat is closed, while
            // phrase() would stop there.
            if (message_is_pass(node))
                return phrase_pass(dc, node, next);
            step.system = step.system && is_player(node);
            return phrase(dc, step, next);
        case plot_node_type::plot_checker:
            return plot_checker(dc, node, next);
        case plot_node_type::plot_key_setter:
            return plot_key_setter(dc, node, next);
        case plot_node_type::topic_start:
            return topic_start(dc, node);
        case plot_node_type::reputation_checker:
            return reputation_checker(dc, node, next);
        case plot_node_type::reputation_setter:
            return reputation_setter(dc, node, next);
        case plot_node_type::stars_blocker:
            // Returns nothing because a blocker that passes moves the story itself, through
            // dialog_move_plot, in a nested call.
            stars_blocker(dc, node, next);
            return std::nullopt;
        case plot_node_type::level_list_unlocker:
            dc.next_dialog_message = nullptr;
            // Only ever unlocks upwards: a node for list 3 changes nothing when 5 are unlocked.
            if (LevelListsWorld& lists = WorldSlot<LevelListsWorld>::get();
                node.list_number.value_or(0) > lists.unlocked_lists())
                lists.list_unlock(static_cast<int>(node.list_number.value_or(0)));
            track_in_open_chat(node);
            return go_on(next);
        case plot_node_type::incoming_call:
            incoming_call(dc, node, next);
            return std::nullopt;
        case plot_node_type::list_complete_blocker:
            list_complete_blocker(dc, node, next);
            return std::nullopt;
        case plot_node_type::delay_node:
            dc.next_dialog_message = nullptr;
            // Seconds to frames: 2 gives 120. The walk itself goes on at once; the pause takes
            // effect in the delivery gate.
            dc.message_delay = node.delay_value.value_or(0) * 60;
            return go_on(next);
        case plot_node_type::time_wait:
            return time_wait(dc, node, next);
        case plot_node_type::game_end:
            game_end(dc, node);
            return std::nullopt;
        case plot_node_type::call_player:
            call_player(dc, node, next);
            return std::nullopt;
        case plot_node_type::map_open:
            return map_open(dc, node, next);
        case plot_node_type::map_close:
            return map_close(dc, node, next);
        case plot_node_type::music_node:
            return music_node(node, next);
        case plot_node_type::pass_node:
            return go_on(next);
    }
    return std::nullopt;
}

}  // namespace

// Walks from the node until a handler returns nothing. A null node is ignored, so callers may pass
// the result of a lookup directly. Two limits stop an endless plot: this loop counts nodes that
// follow one another, while g_nesting counts calls made from inside handlers, which the loop
// cannot see.
void dialog_process_message(const plot_node* node, bool system, bool draw_bot, int sub_index) {
    o_dialogue_controller* dc = dialogue_controller();
    if (!node || !dc)
        return;
    if (g_nesting >= nesting_limit) {
        plot_error(*node, "The plot loops through nodes that go on at once; the story stays here");
        return;
    }
    ++g_nesting;
    std::optional<dialog_step> step = dialog_step{node, system, draw_bot, sub_index};
    int walked = 0;
    while (step) {
        // Counted before interpreting, so exactly dialog_chain_limit nodes run and the next one is
        // reported.
        if (++walked > dialog_chain_limit) {
            plot_error(*step->node, "The plot loops through nodes that go on at once; the story stays here");
            break;
        }
        step = interpret(*dc, *step);
    }
    --g_nesting;
}

// Leaves a node that has let the story through. In its open chat the track moves to it and the
// next node runs at once. With that chat closed a phrase becomes the pending chat, since phrase()
// ignores closed chats, and other kinds of node run straight away because they need no chat.
void dialog_move_plot(const plot_node& current, const plot_node* next, double delay) {
    if (open_tab_is(current.tab_name)) {
        open_chat().track_set(static_cast<double>(current.id));
        if (next)
            dialog_process_message(next, true);
        return;
    }
    if (next && static_cast<plot_node_type>(next->type_of_node) == plot_node_type::phrase) {
        const double first = message_get_first_sub_id(next->tab_name, static_cast<double>(next->id));
        rooms().pending_chat_set(next->tab_name, first, delay);
        return;
    }
    // The chat is not open, so its position is written to the room instead.
    rooms().room_track_set(current.tab_name, static_cast<double>(current.id));
    if (next)
        dialog_process_message(next, true);
}

// Restarts a chat from its saved track. The sign tells whether the node was done, the size gives
// its id and, for a phrase sent in parts, the part.
void dialog_resume_from_track(const std::string& tab, double track) {
    // A line of this chat already on its way (its blocker lifted, or its topic started, while the chat
    // was closed) carries the story on when it lands in the open chat. Walking on from the saved track
    // would meet the nodes before it again: a lifted stars blocker would ask for its stars once more.
    if (const o_dialogue_controller* dc = dialogue_controller();
        dc && !dc->new_pending_chat.is_none() && dc->new_pending_chat.tab == tab)
        return;
    const double whole = std::fabs(track);
    const plot_node* node = message_get_by_id(tab, static_cast<double>(message_id_node(whole)));
    if (!node) {
        log_error("dialog_resume_from_track: no node " + std::to_string(message_id_node(whole)) + " in " + tab +
                  ": nothing resumes");
        return;
    }
    const int part = message_id_part(whole);
    if (part > 0) {
        // A positive track means that part is already in the chat, a negative one that it is not:
        // with part 2 the resume starts at 3 or at 2.
        dialog_process_message(node, false, true, part + (track < 0 ? 0 : 1));
        return;
    }
    if (track < 0) {
        // The node itself is still to be done. A player phrase is passed as system, so it is
        // offered again rather than taken as said.
        dialog_process_message(node, is_player(*node));
        return;
    }
    const auto type = static_cast<plot_node_type>(node->type_of_node);
    const std::vector<const plot_node*> next = message_get_list_of_next_messages(*node);
    // Going on from a plot checker by its first link would skip the key test, so nothing is
    // resumed there.
    if (next.empty() || !next.front() || type == plot_node_type::plot_checker)
        return;
    const plot_node* first = next.front();
    const bool blocker = type == plot_node_type::list_complete_blocker;
    const bool first_is_bot = !is_player(*first);
    // The node is done, so a following bot line is interpreted directly. If the player speaks
    // next, the node runs again without drawing, which only brings its answers back. After a list
    // blocker the first link is always taken, as system, so a player phrase there is offered.
    dialog_process_message(first_is_bot || blocker ? first : node, blocker, first_is_bot);
}

}  // namespace tolvane
