// What the chat screen asks of its neighbours that answer by tab or by character: the chat's name,
// its characters and whether it is a group, a character's name and description, the height of the
// strips under the header and the info sheet of a link. One place, so the screen, the feed painter
// and the typing ask them alike.
#pragma once

#include <string>

#include "core/values.h"

namespace tolvane {

// The display name of a chat (the tab itself when the registry does not know it).
std::string chat_neighbour_chat_name(const std::string& tab);
// Whether the tab is a group chat (it has no description).
bool chat_neighbour_is_group_chat(const std::string& tab);
// The character of a single chat, or the list of a group chat's characters.
Value chat_neighbour_chat_characters(const std::string& tab);
// A character's shown name and the description shown above a single chat's feed.
std::string chat_neighbour_character_name(const std::string& character);
std::string chat_neighbour_chat_description(const std::string& tab);
// The height of the strips under the header, which the list band starts below.
double chat_neighbour_banner_height();
// Opens the info sheet of a character or link key (or of a group chat's list of characters).
void chat_neighbour_link_info_open(const Value& key);
// Whether a bottom sheet is open over the chat.
bool chat_neighbour_sheet_exists();

}  // namespace tolvane
