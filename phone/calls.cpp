/*
 * Carries the story through a phone call and on past it. The function that makes a screen creates
 * it and then fills its fields; after that on_step drives the screen, and its destruction is what
 * moves the story on. Accepting hands the story fields from the incoming screen to a new outgoing
 * one, which then goes on with the story in its place.
 */
#include "phone/calls.h"

#include "core/event_bus/pub_sub.h"
#include "core/save_files.h"
#include "engine/audio/audio.h"
#include "engine/data/random.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/node_interpreter.h"

namespace tolvane {
namespace {

constexpr double awaited_call_connect_frames = 8 * 60;

// What every call screen does when it goes: a short pause, the calling node as the track, and the
// story goes on from the node after the call.
void call_ended(const plot_node* next, double node_id, const std::string& tab) {
    // With no controller, or with node_id at noone, nothing happens: no delay, no track, no next
    // node. Otherwise delay and track are set before the next node is processed. A draw of 2 gives
    // a delay of 120.
    o_dialogue_controller* dc = dialogue_controller();
    if (!dc || node_id == noone)
        return;
    dc->message_delay = static_cast<double>(engine::random_int(2, 3)) * 60;
    if (o_chat_message_list* list = chat_message_list(); list && list->current_tab_name == tab)
        chat_set_track(node_id);
    else
        chat_room_set_track(tab, node_id);
    dialog_process_message(next, true);
}

}  // namespace

o_ui_incoming_call* calls_new_incoming_call(const std::string& caption, const std::string& voice,
                                            const plot_node* next_node, double delay_frames, double node_id,
                                            const std::string& node_tab) {
    auto* call = engine::runtime().create<o_ui_incoming_call>(0, 0, -100);
    call->caption = caption;
    call->voice = voice;
    call->next_node = next_node;
    call->node_id = node_id;
    call->node_tab = node_tab;
    // A delay of 0 or less becomes 1, so alarm 0 is armed for every new call.
    call->ring_delay_frames = delay_frames > 0 ? delay_frames : 1;
    call->alarm[0] = call->ring_delay_frames;
    return call;
}

void o_ui_incoming_call::on_step() {
    if (!is_ringing && !alarm_is_counting(0)) {
        is_ringing = true;
        if (!voice.empty())
            engine::audio().sound_play(voice, 50, false);
    }
}

void o_ui_incoming_call::accept() {
    // Set before the destroy below because on_destroy reads it: otherwise the story would go on
    // now as well as when the call screen goes.
    is_accepted = true;
    auto* outgoing = engine::runtime().create<o_ui_outcoming_call>(0, 0, -100);
    outgoing->is_connected = true;
    outgoing->next_node = next_node;
    outgoing->node_id = node_id;
    outgoing->node_tab = node_tab;
    engine::runtime().destroy(this);
}

// Leaves is_accepted unset, so on_destroy moves the story on: a refused call continues it too.
void o_ui_incoming_call::close() {
    engine::runtime().destroy(this);
}

void o_ui_incoming_call::on_destroy() {
    if (!is_accepted)
        call_ended(next_node, node_id, node_tab);
}

o_ui_outcoming_call* calls_new_outcoming_call(const std::string& number) {
    auto* call = engine::runtime().create<o_ui_outcoming_call>(0, 0, -100);
    call->number = number;
    if (o_pub_sub_controller* bus = pub_sub_controller())
        pub_sub_event_perform(bus->event_call_to, Value::array({number}));
    const o_dialogue_controller* dc = dialogue_controller();
    // An empty number, or one with any other character, is never awaited, so the "done" that an
    // awaited call saves when it goes cannot match here.
    const bool digits = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
    if (dc && digits && number == dc->need_to_call_number) {
        call->is_awaited = true;
        call->connect_frames_left = awaited_call_connect_frames;
    }
    return call;
}

void o_ui_outcoming_call::on_step() {
    // Counts down for awaited calls only: from 480, the 480th step connects.
    if (is_awaited && !is_connected && --connect_frames_left <= 0)
        is_connected = true;
}

void o_ui_outcoming_call::on_destroy() {
    if (is_awaited) {
        const Value saved = save_key_set(save_key_need_to_call_number, "done");
        if (o_dialogue_controller* dc = dialogue_controller())
            dc->need_to_call_number = saved.get<std::string>();
    }
    call_ended(next_node, node_id, node_tab);
}

}  // namespace tolvane
