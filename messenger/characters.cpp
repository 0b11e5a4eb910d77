/*
 * Answers questions about the story's characters and chats from two tables, db_characters and
 * db_chatroom_characters, which the two init functions fill and which must be filled before any
 * lookup. A chat question goes from the tab to its link row, and for a name or portrait on to a
 * character row. Names and descriptions are stored as language keys and mostly translated when
 * read, so the tables need no refill for a new language. An unknown key gives an error text, a
 * placeholder portrait or an empty result, and the player's own key is answered separately.
 */
#include "messenger/characters.h"

#include <unordered_map>

#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "core/story_names.h"
#include "core/values.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/graphics_cache.h"
#include "localisation/language_interface.h"
#include "messenger/chat_saves.h"

namespace tolvane {

namespace {

// Matching is exact and case-sensitive, and the first row wins, so a repeated key would hide the
// later row. The pointer leads into the table and must not be kept across a refill.
const character_info* character_find(std::string_view key) {
    for (const character_row& row : db_characters)
        if (row.key == key)
            return &row.info;
    return nullptr;
}

character_info* character_find_mutable(std::string_view key) {
    for (character_row& row : db_characters)
        if (row.key == key)
            return &row.info;
    return nullptr;
}

character_row own(std::string key, std::string name, bool relations, std::vector<std::string> description) {
    // Derived before the key is moved into the row, because a moved-from string can no longer be
    // relied on.
    std::string avatar = characters_avatar_sprite_name(key);
    return {std::move(key), {std::move(name), std::move(avatar), relations, std::move(description), {}}};
}

// Unlike own, this gives the shared anonymous portrait instead of one derived from the key, and
// relations are always off.
character_row anonymous(std::string key, std::string name, std::string description) {
    return {std::move(key),
            {std::move(name), std::string(avatar_anonymous_sprite), false, {std::move(description)}, {}}};
}

// Sprite handles by name, taken once for each drawing layer: a portrait that is not shipped is looked
// up (and reported) once, not every frame it is painted.
int sprite_by_name(const std::string& name) {
    // Without a graphics layer nothing is cached, so a later call can still find the sprite.
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return engine::no_asset;
    static engine::GraphicsCache<std::unordered_map<std::string, int>> caches;
    std::unordered_map<std::string, int>& cache = caches.of(*gfx);
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    const int sprite = gfx->sprite_find(name);
    cache.emplace(name, sprite);
    return sprite;
}

}  // namespace

// Lowercases ASCII letters, keeps digits and turns every other byte into an underscore:
// "Lieutenant Green" becomes "s_avatar_lieutenant_green". Keys that differ only in case or
// punctuation therefore share a sprite name.
std::string characters_avatar_sprite_name(std::string_view key) {
    std::string name = "s_avatar_";
    for (char c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        name += (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
    }
    return name;
}

void characters_info_init() {
    // The whole table is rebuilt below, dropping names set through characters_set_name. The
    // unknown contact's new name comes back only through this saved flag, so the save must be
    // readable by now.
    const bool renamed = save_read(save_key_is_unknown_changed_name, false);
    // The order of Bill's two descriptions matters: characters_get_description picks the second
    // for player 1 and the first otherwise.
    db_characters = {
        own("Derek", "%derek%", false, {"%derek_description%"}),
        own("Missis Jenkins", "%missis_jenkins%", false, {"%missis_jenkins_description%"}),
        own("Elizabeth", "%elizabeth%", true, {"%elizabeth_description%"}),
        own("missis_Fisher", "%missis_fisher%", false, {"%missis_fisher_description%"}),
        own("may_mother", "%missis_may%", false, {"%missis_may_description%"}),
        own("Lieutenant Green", "%green%", true, {"%green_description%"}),
        own("Richard", "%richard%", true, {"%richard_description%"}),
        own("Prosecutor", "%prosecutor%", true, {"%prosecutor_description%"}),
        own("Captain Clark", "%captain_clark%", true, {"%captain_clark_description%"}),
        own("Lora", "%lora%", true, {"%lora_description%"}),
        own("Mother", "%mother%", true, {"%mother_description%"}),
        own("Father", "%father%", true, {"%father_description%"}),
        own("Hanna", "%hanna%", true, {"%hanna_description%"}),
        own("Bot", "%bot%", false, {"%bot_description%"}),
        own("Emily", "%emily%", true, {"%emily_description%"}),
        own("Bill", "%bill%", true, {"%bill_description_sarah%", "%bill_description_jeremy%"}),
        own("hanna_mother", "%missis_alen%", false, {"%missis_alen_description%"}),
        anonymous("id3120010", "%id3120010%", "%id3120010_description%"),
        anonymous("id405084", "%id405084%", "%id405084_description%"),
        anonymous("id243574", "%id243574%", "%id243574_description%"),
        anonymous("id104320", "%id104320%", "%id104320_description%"),
        anonymous("fbi_agent", "%fbi_agent%", "%fbi_agent_description%"),
        anonymous("Treater", "%treater%", "%treater_description%"),
        own("oliver", "%oliver%", false, {"%oliver_description%"}),
        anonymous(story_unknown_contact, renamed ? "%unknown_2%" : "%unknown_1%", "%unknown_description%"),
        own("general_chat", "%general_chat%", false, {"%general_description%"}),
        own("Michel", "%michel%", false, {"%michel_description%"}),
        own("Ben", "%ben%", false, {"%ben_description%"}),
        own("emily_young", "%emily%", false, {"%emily_young_description%"}),
        anonymous(story_jeremy, "%jeremy%", "%jeremy_description%"),
    };
    // The row builders leave is_listening empty; only the group chat's row gets an explicit value.
    for (character_row& row : db_characters)
        if (row.key == "general_chat")
            row.info.is_listening = false;
}

void chat_room_characters_link_init() {
    auto one = [](std::string tab, std::string character, int owner) {
        return chat_room_link_row{std::move(tab), {{std::move(character)}, false, owner}};
    };
    // Each character key must match a db_characters key exactly for the chat to have a name and
    // portrait. The group chat also needs a row keyed by its own tab, because its name and
    // portrait come from there and not from its members.
    db_chatroom_characters = {
        one(jeremy_cons_tab, story_unknown_contact, 1),
        one("Bill_Jeremy", "Bill", 1),
        one("Jerem_exwife", "Emily", 1),
        one("Hanna", "Hanna", 1),
        one("killer_jeremy", "id405084", 1),
        one("test", "TEST", 1),
        one("Sara-Captain Clark", "Captain Clark", 2),
        one("Vudi_Vuve", "Bill", 2),
        one("Sara_Richard", "Richard", 2),
        one("Bot", "Bot", 2),
        one("Father", "Father", 2),
        one("Sara-Lora", "Lora", 2),
        one("killer", "id243574", 2),
        one("Mother-Sara", "Mother", 2),
        one("LEITEN Green", "Lieutenant Green", 2),
        one("missis_fisher", "missis_Fisher", 2),
        one("Prosecut", "Prosecutor", 2),
        one("Treater_Sara", "Treater", 2),
        one("Elisabeth_Sara", "Elizabeth", 2),
        one("Mother_Hanna_Sara", "hanna_mother", 2),
        one("FBI_sara", "fbi_agent", 2),
        one("Mrs_May_Sara", "may_mother", 2),
        one("missis_Jenkins", "Missis Jenkins", 2),
        one("oliver", "oliver", 2),
        {"general_chat", {{"Derek", "Bill"}, true, 2}},
    };
}

// The player gives std::nullopt, which callers can tell apart from the error text of an unknown
// key.
std::optional<std::string> characters_get_name(const std::string& key) {
    if (key == story_player)
        return std::nullopt;
    const character_info* info = character_find(key);
    return info ? language_interface_get_string(info->name) : std::string(character_error_text);
}

std::string characters_get_avatar_name(const std::string& key) {
    if (key == story_player)
        return "";
    const character_info* info = character_find(key);
    return info ? info->avatar : std::string(avatar_placeholder_sprite);
}

int characters_get_avatar(const std::string& key) {
    if (key == story_player)
        return noone;
    // An unknown key still yields a portrait here, because the name lookup falls back to the
    // placeholder sprite.
    return sprite_by_name(characters_get_avatar_name(key));
}

std::string characters_get_description(const std::string& key) {
    if (key == story_player)
        return "";
    const character_info* info = character_find(key);
    if (!info || info->description.empty())
        return std::string(character_error_text);
    // The size check comes first, so a character with a single description uses it for either
    // player.
    const bool second = info->description.size() > 1 && chat_current_player_get() == 1;
    return language_interface_get_string(info->description[second ? 1 : 0]);
}

std::optional<bool> characters_is_relations_enabled(const std::string& key) {
    if (key == story_player)
        return std::nullopt;
    const character_info* info = character_find(key);
    // An unknown key gives false, while the player gives no value at all.
    return info && info->is_relations_enabled;
}

bool characters_set_name(const std::string& key, const std::string& text) {
    if (key == story_player)
        return false;
    character_info* info = character_find_mutable(key);
    if (!info)
        return false;
    // The text goes through the language lookup whenever the name is read. The change lives only
    // in the table; nothing is saved here.
    info->name = text;
    return true;
}

// Like a character row, the returned link points into the table and lasts only until the next
// refill.
const chat_room_link* chat_room_get_characters(const std::string& tab) {
    for (const chat_room_link_row& row : db_chatroom_characters)
        if (row.tab == tab)
            return &row.link;
    return nullptr;
}

int chat_room_get_player(const std::string& tab) {
    const chat_room_link* link = chat_room_get_characters(tab);
    return link ? link->owner : noone;
}

bool chat_room_is_group_chat(const std::string& tab) {
    const chat_room_link* link = chat_room_get_characters(tab);
    return link && link->is_group;
}

namespace {

// The registry row that speaks for a chat: its character, or for a group chat the row named by the tab.
const character_info* chat_room_character(const std::string& tab) {
    const chat_room_link* link = chat_room_get_characters(tab);
    if (!link || link->characters.empty())
        return nullptr;
    // "Bill_Jeremy" leads to the row "Bill", but "general_chat" leads to the row "general_chat"
    // and not to its first member, "Derek".
    return character_find(link->is_group ? tab : link->characters.front());
}

}  // namespace

std::string chat_room_get_name(const std::string& tab) {
    const character_info* info = chat_room_character(tab);
    return info ? language_interface_get_string(info->name) : std::string(character_error_text);
}

std::string chat_room_get_avatar_name(const std::string& tab) {
    const character_info* info = chat_room_character(tab);
    return info ? info->avatar : std::string(avatar_placeholder_sprite);
}

int chat_room_get_avatar(const std::string& tab) {
    return sprite_by_name(chat_room_get_avatar_name(tab));
}

std::string chat_room_get_characters_string(const std::string& tab) {
    const chat_room_link* link = chat_room_get_characters(tab);
    if (!link || link->characters.empty())
        return "";
    // Only logged: a one-to-one chat still goes on and returns its single member.
    if (!link->is_group)
        log_error(tab + " is not group!");
    std::string joined;
    for (const std::string& member : link->characters) {
        if (!joined.empty())
            joined += ", ";
        const character_info* info = character_find(member);
        // The stored name is joined untranslated, so the group chat gives "%derek%, %bill%" with
        // the initial names. A member without a row appears under its raw key.
        joined += info ? info->name : member;
    }
    return joined;
}

bool chat_room_get_is_listening(const std::string& tab) {
    if (!chat_room_is_group_chat(tab))
        return false;
    const character_info* info = character_find(tab);
    // An empty flag counts as not listening.
    return info && info->is_listening.value_or(false);
}

// The result's type tells the cases apart: undefined for an unknown tab, one key as text for a
// one-to-one chat, and an array of keys for a group. These are character keys, not display names.
Value chat_room_get_characters_value(const std::string& tab) {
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

// A group gives an empty text even though its own row has a description. Other chats use their
// character's description, so the text can depend on the current player.
std::string chat_room_get_description(const std::string& tab) {
    const chat_room_link* link = chat_room_get_characters(tab);
    if (!link || link->is_group || link->characters.empty())
        return "";
    return characters_get_description(link->characters.front());
}

}  // namespace tolvane
