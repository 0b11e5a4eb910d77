// The chat records of the chats tab: one `chat_room` for every chat started on either phone, rebuilt
// from the main save's rows, in `o_menu_chat_list::list_of_chats` (chats_tab.h). This file holds the
// record and the small operations that create, find, move and update records.
//
// The track: its sign tells a pending chat (negative: a message waits to be delivered); its absolute
// value is a message id, the node id and in its hundredths a count of parts (see plot_graph.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/values.h"

namespace tolvane {

struct chat_room {
    // The tab name: the first element of the saved list.
    std::string name;
    // The saved ids of the chat's messages, oldest first (the row's "messages").
    std::vector<double> list_of_choices;
    double track = 0;
    std::optional<double> last_message_time;
    bool is_online = false;
    bool is_one_new_message = false;
    // Node id after which the new-messages divider stands; noone for none.
    double last_message_stamp = noone;
    std::string time_string;
    std::string text;
};

// Whether a track names a pending message.
inline bool chat_track_is_pending(double track) {
    return track < 0;
}

// A new record appended to the chats tab's list, or inserted at `position` (-1: appended), with its
// status computed. nullptr without a chats tab.
chat_room* chat_room_new(const std::string& name, std::vector<double> list_of_choices, double track,
                         std::optional<double> last_message_time, double last_message_stamp,
                         int position = -1);
// The first record of that name, or nullptr.
chat_room* chat_room_find_by_name(const std::string& name);
// Its position in list_of_chats, or noone.
int chat_room_get_index(const std::string& name);
// Replaces the list and the track of the record of that name; a missing record is a logged error and
// changes nothing.
void chat_room_set_list_of_choices(const std::string& name, std::vector<double> list_of_choices,
                                   double track);
// Moves the record of that name to position 0; the others keep their order.
void chat_room_set_top_position(const std::string& name);
// Moves "Bot", when present, to position 0.
void chat_room_bot_to_top();
// The plot moves a chat that may be closed: the save row, the open chat's track and the record.
void chat_room_set_track(const std::string& name, double track);
// How many records belong to phone owner 1 or 2.
int chat_list_get_number_of_chats(int owner);

}  // namespace tolvane
