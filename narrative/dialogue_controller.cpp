/*
 * Runs the story frame by frame. Creation loads the plot and restores the saved waits, each step
 * arms the alarms and runs the delivery gate, and the alarms open pending chats, re-test blockers
 * and check the real-time wait. Nodes go to dialog_process_message, which fills queue_of_messages
 * and next_dialog_message; the gate drains these while the chat can take a message. Free functions
 * reach the instance through g_controller. The waits live both in save keys and in fields, so a
 * change to one must be made to the other.
 */
#include "narrative/dialogue_controller.h"

#include <cmath>
#include <limits>
#include <random>

#include "core/audio/music.h"
#include "core/audio/sound_table.h"
#include "core/clock/time_controller.h"
#include "core/draw/gesture.h"
#include "core/draw/text_mesh.h"
#include "core/event_bus/pub_sub.h"
#include "core/fade/fade.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/network/online_status.h"
#include "core/palette/palette.h"
#include "core/player/player.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "core/world.h"
#include "engine/data/random.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "narrative/navigation.h"
#include "narrative/node_interpreter.h"
#include "narrative/plot_blockers.h"
#include "narrative/plot_graph.h"
#include "narrative/plot_keys.h"
#include "narrative/story_worlds.h"
#include "services/platform_services.h"

namespace tolvane {
namespace {

// Set first thing in on_create; on_destroy clears it only while it still points at the dying
// instance, so a newer controller stays registered.
o_dialogue_controller* g_controller = nullptr;

double number_or(const Value& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}

}  // namespace

Value message_ref_to_value(const message_ref& ref) {
    return Value::array({ref.tab, ref.id});
}

message_ref message_ref_from_value(const Value& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_number())
        return message_ref_none;
    return {value[0].get<std::string>(), value[1].get<double>()};
}

o_dialogue_controller* dialogue_controller() {
    return g_controller;
}

void message_timer_set(const std::vector<double>& timer, const message_ref& node) {
    save_key_set(save_key_message_timer, Value(timer));
    save_key_set(save_key_message_timer_pending_message, message_ref_to_value(node));
    // With no controller alive only the save is written, and restore_saved_state reads it at the
    // next creation.
    if (o_dialogue_controller* dc = dialogue_controller()) {
        dc->message_timer = timer;
        dc->message_timer_pending_message = node;
    }
}

const std::vector<add_character_encounter>& add_character_encounters_rows() {
    // The interpreter saves the row index as the active encounter, so reordering or inserting rows
    // changes what an index in an existing save refers to.
    static const std::vector<add_character_encounter> rows = {
        {"general_chat", 256, "Mrs_May_Sara", 1, "may_mother"},
        {"general_chat", 277, "Mother_Hanna_Sara", 1, "hanna_mother"},
        {"Vudi_Vuve", 415, "missis_fisher", 2, "Missis_Fisher"},
        {"Vudi_Vuve", 1705, "oliver", 1, "oliver"}};
    return rows;
}

