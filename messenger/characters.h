// The character registry and the chat links: who each story key is (name, portrait, description) and
// which character, or which members, a chat tab talks with on which owner's phone. Both tables are
// built once by the dialogue controller's creation and live for the run; only the anonymous contact's
// name changes, by its rename.
//
// Lookups answer every key: "Player" (the owner's own lines) gets noone, "" or false as the table of
// each function says; a key outside the registry gets "~$#ERROR#$~" and the placeholder portrait; a
// tab outside the link table has no owner (noone) and no characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values.h"

namespace tolvane {

// A registry row. `description` holds one key, or for a character shown on both phones the key for
// owner 2 then the key for owner 1. `is_listening` is set on the group chat's own row only.
struct character_info {
    std::string name;
    std::string avatar;  // the portrait's sprite name
    bool is_relations_enabled = false;
    std::vector<std::string> description;
    std::optional<bool> is_listening;
};

// A link row: the one character of a chat, or the members of a group chat, and the owner.
struct chat_room_link {
    std::vector<std::string> characters;
    bool is_group = false;
    int owner = 2;
};

struct character_row {
    std::string key;
    character_info info;
};
struct chat_room_link_row {
    std::string tab;
    chat_room_link link;
};

// The registry (30 rows) and the link table (25 rows), in the order they are built.
inline std::vector<character_row> db_characters;
inline std::vector<chat_room_link_row> db_chatroom_characters;

inline constexpr std::string_view character_error_text = "~$#ERROR#$~";
inline constexpr std::string_view avatar_placeholder_sprite = "s_avatar_placeholder";
inline constexpr std::string_view avatar_anonymous_sprite = "s_avatar_anonymous";

// Builds the registry; "uknown" is named "%unknown_2%" when the save says the rename has happened.
void characters_info_init();
// Builds the link table.
void chat_room_characters_link_init();

// The portrait sprite name of a character key: "s_avatar_" and the key lowercased with every other
// character than a-z and 0-9 made "_".
std::string characters_avatar_sprite_name(std::string_view key);

// Lookups by character key.
// Nothing for "Player", else the interface text of the name key.
std::optional<std::string> characters_get_name(const std::string& key);
// The portrait's sprite; noone for "Player"; the placeholder portrait for an unknown key. Without a
// drawing layer, or when the sprite is not shipped, engine::no_asset, which draws nothing.
int characters_get_avatar(const std::string& key);
// The sprite name characters_get_avatar resolves ("" for "Player").
std::string characters_get_avatar_name(const std::string& key);
std::string characters_get_description(const std::string& key);
// Nothing for "Player", the relations flag otherwise (false for an unknown key).
std::optional<bool> characters_is_relations_enabled(const std::string& key);
// Renames a registry character for the rest of the run (not saved); false for "Player" and for an
// unknown key, which change nothing.
bool characters_set_name(const std::string& key, const std::string& text);

// Lookups by tab name.
int chat_room_get_player(const std::string& tab);
// The link of the tab, or nullptr.
const chat_room_link* chat_room_get_characters(const std::string& tab);
bool chat_room_is_group_chat(const std::string& tab);
std::string chat_room_get_name(const std::string& tab);
int chat_room_get_avatar(const std::string& tab);
std::string chat_room_get_avatar_name(const std::string& tab);
// The members' name keys joined by ", "; of a single chat its character's name key (with a logged
// error), "" for a tab without a link.
std::string chat_room_get_characters_string(const std::string& tab);
bool chat_room_get_is_listening(const std::string& tab);
// The character key of a single chat, or the list of a group chat's character keys; undefined for a tab
// without characters. What the chat's info sheet opens on.
Value chat_room_get_characters_value(const std::string& tab);
// The description shown above a single chat's feed: its character's; "" for a group chat or a tab
// without characters.
std::string chat_room_get_description(const std::string& tab);

}  // namespace tolvane
