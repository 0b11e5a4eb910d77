#include "messenger/chat_neighbours.h"

#include "core/log.h"

namespace tolvane {

// Until the character registry answers by tab, a chat is a single chat named by its tab, whose
// character is the tab's own name; the sheets and strips of the shell answer with nothing shown.

std::string chat_neighbour_chat_name(const std::string& tab) {
    return tab;
}

bool chat_neighbour_is_group_chat(const std::string&) {
    return false;
}

Value chat_neighbour_chat_characters(const std::string& tab) {
    return Value(tab);
}

std::string chat_neighbour_character_name(const std::string& character) {
    return character;
}

std::string chat_neighbour_chat_description(const std::string&) {
    return "";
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