void o_dialogue_controller::on_create() {
    g_controller = this;
    log("DB initiate begin");
    StoryStartWorld& start = WorldSlot<StoryStartWorld>::get();
    WorldSlot<StoryMapWorld>::get().init();
    const std::optional<unsigned long long> seed = start.random_seed();
    engine::random_seed(seed ? *seed : std::random_device{}());

    // The gate holds queued messages back while this alarm counts, so nothing leaves the queue in
    // about the first 60 frames.
    alarm[alarm_gap] = 60;

    const plot_load_result loaded = db.load_data();
    plot_loaded = loaded.ok;
    if (!loaded.ok)
        log_error("the plot did not load:", loaded.error);
    // The published pointer is to a member, valid only while this instance lives; on_destroy
    // withdraws it.
    plot_database_set_current(&db);
    queue_of_messages.clear();
    next_dialog_message = nullptr;

    restore_saved_state();
    log("DB initiate end");
    log("Stage 4");

    color_init();
    start.subsystems_init();
    player_init();
    reputation_init();
    plot_keys_init();

    // The four name keys match the number_variable texts of the encounter rows and must change
    // together with them.
    variables_map = {{"$", "₵"},
                     {"may_mother", "751850"},
                     {"hanna_mother", "258768"},
                     {"Missis_Fisher", "314876"},
                     {"oliver", "100888"}};
    add_character_encounters_array = add_character_encounters_rows();
    // An index past the table means no encounter (see blockers_retest); the range only keeps it an int.
    add_character_active_encounter_index = save_read_int(save_key_add_character_active_encounter_index, noone,
                                                         {noone, std::numeric_limits<int>::max()});

    // Fades name their actions by text, such as "final_create" in final_fade_request, so the
    // scripts are registered before the first step can ask for one.
    navigation_scripts_register();
    plot_blockers_scripts_register();
    start.scripts_register();
    start.controllers_create();

    // One frame, so that restored blockers are tested almost at once; afterwards each handler
    // re-arms its own alarm with the long period.
    alarm[alarm_blockers] = 1;
    alarm[alarm_photo_memory] = 1;

    // Reads the field that restore_saved_state filled, so it has to come after that call.
    is_night_mode = current_player == 1;

    current_music_play_index = engine::no_sound;
    current_music_is_paused = false;
    if (const std::string music = save_read<std::string>(save_key_current_music, ""); !music.empty())
        audio_music_start(music);

    if (debug_is_debug_mode)
        WorldSlot<PopUpWorld>::get().show(
            "Debug Mode", "Игра запущена в режиме отладки!",
            Value::array({Value::array({language_interface_get_string("%pop_up_ok%"), 4, noone})}));

    // The level tab's background texts: a fresh map, filled from the prepared meshes.
    map_of_buffers_text_from_obj.clear();
    obj_check_and_load(map_of_buffers_text_from_obj, "levels.obj", "vertex_text");
}

// Refills the fields from the save. A timer that is not two numbers, or a node reference that is
// not a pair, becomes none, so a damaged entry drops its wait.
void o_dialogue_controller::restore_saved_state() {
    StoryStartWorld& start = WorldSlot<StoryStartWorld>::get();
    new_pending_chat = message_ref_from_value(start.saved_pending_chat());
    // In seconds: on_step multiplies by 60, so 4 gives 240 frames.
    new_pending_chat_delay = 4;
    message_delay = 0;
    const Value timer = save_key_get(save_key_message_timer);
    message_timer = {noone, noone};
    if (timer.is_array() && timer.size() == 2 && timer[0].is_number() && timer[1].is_number())
        message_timer = {timer[0].get<double>(), timer[1].get<double>()};
    message_timer_pending_message =
        message_ref_from_value(save_key_get(save_key_message_timer_pending_message));

    duration_between_player_messages = 2.1;
    duration_between_messages = 1.5;
    duration_after_player_message = 3.3;
    time_for_one_char_writing = 0.07;
    time_for_initial_writing = 0.33;

    current_player = start.saved_current_player();
    // 0, or the owner whose phone the player is to take next.
    is_need_change_player = save_read_int(save_key_is_need_change_player, 0, {0, 2});

    pending_plot_blocker_stars = plot_blocker_stars_get();
    pending_plot_blocker_list_complete = plot_blocker_list_complete_get();
    collected_stars_goal = plot_blocker_collected_stars_goal_get();
    collected_stars = plot_blocker_collected_stars_get();
    collected_stars_last_group = save_read(save_key_stars_collected_last_group, 0.0);
    is_force_pending_plot_blocker_list_complete = false;

    // A blocker that an old build stored at this node can never pass: it is dropped on every start.
    if (pending_plot_blocker_stars == message_ref{"Vudi_Vuve", 529}) {
        plot_blocker_collected_stars_goal_set(0);
        plot_blocker_stars_set(message_ref_none);
    }

    need_to_call_number = value_to_text(save_key_get(save_key_need_to_call_number));
    need_to_call_next_topic = message_ref_from_value(save_key_get(save_key_need_to_call_next_topic));
}

