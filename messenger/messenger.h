// The messenger as the story engine sees it: the chat list, the open chat's message list, header and
// answer panel, the typing of one message at a time, the chats' saved rows and the photo viewer.
//
// It keeps the story's contract (typing times, the gaps it sets on the dialogue controller, the saved
// tracks, the answer panel's pick and wait) and records what it is handed; it draws nothing.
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

// One chat tab's row in the chat list.
struct chat_room {
    std::string tab;
    double track = 0;
    bool is_online = false;
    int badge = 0;
    int status_updates = 0;  // how often its status was recomputed
};

class o_menu_chat_list : public engine::Instance {
  public:
    void on_create() override;

    std::vector<chat_room> rooms;
    double scroll = 0;
    double scroll_draw = 0;
    double top_border_begin = 0;
};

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

class o_ui_photo_controller : public engine::Instance {
  public:
    bool is_showed = false;
    bool is_video = false;
};

class o_ui_fast_message : public engine::Instance {
  public:
    void on_step() override;
    int mode = 0;  // 0 normal, 1 fast, 2 instant
};

// The open chat's message list, header and answer panel; nullptr when no chat is open.
o_chat_message_list* chat_message_list();
o_chat_answers* chat_answers();
o_menu_chat_list* menu_chat_list();

// Typing and answers.
void chat_message_typing(const chat_message_record& record);
// Frames the typing of a record lasts.
double chat_message_typing_frames(const chat_message_record& record);
void chat_answers_new_answers(std::vector<chat_message_record> answers);

// Owners.
int chat_current_player_get();
void chat_current_player_set(int owner);
void chat_current_player_is_need_change_set(int owner);
// The phone owner whose phone holds the tab (owner 2 unless the link table says 1).
int chat_room_get_player(const std::string& tab);

// Chats and their saved rows ("plot" of the main save).
void chat_room_add(const std::string& tab, double message_id, bool show_banner = true);
bool chat_room_is_exist(const std::string& tab);
chat_room* chat_room_find_by_name(const std::string& tab);
void chat_room_open_chat(const chat_room& room);
void chat_room_reload_chats();
void chat_room_set_track(const std::string& tab, double track);
void chat_room_update_status(chat_room& room);
// The saved track of a tab; nothing when it has no row.
std::optional<double> chat_room_saved_track(const std::string& tab);
void chat_save();
// A negative delay means the default (4 s, or 1.5 s for the other owner's tab).
void chat_set_pending_chat(const std::string& tab, double message_id, double delay = -1);
void chat_set_track(double value);

// Set-up calls of the dialogue controller's creation.
void photo_init();
void photo_lang_init(const std::string& code);
void photo_clean_memory();
void characters_info_init();
void chat_room_characters_link_init();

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

// The avatar sprite of a character: noone for "Player", the placeholder avatar (0) for every other
// name until the character table holds avatars.
int characters_get_avatar(const std::string& character);
// Width over height of a chat photo or of a video's picture; 4:3 for every picture until the photos
// are loaded from files.
double photo_get_aspect_ratio(const std::string& name, bool is_video);

}  // namespace tolvane
