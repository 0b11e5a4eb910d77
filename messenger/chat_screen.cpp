#include "messenger/chat_screen.h"

#include <cmath>

#include "core/clock/time_controller.h"
#include "core/event_bus/pub_sub.h"
#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "messenger/messenger_internal.h"
#include "narrative/dialogue_controller.h"
#include "narrative/node_interpreter.h"
#include "narrative/plot_graph.h"
#include "narrative/plot_keys.h"
#include "shell/shell.h"

namespace tolvane {

using namespace messenger_detail;

o_chat_message_list* chat_message_list() {
    return engine::runtime().first<o_chat_message_list>();
}

double chat_message_typing_frames(const chat_message_record& record) {
    if (record.empty_typing_time)
        return *record.empty_typing_time;
    if (record.is_group)
        return 0;
    if (debug_is_instant_messages)
        return 1;
    if (debug_is_fast_messages)
        return 15;
    const o_dialogue_controller* dc = dialogue_controller();
    const double initial = dc ? dc->time_for_initial_writing : 0.33;
    const double per_char = dc ? dc->time_for_one_char_writing : 0.07;
    return initial * 60 + std::round(static_cast<double>(utf8_length(record.text)) * per_char * 60 * 0.8);
}

void chat_message_typing(const chat_message_record& record) {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    list->typing = record;
    list->typing_frames = chat_message_typing_frames(record);
    list->typing_started = engine::runtime().frame();
    list->is_allow_to_push_message = false;
    list->deliveries.push_back({record, list->typing_started, -1});
    if (list->typing_frames <= 0)
        list->land();
}

void o_chat_message_list::on_step() {
    if (typing && static_cast<double>(engine::runtime().frame() - typing_started) >= typing_frames)
        land();
}

void o_chat_message_list::land() {
    if (!typing)
        return;
    chat_message_record record = std::move(*typing);
    typing.reset();
    if (!deliveries.empty())
        deliveries.back().landed_frame = engine::runtime().frame();
    if (!record.is_pause()) {
        record.alpha = 1;
        record.y = 0;
        record.delivery_status = 1;
        track_index = message_get_full_id(record);
        shown.push_back(std::move(record));
    }
    is_allow_to_push_message = true;
    chat_save();
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->alarm[o_dialogue_controller::alarm_gap] = gap_frames(dc->duration_between_messages);
}

void o_chat_message_list::on_destroy() {
    if (o_dialogue_controller* dc = dialogue_controller()) {
        dc->queue_of_messages.clear();
        dc->next_dialog_message = nullptr;
    }
    photo_clean_memory();
    nrs_clean_memory();
}

void o_ui_fast_message::on_step() {
    debug_is_fast_messages = mode == 1;
    debug_is_instant_messages = mode == 2;
}

std::optional<chat_message_layout> chat_message_list_layout() {
    if (!chat_message_list())
        return std::nullopt;
    return chat_message_layout{};
}

std::optional<std::string> chat_message_list_tab_name() {
    if (const o_chat_message_list* list = chat_message_list())
        return list->current_tab_name;
    return std::nullopt;
}

}  // namespace tolvane