void o_dialogue_controller::on_destroy() {
    // The queue and next_dialog_message refer to plot nodes, so both are dropped before
    // db.clear().
    queue_of_messages.clear();
    next_dialog_message = nullptr;
    if (plot_database_current() == &db)
        plot_database_set_current(nullptr);
    db.clear();
    reputation_map.clear();
    // The photo catalogue goes with the controller, so a viewer left open keeps nothing.
    WorldSlot<StoryStartWorld>::get().subsystems_release();
    if (g_controller == this)
        g_controller = nullptr;
}

void o_dialogue_controller::final_fade_request() {
    if (!is_final_fade_pending)
        return;
    // Without a fade controller the epilogue opens at once rather than never.
    if (!engine::runtime().exists_kind<o_fade_controller>()) {
        // Cleared before the epilogue is created, so the next step does not create a second one.
        is_final_fade_pending = false;
        final_create();
        return;
    }
    // The fade runs its action as this controller, which outlives any call screen that ended the game.
    if (fade_out(engine::c_black, 300, "final_create", id()) == 1)
        is_final_fade_pending = false;
}

// The alarms below are armed only when they are not counting. Writing them on each frame would
// restart the countdown, and it would never run out.
void o_dialogue_controller::on_step() {
    final_fade_request();
    delivery_gate();
    if (!new_pending_chat.is_none() && !alarm_is_counting(alarm_pending_chat))
        alarm[alarm_pending_chat] = new_pending_chat_delay * 60;
    // Only the pair of two noone values means no timer. While one is set, the check comes round
    // again every 60 frames.
    if (!(message_timer[0] == noone && message_timer[1] == noone) && !alarm_is_counting(alarm_message_timer))
        alarm[alarm_message_timer] = 60;
    sound_delay_controller();
    color_control();
    audio_music_control();
    WorldSlot<StoryMapWorld>::get().step();
    if (engine::input().rotation_ended())
        gesture_rotation_end();
}

// Each early return freezes the story as it stands: the delay is not counted and no node is
// interpreted while the chat is hidden, cannot take a message or the device is offline.
void o_dialogue_controller::delivery_gate() {
    ChatDeliveryWorld& chat = WorldSlot<ChatDeliveryWorld>::get();
    if (!chat.chat_is_shown())
        return;
    // Cleared on each frame the chat is shown and set again only in the idle branch below, so the
    // panel never waits while a message or a node is due.
    chat.answers_wait_set(false);
    if (!chat.chat_takes_message() || !is_device_online())
        return;
    if (message_delay > 0) {
        // Counted in frames: a delay node of 1.5 stores 90, which takes 90 passes through this
        // branch.
        message_delay -= 1;
    } else if (queue_of_messages.empty() && next_dialog_message) {
        // Taken only with an empty queue, so a new line is interpreted after the earlier ones have
        // left.
        dialog_process_message(next_dialog_message);
    } else if (queue_of_messages.empty()) {
        chat.answers_wait_set(true);
    } else if (!alarm_is_counting(alarm_gap)) {
        chat_message_record record = std::move(queue_of_messages.front());
        queue_of_messages.pop_front();
        chat.message_typing(std::move(record));
    }
}

void o_dialogue_controller::on_alarm(int index) {
    switch (index) {
        case alarm_pending_chat:
            pending_chat_open();
            break;
        case alarm_blockers:
            blockers_retest();
            break;
        case alarm_photo_memory:
            WorldSlot<StoryStartWorld>::get().photos_release();
            alarm[alarm_photo_memory] = photo_memory_period_frames;
            break;
        case alarm_message_timer:
            message_timer_check();
            break;
        // alarm_gap ends up here: the gate only asks whether it is still counting, so its end
        // needs no action.
        default:
            break;
    }
}

