#include "messenger/chat_answers.h"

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

o_chat_answers* chat_answers() {
    return engine::runtime().first<o_chat_answers>();
}

void chat_answers_new_answers(std::vector<chat_message_record> answers) {
    o_chat_answers* panel = chat_answers();
    if (!panel)
        return;
    if (answers.empty() || answers.size() > 2) {
        log_error("Number of answers should be 1 or 2!", static_cast<double>(answers.size()));
        return;
    }
    panel->list_of_answers = std::move(answers);
    panel->offered.push_back(panel->list_of_answers);
}

bool o_chat_answers::choose(std::size_t index) {
    if (!is_wait_answer || index >= list_of_answers.size() || chosen)
        return false;
    tapped = index;
    return true;
}

void o_chat_answers::choice_apply(std::size_t index) {
    if (index >= list_of_answers.size())
        return;
    chat_message_record bubble = list_of_answers[index];
    list_of_answers.clear();
    chosen = bubble.db_message_index;
    o_dialogue_controller* dc = dialogue_controller();
    const bool debug_speed = debug_is_fast_messages || debug_is_instant_messages;
    chosen_frames_left = debug_speed ? 1 : (dc ? dc->duration_between_player_messages : 2.1) * 60;
    // The panel is not animated: the player's bubble lands at once.
    if (o_chat_message_list* list = chat_message_list()) {
        bubble.alpha = 1;
        bubble.y = 0;
        const double old_bottom = list->bottom_border_begin;
        chat_message_push(bubble);
        chat_calc_border();
        chat_follow_new_content(*list, old_bottom - list->bottom_border_begin);
        chat_save();
        if (dc) {
            const double seconds = list->current_tab_name == "T_Diary_bot"
                                       ? dc->duration_between_messages
                                       : dc->duration_after_player_message;
            dc->alarm[o_dialogue_controller::alarm_gap] = gap_frames(seconds);
        }
    }
}

void o_chat_answers::on_step() {
    if (tapped) {
        choice_apply(*tapped);
        tapped.reset();
        return;
    }
    if (!chosen)
        return;
    chosen_frames_left -= 1;
    if (chosen_frames_left > 0)
        return;
    const plot_node* node = chosen;
    chosen = nullptr;
    dialog_process_message(node);
}

}  // namespace tolvane
