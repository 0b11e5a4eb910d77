// The open chat's answer panel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"
#include "messenger/messenger_globals.h"
#include "narrative/chat_message.h"

namespace tolvane {

struct plot_node;

class o_chat_answers : public engine::Instance {
  public:
    void on_step() override;

    bool is_wait_answer = false;
    bool is_message_was_sended = false;
    // The top edge of the panel in GUI pixels; 0 until the panel is laid out.
    double list_height = 0;
    std::vector<chat_message_record> list_of_answers;
    // Every set of answers offered, for the record.
    std::vector<std::vector<chat_message_record>> offered;

    // The player taps answer `index`; the panel takes the tap in its step: the bubble lands, then
    // after the pause the node is interpreted. False when no such answer is offered.
    bool choose(std::size_t index);
    void choice_apply(std::size_t index);
    std::optional<std::size_t> tapped;

    const plot_node* chosen = nullptr;
    double chosen_frames_left = 0;
};

// The open chat's answer panel; nullptr when no chat is open.
o_chat_answers* chat_answers();
void chat_answers_new_answers(std::vector<chat_message_record> answers);

}  // namespace tolvane