// Brings the pending chat up on the current phone, or asks for the other owner's phone first when
// the chat belongs to that one.
void o_dialogue_controller::pending_chat_open() {
    // new_pending_chat is left as it is during this tutorial, so on_step arms the alarm again and
    // the opening is retried.
    if (WorldSlot<TutorialWorld>::get().is_active(3)) {
        alarm[alarm_blockers] = 1;
        return;
    }
    new_pending_chat_delay = 4;
    const message_ref pending = new_pending_chat;
    if (!pending.is_none()) {
        ChatRoomsWorld& rooms = WorldSlot<ChatRoomsWorld>::get();
        PhoneOwnerWorld& owners = WorldSlot<PhoneOwnerWorld>::get();
        const int owner = rooms.room_owner(pending.tab);
        if (owner != owners.current()) {
            owners.change_ask(owner);
            owners.continue_story_set(pending);
            rooms.room_add(pending.tab, pending.id, false);
        } else {
            rooms.room_add(pending.tab, pending.id, true);
        }
    }
    // Last stage of an awaited call: "wait" becomes "noone", and only from "noone" does
    // call_player accept a new number.
    if (need_to_call_number == "wait")
        need_to_call_number = value_to_text(save_key_set(save_key_need_to_call_number, "noone"));
}

// Sends the stored blocker nodes through the interpreter again instead of testing them here, so
// the rule for passing a blocker stays in the node's own handler.
void o_dialogue_controller::blockers_retest() {
    if (plot_blocker_stars_is_exists())
        dialog_process_message(
            message_get_by_id(pending_plot_blocker_stars.tab, pending_plot_blocker_stars.id));
    if (plot_blocker_list_complete_is_exists())
        dialog_process_message(
            message_get_by_id(pending_plot_blocker_list_complete.tab, pending_plot_blocker_list_complete.id));
    // Comes after both re-tests, so a blocker they have just lifted no longer asks for owner 2.
    if (plot_blocker_is_exists() && current_player != 2)
        WorldSlot<PhoneOwnerWorld>::get().change_ask(2);
    // The awaited call was made: its topic becomes the pending chat. Moving on to "wait" keeps the
    // next re-test from queueing the same topic again.
    if (need_to_call_number == "done") {
        const message_ref next = need_to_call_next_topic;
        if (!next.is_none())
            WorldSlot<ChatRoomsWorld>::get().pending_chat_set(next.tab,
                                                              message_get_first_sub_id(next.tab, next.id), 1);
        need_to_call_next_topic = message_ref_from_value(
            save_key_set(save_key_need_to_call_next_topic, message_ref_to_value(message_ref_none)));
        need_to_call_number = value_to_text(save_key_set(save_key_need_to_call_number, "wait"));
    }
    alarm[alarm_blockers] = blockers_period_frames;
    // An encounter is over once the new contact's room exists. The index comes from the save and
    // may lie past the table, so it is checked before use.
    if (add_character_active_encounter_index != noone) {
        const int index = static_cast<int>(add_character_active_encounter_index);
        if (index >= 0 && index < static_cast<int>(add_character_encounters_array.size()) &&
            WorldSlot<ChatRoomsWorld>::get().room_exists(add_character_encounters_array[index].new_tab))
            add_character_active_encounter_index =
                number_or(save_key_set(save_key_add_character_active_encounter_index, noone), noone);
    }
}

// Leaves the timer itself alone: time_wait clears it when the node passes. With no chat open only
// the room's status is updated, and the check repeats until a chat is open.
void o_dialogue_controller::message_timer_check() {
    if ((message_timer[0] == noone && message_timer[1] == noone) || message_timer_pending_message.is_none() ||
        !time_is_correct())
        return;
    if (time_correct_get() < message_timer[1])
        return;
    const message_ref pending = message_timer_pending_message;
    // Any open chat will do, not just the pending tab, because time_wait moves on through
    // dialog_move_plot, which also handles a closed chat.
    if (WorldSlot<OpenChatWorld>::get().tab())
        dialog_process_message(message_get_by_id(pending.tab, pending.id));
    else
        WorldSlot<ChatRoomsWorld>::get().room_status_update(pending.tab);
}

// Works one way only: the gesture turns debug mode off, with a vibration as the sign, and cannot
// turn it on.
void o_dialogue_controller::gesture_rotation_end() {
    if (!debug_is_debug_mode)
        return;
    debug_is_debug_mode = false;
    vibration_long();
}

}  // namespace tolvane
