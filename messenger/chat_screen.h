// The open chat: its message list and header, the typing of one message at a time and the debug
// speed switch.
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

// One message the typing handed over, with the frames it was handed and landed on (-1 until then).
struct chat_delivery {
    chat_message_record record;
    std::int64_t handed_frame = 0;
    std::int64_t landed_frame = -1;
};

class o_chat_message_list : public engine::Instance {
  public:
    void on_step() override;
    void on_destroy() override;

    std::string current_tab_name;
    bool is_allow_to_push_message = true;
    bool is_file_loading = false;
    double last_message_stamp = noone;
    double track_index = 0;
    // The feed's sender groups, oldest first (feed_model.h).
    std::vector<engine::InstanceId> nrs_list_of_group_messages;
    // The messages on screen, in order (the real list keeps them in groups).
    std::vector<chat_message_record> shown;
    // Everything typed into this chat, in order.
    std::vector<chat_delivery> deliveries;

    // Typing in progress.
    std::optional<chat_message_record> typing;
    double typing_frames = 0;
    std::int64_t typing_started = 0;

    void land();
};

class o_chat_header : public engine::Instance {
  public:
    std::string tab;
};

class o_ui_fast_message : public engine::Instance {
  public:
    void on_step() override;
    int mode = 0;  // 0 normal, 1 fast, 2 instant
};

// The open chat's message list; nullptr when no chat is open.
o_chat_message_list* chat_message_list();

void chat_message_typing(const chat_message_record& record);
// Frames the typing of a record lasts.
double chat_message_typing_frames(const chat_message_record& record);

// Layout values of the open chat's message list, in view pixels.
struct chat_message_layout {
    double margin_h = 24;
    double margin_v = 16;
    double photo_margin_h = 8;
    double photo_margin_v = 8;
    double file_margin_h = 16;
    double file_margin_v = 16;
    double memory_margin_h = 24;
    double file_icon_size = 64;
    double message_max_width = 460;
    double answer_message_max_width = 560;
    double photo_width = 400;
    double group_message_width = 560;
    double memory_text_separate = 36;
    double answer_space_height = 300;
};

// The layout of the open chat's message list; nothing when no chat is open.
std::optional<chat_message_layout> chat_message_list_layout();
// The tab of the open chat; nothing when no chat is open.
std::optional<std::string> chat_message_list_tab_name();

}  // namespace tolvane
