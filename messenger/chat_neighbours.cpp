#include "messenger/chat_neighbours.h"

#include "core/log.h"
#include "messenger/characters.h"

namespace tolvane {

// The registry answers by tab and character. Of the shell, the strips add no height, no sheet counts
// as open and a link's sheet is only logged.

std::string chat_neighbour_chat_name(const std::string& tab) {
    return chat_room_get_name(tab);
}

bool chat_neighbour_is_group_chat(const std::string& tab) {
    return chat_room_is_group_chat(tab);
}

Value chat_neighbour_chat_characters(const std::string& tab) {
    const chat_room_link* link = chat_room_get_characters(tab);
    if (!link || link->characters.empty())
        return undefined;
    if (!link->is_group)
        return Value(link->characters.front());
    Value members = Value::array();
    for (const std::string& character : link->characters)
        members.push_back(character);
    return members;
}

std::string chat_neighbour_character_name(const std::string& character) {
    return characters_get_name(character).value_or("");
}

std::string chat_neighbour_chat_description(const std::string& tab) {
    const chat_room_link* link = chat_room_get_characters(tab);
    if (!link || link->is_group || link->characters.empty())
        return "";
    return characters_get_description(link->characters.front());
}

double chat_neighbour_banner_height() {
    return 0;
}

void chat_neighbour_link_info_open(const Value& key) {
    log("link info asked", key);
}

bool chat_neighbour_sheet_exists() {
    return false;
}

}  // namespace tolvane
