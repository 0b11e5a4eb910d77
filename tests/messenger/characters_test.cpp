// The character registry and the chat links against their tables, and the id texts the saves use.
#include "messenger/characters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/file_store.h"
#include "core/save_files.h"
#include "core/strings.h"
#include "engine/gfx/graphics.h"
#include "localisation/language_interface.h"
#include "messenger/chat_saves.h"
#include "messenger/chats_tab.h"
#include "narrative/plot_graph.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// Each test gets a newly built registry and link table on top of the base's save directory, so a
// name changed in one test does not reach the next.
class CharactersTest : public SaveDirTest {
  protected:
    void SetUp() override {
        // Has to come before the registry is built: characters_info_init reads the save, where a
        // key decides the anonymous contact's name.
        SaveDirTest::SetUp();
        characters_info_init();
        chat_room_characters_link_init();
    }
};

TEST_F(CharactersTest, TablesHoldThePartsRows) {
    // The counts are exact, so a row added to or removed from either table fails here until the
    // number is changed with it.
    EXPECT_EQ(db_characters.size(), 30u);
    ASSERT_EQ(db_chatroom_characters.size(), 25u);
    int owner_one = 0;
    for (const chat_room_link_row& row : db_chatroom_characters)
        owner_one += row.link.owner == 1;
    // Six matches the six tabs named in the next loop; the five tabs checked for owner 2 are only
    // a sample of the other 19 rows.
    EXPECT_EQ(owner_one, 6);
    // The rows the first block had on the wrong phone.
    for (const char* tab : {"Hanna", "killer_jeremy", "test", "Jeremy - cons", "Bill_Jeremy", "Jerem_exwife"})
        EXPECT_EQ(chat_room_get_player(tab), 1) << tab;
    for (const char* tab : {"oliver", "LEITEN Green", "Vudi_Vuve", "general_chat", "Bot"})
        EXPECT_EQ(chat_room_get_player(tab), 2) << tab;
}

// "Player" is a valid key with nothing to show, so it answers with empty values (nullopt, noone,
// ""), while an unregistered key answers with the error text or the placeholder sprite.
TEST_F(CharactersTest, LookupsByKeyAnswerPlayerKnownAndUnknown) {
    const std::string error(character_error_text);
    EXPECT_EQ(characters_get_name("Player"), std::nullopt);
    // The expected text goes through the same language lookup, so the check does not depend on the
    // wording of a translation.
    EXPECT_EQ(characters_get_name("Richard"), language_interface_get_string("%richard%"));
    EXPECT_EQ(characters_get_name("nobody"), error);
    EXPECT_EQ(characters_get_avatar("Player"), noone);
    EXPECT_EQ(characters_get_avatar_name("Richard"), "s_avatar_richard");
    EXPECT_EQ(characters_get_avatar_name("Missis Jenkins"), "s_avatar_missis_jenkins");
    EXPECT_EQ(characters_get_avatar_name("Lieutenant Green"), "s_avatar_lieutenant_green");
    // Characters without a portrait share the anonymous sprite; the placeholder is kept for keys
    // the registry does not hold, so the two cases stay distinct.
    for (const char* faceless :
         {"id3120010", "id405084", "id243574", "id104320", "fbi_agent", "Treater", "uknown", "Jeremy"})
        EXPECT_EQ(characters_get_avatar_name(faceless), "s_avatar_anonymous") << faceless;
    EXPECT_EQ(characters_get_avatar_name("nobody"), "s_avatar_placeholder");
    // Without a drawing layer no sprite is found, and nothing is drawn for it.
    EXPECT_EQ(characters_get_avatar("Richard"), engine::no_asset);
    EXPECT_EQ(characters_get_description("Player"), "");
    EXPECT_EQ(characters_get_description("nobody"), error);
    // Relations have three answers: nullopt for the player, then true or false. An unregistered
    // key gives false, the same as a registered character with relations off.
    EXPECT_EQ(characters_is_relations_enabled("Player"), std::nullopt);
    EXPECT_EQ(characters_is_relations_enabled("Richard"), true);
    EXPECT_EQ(characters_is_relations_enabled("Bot"), false);
    EXPECT_EQ(characters_is_relations_enabled("nobody"), false);
    EXPECT_FALSE(characters_set_name("Player", "x"));
    EXPECT_FALSE(characters_set_name("nobody", "x"));
}

