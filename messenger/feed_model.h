// The open chat's feed: every delivered message in order, gathered into sender groups (consecutive
// messages of one sender share one avatar). Groups and messages are instances of their own; the chat
// screen keeps the groups' ids in `nrs_list_of_group_messages` and every operation here works on the
// open chat screen (nothing happens when no chat is open).
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/graphics.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"
#include "narrative/chat_message.h"

namespace tolvane {

// What an on-screen message shows.
enum chat_message_type : int {
    chat_message_type_text = 0,
    chat_message_type_photo = 1,
    chat_message_type_video = 2,
    chat_message_type_system = 3,
    chat_message_type_file = 4,
};

// One message of the feed, made from a record that it then owns.
class o_chat_message : public engine::Instance {
  public:
    void on_destroy() override;
    void on_step() override;            // sent_message.cpp: the player's status line and upload
    void on_alarm(int index) override;  // sent_message.cpp: the upload's jumps

    double ID = 0;
    int sub_ID = 0;
    std::string text;
    int avatar = noone;
    std::string character;
    int relationship = 0;
    double height = 0;
    double width = 0;
    bool is_memory = false;
    bool is_has_link = false;
    std::vector<link_word> link_text_arr;
    int type = chat_message_type_text;
    std::string file_size;
    bool is_super_video = false;
    double bubble_alpha = 0;
    double relationship_alpha = 0;
    engine::TweenId alpha_tween = engine::no_tween;
    chat_message_record record;

    // The player's own messages only (the delivery status line).
    std::string time;
    int status = 0;  // 0 none, 1 sending, 2 delivered, 3 read
    std::string status_string;
    double status_scale = 1;
    double status_alpha = 0;
    double status_room = 0;
    double delivery_progress = 0;
    engine::TweenId delivery_tween = engine::no_tween;
    engine::TweenId delivery_alpha_tween = engine::no_tween;

    // File messages only: the upload ring's canvas (made with the message, or by the upload's step when
    // there was no drawing layer then, and again whenever it is lost).
    engine::SurfaceId file_loader_surface = engine::no_asset;
    double file_loader_rotation_speed = 0;
    double file_loader_rotation = 0;
    double file_loader_progress = 0;
    double file_loader_progress_draw = 0;
    double file_loader_alpha = 0;

    // Full id: `ID` + `sub_ID` / 100.
    double full_id() const;
};

// The side of the upload ring's canvas.
inline constexpr int chat_file_loader_size = 128;

// A run of messages of one sender; `avatar`, `is_group` and `is_memory` come from its first message.
class o_chat_message_group : public engine::Instance {
  public:
    std::vector<engine::InstanceId> list_of_messages;
    std::string character;
    int avatar = noone;
    bool is_group = false;
    bool is_player = false;
    bool is_memory = false;
};

// The feed of the open chat starts empty.
void nrs_init();
// Destroys every group and message of the open chat's feed and empties it.
void nrs_clean_memory();
// Makes the message of a record and puts it into the last group, or into a new one when the feed is
// empty, the sender differs or force_new_group is set. nullptr when no chat is open.
o_chat_message* nrs_chat_push_message(chat_message_record record, bool force_new_group = false);
// Makes the message of a record and writes its id into the record's `instance`; a message that is not
// fully opaque fades in over 0.32 s.
o_chat_message* _nrs_message_new(chat_message_record record);
o_chat_message_group* _nrs_group_of_messages_new_group(o_chat_message& message);
void _nrs_group_of_messages_add_message(o_chat_message_group& group, const o_chat_message& message);
std::string _nrs_group_of_messages_get_character(const o_chat_message_group& group);

// The open chat's groups, oldest first (gone ones left out), and the messages of one group.
std::vector<o_chat_message_group*> nrs_groups();
std::vector<o_chat_message*> nrs_group_messages(const o_chat_message_group& group);
o_chat_message_group* nrs_last_group();
// The last message of the last group; nullptr for an empty feed.
o_chat_message* nrs_last_message();
// Every message of the open chat's feed, oldest first.
std::vector<o_chat_message*> nrs_messages();

}  // namespace tolvane
