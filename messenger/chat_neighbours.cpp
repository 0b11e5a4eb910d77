#include "messenger/chat_neighbours.h"

#include "core/log.h"
#include "engine/runtime/runtime.h"
#include "messenger/characters.h"
#include "shell/sheets.h"
#include "shell/strips.h"

namespace tolvane {

// The registry answers by tab and character; the shell answers for the strips and the sheets.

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
    return ui_banner_get_height();
}

void chat_neighbour_link_info_open(const Value& key) {
    ui_link_info_create(key);
}

bool chat_neighbour_sheet_exists() {
    return engine::runtime().exists_kind<o_ui_modal_parent>();
}

}  // namespace tolvane
