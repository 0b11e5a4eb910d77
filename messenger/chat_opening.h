// Joining the saved history to the screens: reloading the chats tab's records from the save, adding a
// pending message to a chat (its row first), and opening a chat: the chat screen, its date divider,
// the feed rebuilt from the last saved ids, and the story resumed where it stood.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messenger/chat_rooms.h"

namespace tolvane {

struct plot_node;

// How many saved ids a chat's feed is rebuilt from.
inline constexpr std::size_t chat_history_limit = 64;
inline constexpr std::size_t chat_history_limit_bot = 512;
std::size_t chat_history_limit_of(const std::string& tab);

// Rebuilds the chats tab's records from the save; without "plot" one record of the start chat, with
// nothing written.
void chat_room_reload_chats();
// Starts or continues a chat with a pending message (positive id): the row at position 0 first, then
// the record, the delivery into the open chat, the stamp, the pending chat cleared and the banner. A
// tab outside the link table is refused with a logged error.
void chat_room_add(const std::string& tab, double message_id, bool show_banner = true);
// Opens the chat screen for the record and resumes the story.
void chat_room_open_chat(const chat_room& room);
// Rebuilds the open chat's feed from the saved ids (the last 64, 512 in "Bot").
void chat_load(const std::string& tab, const std::vector<double>& list_of_choices);
// Pushes parts 1 to `part` of a saved node (every part for 0) into the feed as history.
void chat_load_messages(const plot_node& node, int part);

// The date divider of the stretch read since the last one, as [begin, end]; nothing when there is none.
struct chat_date_divider {
    double begin = 0;
    double end = 0;
};
std::optional<chat_date_divider> chat_date_divider_find(const std::string& tab,
                                                        const std::vector<double>& ids);

}  // namespace tolvane