TEST_F(CharactersTest, LookupsByTabAnswerSingleGroupAndUnlinked) {
    const std::string error(character_error_text);
    EXPECT_EQ(chat_room_get_name("Sara_Richard"), language_interface_get_string("%richard%"));
    EXPECT_EQ(chat_room_get_name("general_chat"), language_interface_get_string("%general_chat%"));
    EXPECT_EQ(chat_room_get_avatar_name("general_chat"), "s_avatar_general_chat");
    EXPECT_TRUE(chat_room_is_group_chat("general_chat"));
    EXPECT_FALSE(chat_room_is_group_chat("Sara_Richard"));
    // The keys come back untranslated, joined by a comma and a space; the caller still has to look
    // each one up.
    EXPECT_EQ(chat_room_get_characters_string("general_chat"), "%derek%, %bill%");
    EXPECT_FALSE(chat_room_get_is_listening("general_chat"));
    EXPECT_FALSE(chat_room_get_is_listening("Sara_Richard"));
    // A single chat gives its character's name key instead of stopping.
    EXPECT_EQ(chat_room_get_characters_string("Sara_Richard"), "%richard%");
    // The developer's chat names a key outside the registry.
    EXPECT_EQ(chat_room_get_name("test"), error);
    EXPECT_EQ(chat_room_get_avatar_name("test"), "s_avatar_placeholder");
    // A tab with no link gives the same name and avatar answers as "test", whose link exists. The
    // owner tells them apart: 1 for "test", noone here.
    EXPECT_EQ(chat_room_get_player("nowhere"), noone);
    // The result is a pointer and null for an unlinked tab, so callers must check it before use.
    EXPECT_EQ(chat_room_get_characters("nowhere"), nullptr);
    EXPECT_EQ(chat_room_get_name("nowhere"), error);
    EXPECT_EQ(chat_room_get_avatar_name("nowhere"), "s_avatar_placeholder");
    EXPECT_FALSE(chat_room_is_group_chat("nowhere"));
}

TEST_F(CharactersTest, BillsDescriptionFollowsTheOwner) {
    // Without a dialogue controller owner 2 is current.
    EXPECT_EQ(characters_get_description("Bill"), language_interface_get_string("%bill_description_sarah%"));
}

TEST_F(CharactersTest, TheAnonymousContactTakesItsSecondNameFromTheSave) {
    EXPECT_EQ(chat_room_get_name("Jeremy - cons"), language_interface_get_string("%unknown_1%"));
    save_key_set(save_key_is_unknown_changed_name, true);
    // Built again so that the key just saved is taken into account. The links need no second init:
    // the tab finds the rebuilt entry.
    characters_info_init();
    EXPECT_EQ(chat_room_get_name("Jeremy - cons"), language_interface_get_string("%unknown_2%"));
    EXPECT_TRUE(characters_set_name("uknown", "Renamed"));
    EXPECT_EQ(characters_get_name("uknown"), "Renamed");
}

// Checks one direction only: each tab in the plot file needs a link, but a link whose tab is not
// in the plot passes.
TEST_F(CharactersTest, EveryTabOfTheStoryHasALink) {
    const std::filesystem::path project =
        std::filesystem::path(TOLVANE_TEST_FIXTURES_DIR) / "../../data/plot/kestel.quelt";
    std::ifstream in(project);
    ASSERT_TRUE(in) << project;
    const Value tabs = Value::parse(in)["tabs"];
    ASSERT_TRUE(tabs.is_array());
    std::set<std::string> linked;
    for (const chat_room_link_row& row : db_chatroom_characters)
        linked.insert(row.tab);
    for (const Value& tab : tabs) {
        const std::string name = tab["name"].get<std::string>();
        EXPECT_TRUE(linked.count(name)) << name;
    }
}

