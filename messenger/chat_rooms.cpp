/*
 * Keeps the chat records, which live by value in the chats tab's list_of_chats and are found by a
 * linear search on their name. Inserting, reordering or clearing that vector can invalidate a
 * chat_room pointer or make it refer to another chat, so callers look a record up again after such
 * a change. Without a chats tab, lookups report nothing found and the changes to records are
 * skipped.
 */
#include "messenger/chat_rooms.h"

#include <algorithm>

#include "core/file_store.h"
#include "core/log.h"
#include "messenger/characters.h"
#include "messenger/chat_screen.h"
#include "messenger/chats_tab.h"

namespace tolvane {

// Does not look for an existing record of that name. Lookups return the first match, so callers
// check beforehand, as chat_room_add does.
chat_room* chat_room_new(const std::string& name, std::vector<double> list_of_choices, double track,
                         std::optional<double> last_message_time, double last_message_stamp, int position) {
    o_menu_chat_list* chats = menu_chat_list();
    if (!chats)
        return nullptr;
    chat_room room;
    room.name = name;
    room.list_of_choices = std::move(list_of_choices);
    room.track = track;
    room.last_message_time = last_message_time;
    room.last_message_stamp = last_message_stamp;
    std::vector<chat_room>& list = chats->list_of_chats;
    auto at = list.end();
    // A negative position appends, and one past the end is cut to the end: position 5 in a list of
    // three inserts at index 3.
    if (position >= 0)
        at = list.begin() + std::min<std::ptrdiff_t>(position, static_cast<std::ptrdiff_t>(list.size()));
    chat_room& added = *list.insert(at, std::move(room));
    // Works on the stored record, not on the local one, which has been moved from.
    chat_room_update_status(added);
    return &added;
}

chat_room* chat_room_find_by_name(const std::string& name) {
    o_menu_chat_list* chats = menu_chat_list();
    if (!chats)
        return nullptr;
    for (chat_room& room : chats->list_of_chats)
        if (room.name == name)
            return &room;
    return nullptr;
}

int chat_room_get_index(const std::string& name) {
    const o_menu_chat_list* chats = menu_chat_list();
    if (!chats)
        return noone;
    for (std::size_t i = 0; i < chats->list_of_chats.size(); ++i)
        if (chats->list_of_chats[i].name == name)
            return static_cast<int>(i);
    return noone;
}

void chat_room_set_list_of_choices(const std::string& name, std::vector<double> list_of_choices,
                                   double track) {
    chat_room* room = chat_room_find_by_name(name);
    if (!room) {
        log_error("chat_room_set_list_of_choices: Chat does not exist!", name);
        return;
    }
    // Replaces the whole history instead of adding to it, so the caller passes the full list of
    // ids.
    room->list_of_choices = std::move(list_of_choices);
    room->track = track;
}

void chat_room_set_top_position(const std::string& name) {
    o_menu_chat_list* chats = menu_chat_list();
    const int index = chat_room_get_index(name);
    if (!chats || index <= 0)
        return;
    std::vector<chat_room>& list = chats->list_of_chats;
    // Moves one record to the front and keeps the order of the rest: A, B, C, D with index 2
    // becomes C, A, B, D.
    std::rotate(list.begin(), list.begin() + index, list.begin() + index + 1);
}

void chat_room_bot_to_top() {
    chat_room_set_top_position("Bot");
}

void chat_room_set_track(const std::string& name, double track) {
    // The track is held in the save, the open screen and the record. The save is written first and
    // regardless of whether the other two exist.
    game_save_track_by_tab_name(name, track);
    if (o_chat_message_list* list = chat_message_list(); list && list->current_tab_name == name)
        list->track_index = track;
    if (chat_room* room = chat_room_find_by_name(name))
        room->track = track;
}

int chat_list_get_number_of_chats(int owner) {
    const o_menu_chat_list* chats = menu_chat_list();
    if (!chats)
        return 0;
    // Ownership is not stored in the record; it is asked by chat name for each count.
    return static_cast<int>(
        std::count_if(chats->list_of_chats.begin(), chats->list_of_chats.end(),
                      [owner](const chat_room& room) { return chat_room_get_player(room.name) == owner; }));
}

}  // namespace tolvane
