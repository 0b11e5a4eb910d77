// The chats as the main save ("chat.kestel_save") keeps them: the "plot" rows, one `chat_plot_entry`
// a chat, and the single keys of the owners, the pending chat and the anonymous contact's rename.
//
// Every change reads the whole file, changes it and writes it back through the file store's atomic
// write. Damaged values are read as their defaults with one logged line naming the tab and the key;
// a row or value that cannot be read is skipped and is written back unchanged by every later write.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

// One row of "plot" as read: absent keys stay absent.
struct chat_plot_entry {
    std::string tab;
    double track = 0;
    std::optional<double> last_message_time;
    std::vector<double> messages;
    std::map<std::string, double> chat_messages_time;
    std::optional<double> last_message_stamp;
    // End id text -> [begin id text, date-time].
    std::map<std::string, std::pair<std::string, double>> time_stamp;
};

// The readable rows of "plot", in order; rows without a tab are skipped with a logged line.
std::vector<chat_plot_entry> chat_plot_entries_read();
// A saved id as the rows hold it: an integer when whole.
Value chat_id_value(double id);
// One row by tab; nothing when there is none.
std::optional<chat_plot_entry> chat_plot_entry_read(const std::string& tab);

// A message of the feed as chat_save walks it: its node id and its part (0 for a single-part text).
struct chat_feed_id {
    std::int64_t node = 0;
    int part = 0;
};
// The collapsing walk over the feed's ids in order: consecutive messages of one node become its whole
// id; the last node ends as node + part/100 while parts of it are still to show, part being its last
// message's part number, so an id never names a part past the node's (a translation with more parts
// than the plot's text is whole once the count reaches the plot's). `last_node_parts` is the last
// node's part count, nothing when the node is missing from the plot: then it is saved whole.
std::vector<double> chat_save_collapse(const std::vector<chat_feed_id>& feed,
                                       const std::optional<int>& last_node_parts);

// How many of the oldest ids of the list the open chat opened with were not rebuilt into its feed:
// chat_save keeps them ahead of the feed's ids.
std::size_t chat_save_older_ids_count(const std::string& tab, std::size_t saved_ids);

// The open chat: its feed into its row (appended at the end when missing). Nothing without a screen
// or with an empty feed.
void chat_save();
void chat_last_message_time_save(double date);
void chat_set_track(double value);
void chat_message_time_set(double full_id, double date);
void chat_message_time_load(const std::string& tab);
void chat_room_time_stamp_save(const std::string& tab, double begin_id, double end_id, double date);
std::optional<std::map<std::string, std::pair<std::string, double>>> chat_room_time_stamp_load(
    const std::string& tab);
// Writes the whole part of id as the row's "last_message_stamp"; false (nothing written) for an empty
// tab, an id that is not a number or a tab without a row.
bool chat_room_set_last_message_stamp(const std::string& tab, double id);
bool chat_room_is_exist(const std::string& tab);

int chat_current_player_get();
void chat_current_player_set(int owner);
void chat_current_player_is_need_change_set(int owner);
int chat_current_player_is_need_change_get();
// Reads "current_player": 1 or 2, else 2 with a logged line.
int chat_current_player_read();
// Reads "pending_chat": [text, number], else ["", noone] with a logged line (as a Value pair).
Value chat_pending_chat_read();
// Schedules the chat to be added after the delay (4 s when negative); 1.5 s whenever the tab is the
// other owner's. ("", noone) clears it. A tab outside the link table is refused with a logged error.
void chat_set_pending_chat(const std::string& tab, double message_id, double delay = -1);

}  // namespace tolvane