TEST(MessageIdText, WholeIdsHaveNoDecimalsOthersExactlyTwo) {
    struct Case {
        double id;
        const char* text;
    };
    // The fraction is written in hundredths, so 45.1 becomes "45.10" and cannot be confused with
    // 45.01.
    for (const Case& c : {Case{45, "45"}, Case{45.1, "45.10"}, Case{45.03, "45.03"}, Case{43.01, "43.01"},
                          Case{-43.01, "-43.01"}, Case{1749.02, "1749.02"}, Case{0, "0"}}) {
        EXPECT_EQ(message_id_text(c.id), c.text) << c.id;
        const std::optional<double> back = message_id_from_text(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_TRUE(message_id_same(*back, c.id)) << c.text;
    }
    EXPECT_EQ(message_id_from_text(""), std::nullopt);
    EXPECT_EQ(message_id_from_text("12a"), std::nullopt);
    // Standard number parsing accepts "nan", so it has to be refused explicitly, as does a number
    // with trailing text like "12a".
    EXPECT_EQ(message_id_from_text("nan"), std::nullopt);
}

// A feed entry is an id and a part number, 0 for a whole message. A run of one id is saved once:
// as id plus part/100 while parts remain, or as the plain id when the last part is reached. With
// three parts, stopping at part 2 gives 43.02 and reaching part 3 gives 43. The part number
// counts, not the number of entries, so part 1 shown twice is still 43.01.
TEST(ChatSaveCollapse, ConsecutivePartsBecomeOneIdByTheirPartNumbers) {
    struct Case {
        const char* name;
        std::vector<chat_feed_id> feed;
        // Empty when the node is not in the plot; the ids are then saved whole, as in the last
        // case.
        std::optional<int> last_parts;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"two of three parts", {{43, 1}, {43, 2}}, 3, {43.02}},
        {"all three parts", {{43, 1}, {43, 2}, {43, 3}}, 3, {43}},
        {"whole, parts, whole", {{10, 0}, {11, 1}, {11, 2}, {11, 3}, {12, 0}}, 1, {10, 11, 12}},
        {"empty feed", {}, 1, {}},
        {"a translation with more parts", {{43, 1}, {43, 2}, {43, 3}}, 2, {43}},
        {"a part shown twice in a row", {{43, 1}, {43, 1}}, 3, {43.01}},
        {"a node missing from the plot", {{7, 1}, {8, 2}}, std::nullopt, {7, 8}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = chat_save_collapse(c.feed, c.last_parts);
        // Stops the test on a size mismatch, since the loop below indexes the expected list by the
        // result's size.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(message_id_same(got[i], c.expected[i])) << c.name << " at " << i << ": " << got[i];
    }
}

// The length includes the three dots: at 8, "Hello there" keeps five letters. Characters are
// counted, not bytes; in UTF-8 a cut after three bytes would split the "ö" of "Größenwahn". Below
// 3 the dots still come back whole, so the result can be longer than the length asked for.
TEST(ChatStringClip, CutsByCharactersAndNeverBelowTheDots) {
    struct Case {
        std::string text;
        int length;
        std::string expected;
    };
    for (const Case& c : {Case{"Hello there", 20, "Hello there"}, Case{"Hello there", 8, "Hello..."},
                          Case{"Привет, как дела", 7, "Прив..."}, Case{"Größenwahn", 6, "Grö..."},
                          Case{"Hello there", 3, "..."}, Case{"Hello there", -5, "..."}})
        EXPECT_EQ(string_clipper(c.text, c.length), c.expected) << c.text << " " << c.length;
}

}  // namespace
}  // namespace tolvane
