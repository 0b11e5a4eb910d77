// The chats: the character and link tables, the chat rows of the chats tab, the owners and the
// chats' saved rows ("plot" of the main save).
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

// The chats tab; nullptr when it is not open.
o_menu_chat_list* menu_chat_list();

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
void characters_info_init();
void chat_room_characters_link_init();

// The avatar sprite of a character: noone for "Player", the placeholder avatar (0) for every other
// name until the character table holds avatars.
int characters_get_avatar(const std::string& character);

}  // namespace tolvane
