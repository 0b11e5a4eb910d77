// The chats' records, rows and statuses on a small plot of the messenger's own (tests/fixtures/messenger):
// reloading, adding, opening with its date divider, saving with the older history kept, the status
// rules and the damaged saves.
#include <gtest/gtest.h>

#include "core/clock/time_controller.h"
#include "core/strings.h"
#include "engine/runtime/clock.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "narrative/story_engine_harness.h"
#include "support/chat_checks.h"

namespace tolvane::testing {
namespace {

// Most tests here follow one path: put writes a save file, start or restart loads it, frames lets
// the story settle, and the checks read both the records in memory and the rows in the file. A
// save has to be put before the start that should read it.
class ChatRoomsTest : public StoryEngineTest {
  protected:
    // The base fixture is set up first. The last argument of setenv makes it replace a value that
    // is already set, and the fixture path is joined to "/messenger" at compile time, so the macro
    // has to be a string literal.
    void SetUp() override {
        StoryEngineTest::SetUp();
        setenv("TOLVANE_DATA_DIR", TOLVANE_TEST_FIXTURES_DIR "/messenger", 1);
        language_plot_init(language_plot_locale_en);
    }
    // Reads the "plot" rows from the save, undefined when the save has none. The result is a
    // snapshot, so a test calls this again after a write instead of looking at an earlier value.
    Value rows() { return saved("plot"); }
    // Returns the names in list order, which lets a test check positions as well as presence.
    // Without a chat list the result is empty, the same as for a list with no records.
    std::vector<std::string> record_names() {
        std::vector<std::string> names;
        if (const o_menu_chat_list* chats = menu_chat_list())
            for (const chat_room& room : chats->list_of_chats)
                names.push_back(room.name);
        return names;
    }
};

TEST_F(ChatRoomsTest, ANewStoryListsTheStartChatAndWritesNoRow) {
    put("chat.kestel_save", R"({"current_player":2})");
    start();
    frames(2);
    // This has to stop the test on failure, because the next line takes the front of the list,
    // which needs at least one record.
    ASSERT_EQ(record_names(), std::vector<std::string>{"Sara_Richard"});
    const chat_room& room = menu_chat_list()->list_of_chats.front();
    // An id carries its part number in the hundredths, so 43.01 is part 1 of node 43. Ids are
    // doubles, and message_id_same compares them without relying on exact equality in the test.
    EXPECT_TRUE(message_id_same(room.track, 43.01));
    ASSERT_EQ(room.list_of_choices.size(), 1u);
    EXPECT_TRUE(message_id_same(room.list_of_choices[0], 43.01));
    // The start chat exists as a record in memory while the file still has no "plot" at all.
    EXPECT_TRUE(is_undefined(rows()));
}

// The rows and the records are ordered by different rules. A chat that is added goes to row 0 of
// the save, while in the records "Bot" keeps the first place and the added chat comes right after
// it.
TEST_F(ChatRoomsTest, AddingWritesTheRowFirstAtTheTopAndKeepsBotFirst) {
    put("chat.kestel_save",
        R"({"plot":[{"tab":"Bot","track":1,"messages":[1]},{"tab":"Sara_Richard","track":11,"messages":[10,11]}]})");
    start();
    frames(2);

    // With a row: moved to the top of the save, its stamp the last saved id.
    chat_room_add("Sara_Richard", 12);
    Value plot = rows();
    ASSERT_EQ(plot.size(), 2u);
    EXPECT_EQ(plot[0]["tab"], "Sara_Richard");
    // A negative track marks a node that is still to be delivered: adding node 12 stores -12, and
    // the saved messages stay [10,11] until it arrives.
    EXPECT_EQ(plot[0]["track"], -12);
    EXPECT_EQ(plot[0]["last_message_stamp"], 11);
    EXPECT_EQ(plot[0]["messages"], Value::parse("[10,11]"));
    EXPECT_EQ(record_names(), (std::vector<std::string>{"Bot", "Sara_Richard"}));
    EXPECT_EQ(chat_room_find_by_name("Sara_Richard")->last_message_stamp, 11);
    // This add left the third argument at its default and shows one banner. The add of
    // general_chat below passes false and shows none.
    EXPECT_EQ(new_message_banners("Sara_Richard"), 1);
    EXPECT_TRUE(dc->new_pending_chat.is_none());

    // Without a row: a new row at the top, the record after "Bot".
    chat_room_add("general_chat", 1, false);
    plot = rows();
    ASSERT_EQ(plot.size(), 3u);
    EXPECT_EQ(plot[0]["tab"], "general_chat");
    EXPECT_EQ(plot[0]["messages"], Value::array());
    // The stamp is the last saved id, and a new row with an empty "messages" has no such id, so
    // the key is left out instead of being written with a filler value.
    EXPECT_FALSE(plot[0].contains("last_message_stamp"));
    EXPECT_EQ(record_names(), (std::vector<std::string>{"Bot", "general_chat", "Sara_Richard"}));
    EXPECT_EQ(new_message_banners("general_chat"), 0);

    // A tab without a link is refused and nothing is written.
    chat_room_add("nowhere", 1);
    // Three is the count left by the two adds above, so the refused tab changed no rows.
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_TRUE(has_error_with("nowhere"));
}

TEST_F(ChatRoomsTest, AddingIntoTheOpenChatDeliversAfterTheDivider) {
    put("chat.kestel_save", R"({"plot":[{"tab":"Sara_Richard","track":11,"messages":[10,11]}]})");
    start();
    frames(2);
    open("Sara_Richard");
    chat_room_add("Sara_Richard", 12, false);
    ASSERT_NE(chat_message_list(), nullptr);
    // The stamp is the last id from before the add. The divider therefore stands after message 11,
    // and "Two dots.." from node 12 lands below it.
    EXPECT_EQ(chat_message_list()->last_message_stamp, 11);
    EXPECT_TRUE(run_until([&] { return delivered("Two dots.."); }, 2000));
}

TEST_F(ChatRoomsTest, AddingAnotherChatKeepsTheOpenChatsAnswers) {
    put("chat.kestel_save", R"({"plot":[{"tab":"Sara_Richard","track":13,"messages":[13]}]})");
    start();
    frames(2);
    open("Sara_Richard");
    // The answer is offered some frames after the chat opens, so the test waits for it. The
    // condition checks the panel pointer before it looks into it, and the ASSERT keeps the count
    // below from being compared before there is an answer to lose.
    ASSERT_TRUE(run_until([&] { return chat_answers() && !chat_answers()->list_of_answers.empty(); }, 2000));
    chat_room_add("Bot", 1);
    EXPECT_EQ(chat_answers()->list_of_answers.size(), 1u);
    EXPECT_EQ(rows()[0]["tab"], "Bot");
}

TEST_F(ChatRoomsTest, SingleFieldUpdatesWriteTheirRowOrLeaveTheFile) {
    put("chat.kestel_save", R"({"plot":[{"tab":"Vudi_Vuve","track":45,"messages":[44,45]}]})");
    start();
    EXPECT_TRUE(chat_room_set_last_message_stamp("Vudi_Vuve", 45.02));
    // The part is dropped from the stamp: 45.02 is stored as node 45.
    EXPECT_EQ(rows()[0]["last_message_stamp"], 45);
    // A NaN id and an empty tab are both refused with false, and the check after them shows that
    // the 45 written before is still there.
    EXPECT_FALSE(chat_room_set_last_message_stamp("Vudi_Vuve", std::nan("")));
    EXPECT_FALSE(chat_room_set_last_message_stamp("", 3));
    EXPECT_EQ(rows()[0]["last_message_stamp"], 45);

    // The same end id twice keeps one entry, the later one.
    chat_room_time_stamp_save("Vudi_Vuve", 44, 45.1, 46000.1);
    chat_room_time_stamp_save("Vudi_Vuve", 44.01, 45.1, 46000.2);
    // The key is the end id as text, with two decimals when it has a part, so 45.1 becomes
    // "45.10". The value holds the start id as text and the time. Both calls end at 45.1, so the
    // second replaces the first and the start is 44.01, not 44.
    EXPECT_EQ(rows()[0]["time_stamp"], Value::parse(R"({"45.10":["44.01",46000.2]})"));
    const auto loaded = chat_room_time_stamp_load("Vudi_Vuve");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->at("45.10").first, "44.01");

    // A tab without a row, or a save without "plot", is a logged error and the file stays as it was.
    const std::string before = json_load_from_file("chat.kestel_save");
    // "Bot" has no row in this save. The file is compared as raw text after each group of calls,
    // so even a rewrite with equal content but another layout would fail.
    chat_room_time_stamp_save("Bot", 1, 2, 46000.3);
    EXPECT_FALSE(chat_room_set_last_message_stamp("Bot", 2));
    EXPECT_EQ(json_load_from_file("chat.kestel_save"), before);
    EXPECT_TRUE(has_error_with("plot map does not exist!"));
    chat_room_set_track("Bot", 2);
    EXPECT_EQ(json_load_from_file("chat.kestel_save"), before);
    EXPECT_TRUE(has_error_with("no plot row for Bot"));
    // Without "plot" there is no place for a time stamp. The save function logs an error and adds
    // no "plot" of its own, and the load function answers with an empty optional.
    put("chat.kestel_save", R"({"current_player":2})");
    chat_room_time_stamp_save("Vudi_Vuve", 1, 2, 46000.3);
    EXPECT_EQ(json_load_from_file("chat.kestel_save"), R"({"current_player":2})");
    EXPECT_TRUE(has_error_with("call chat_save before this function!"));
    EXPECT_EQ(chat_room_time_stamp_load("Vudi_Vuve"), std::nullopt);
}

TEST_F(ChatRoomsTest, PendingChatsAreRefusedWithoutALinkAndHurriedForTheOtherOwner) {
    put("chat.kestel_save", R"({"current_player":1})");
    start();
    chat_set_pending_chat("Bot", 1, 0.02);
    // The save's owner is 1, and the requested delay of 0.02 is not kept: the pending chat waits
    // 1.5 instead.
    EXPECT_DOUBLE_EQ(dc->new_pending_chat_delay, 1.5);
    EXPECT_EQ(dc->new_pending_chat.tab, "Bot");
    chat_set_pending_chat("nowhere", 1);
    // A refused tab does not clear the slot, so the chat accepted before it is still pending.
    EXPECT_EQ(dc->new_pending_chat.tab, "Bot");
    EXPECT_TRUE(has_error_with("nowhere"));
}

TEST_F(ChatRoomsTest, OpeningAfterMoreThanADaySavesTheDateDivider) {
    for (const double hours : {25.0, 23.0}) {
        // Times are counted in days, so the hours are divided by 24: 25 hours is about 1.04 days,
        // just over the limit, and 23 hours is about 0.96, just under it.
        const double last = start_time - hours / 24;
        put("chat.kestel_save", R"({"plot":[{"tab":"Sara_Richard","track":11,"last_message_time":)" +
                                    number_to_text(last) + R"(,"messages":[10,11]}]})");
        restart();
        frames(2);
        open("Sara_Richard");
        // The fallback gives null for a row without "time_stamp", which is what the 23-hour round
        // expects.
        const Value stamps = rows()[0].value("time_stamp", Value());
        if (hours > 24) {
            // The entry's key is the last saved id, 11, and its value holds the id before it, 10,
            // with the time of the last message. The same number_to_text call wrote that time into
            // the save, so both sides have the same digits.
            EXPECT_EQ(stamps, Value::parse(R"({"11":["10",)" + number_to_text(last) + "]}")) << hours;
        } else {
            EXPECT_TRUE(stamps.is_null()) << hours;
        }
        // The chat is left before the next round puts its own save and restarts.
        go_to_chat_list();
    }
}

TEST_F(ChatRoomsTest, SavingKeepsTheHistoryOlderThanTheRebuiltWindow) {
    std::string ids;
    // Ids 500 to 567 make 68 entries, and the 10 and 11 appended below bring the saved history to
    // 70.
    for (int i = 0; i < 68; ++i)
        ids += std::to_string(500 + i) + ",";
    put("chat.kestel_save", R"({"plot":[{"tab":"Sara_Richard","track":11,"messages":[)" + ids + "10,11]}]}");
    start();
    frames(2);
    open("Sara_Richard");
    chat_save();
    // The rebuilt window of 64 covers 506 to 567 and then 10 and 11, but only 10 and 11 become
    // messages in the feed. Saving writes the six ids before the window, 500 to 505, and then the
    // feed, which gives eight.
    const Value saved_ids = rows()[0]["messages"];
    // 70 saved, 64 rebuilt: the first six stay ahead of the feed's two.
    ASSERT_EQ(saved_ids.size(), 8u);
    EXPECT_EQ(saved_ids[0], 500);
    EXPECT_EQ(saved_ids[5], 505);
    EXPECT_EQ(saved_ids[6], 10);
    EXPECT_EQ(saved_ids[7], 11);
}

TEST_F(ChatRoomsTest, OpeningResumesTheStoryFromTheTrack) {
    struct Case {
        const char* name;
        // The sign tells whether the node was delivered: a positive track is where the story
        // stands, a negative one is still to be typed. The hundredths are the part, so -13.02
        // means that part 2 of node 13 is still to come.
        double track;
        std::string saved;
        std::vector<std::string> history;
        std::string typed_first;  // "" when the answer is offered again instead
    };
    // With track 13.01 part 1, "Hello", is already in the history, so typing goes on with part 2.
    // With -13.02 part 2 itself is pending, so the same text is typed although the history is node
    // 12. A whole 13 in "messages" unfolds into its three bubbles, and since the player's node
    // follows, no bubble is typed.
    const std::vector<Case> cases = {
        {"a pending whole node is delivered", -11, "[10]", {"photo_dog"}, "One dot"},
        {"parts after the first of three", 13.01, "[13.01]", {"Hello"}, "Are you there?"},
        {"pending parts from the second", -13.02, "[12]", {"Two dots.."}, "Are you there?"},
        {"a whole node before the player's", 13, "[13]", {"Hello", "Are you there?", "Answer me"}, ""},
        {"a list-complete blocker hands its next node", 40, "[15]", {"Done"}, "After the list"},
    };
    for (const Case& c : cases) {
        put("chat.kestel_save", R"({"plot":[{"tab":"Sara_Richard","track":)" + number_to_text(c.track) +
                                    R"(,"messages":)" + c.saved + "}]}");
        restart();
        frames(2);
        open("Sara_Richard");
        std::vector<std::string> history;
        for (const o_chat_message* message : nrs_messages())
            history.push_back(message->text);
        EXPECT_EQ(history, c.history) << c.name;
        // Here the story waits for the player, so the feed must not grow and exactly one answer
        // must be on offer.
        if (c.typed_first.empty()) {
            frames(5);
            EXPECT_EQ(feed_size(), c.history.size()) << c.name;
            EXPECT_EQ(chat_answers()->list_of_answers.size(), 1u) << c.name;
        } else {
            // The typed message is read at the index just past the history, and that index exists
            // only once the feed has grown, so a timeout has to end the test.
            ASSERT_TRUE(run_until([&] { return feed_size() > c.history.size(); }, 2000)) << c.name;
            EXPECT_EQ(nrs_messages()[c.history.size()]->text, c.typed_first) << c.name;
        }
        go_to_chat_list();
    }

    // A track on a node the plot does not have resumes nothing and says so.
    put("chat.kestel_save", R"({"plot":[{"tab":"Sara_Richard","track":987,"messages":[10]}]})");
    restart();
    frames(2);
    open("Sara_Richard");
    frames(30);
    EXPECT_TRUE(has_error_with("no node 987 in Sara_Richard"));
    EXPECT_FALSE(chat_message_list()->is_typing);
}

TEST_F(ChatRoomsTest, TheHistorysLastAnswerShowsAsReadWithItsSavedTime) {
    put("chat.kestel_save",
        R"({"plot":[{"tab":"Sara_Richard","track":14,"messages":[13,14],"chat_messages_time":{"14":45724.5}}]})");
    start();
    frames(2);
    open("Sara_Richard");
    const o_chat_message* last = nrs_last_message();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text, "Yes");
    // Status 3 is the read state. The test gives the save no status, only a send time for id 14,
    // so the state is set while the history is rebuilt.
    EXPECT_EQ(last->status, 3);
    EXPECT_DOUBLE_EQ(last->status_room, 33);
    // The fraction of the saved number is the time of day: 45724.5 is half a day past midnight,
    // shown as 12:00.
    EXPECT_EQ(last->time, "12:00");
    EXPECT_EQ(last->status_string, _nrs_message_get_status_string(3));
    // The bot's messages before it carry no status.
    EXPECT_EQ(nrs_messages().front()->status, 0);
}

TEST_F(ChatRoomsTest, StatusesFollowTheRules) {
    put("chat.kestel_save", R"({"current_player":2})");
    start();
    frames(2);
    const std::string photo = language_interface_get_string("%chat_new_message_notification_photo%");
    const std::string pending = language_interface_get_string("%chat_new_message_notification_active%");
    struct Case {
        const char* name;
        const char* tab;
        // A negative track stands for a pending node here too, and its row shows the notification
        // text instead of the message.
        double track;
        std::vector<double> saved;
        bool online;
        std::string text;
    };
    // A single closing dot is dropped from the row's text, while two dots are kept. The walk to
    // the next node goes through pass nodes, so a stars blocker behind two of them still makes the
    // chat offline. A missing node leaves the chat online with the error text.
    const std::vector<Case> cases = {
        {"stars blocker next", "Sara_Richard", 30, {30}, false, "Right before the stars"},
        {"two pass nodes before the stars", "Sara_Richard", 1, {1}, false, "Hi"},
        {"a photo", "Sara_Richard", 10, {10}, true, photo},
        {"one dot removed", "Sara_Richard", 11, {11}, true, "One dot"},
        {"two dots kept", "Sara_Richard", 12, {12}, true, "Two dots.."},
        {"pending", "Sara_Richard", -13.01, {12}, true, pending},
        {"parts still to show", "Sara_Richard", 13.02, {13.02}, true, "Are you there?"},
        {"no next node", "Sara_Richard", 15, {15}, false, "Done"},
        {"a missing node", "Sara_Richard", 99, {}, true, "~$#ERROR#$~"},
        {"a loop of pass nodes", "Sara_Richard", 19, {19}, true, "Before the loop"},
        {"group members", "general_chat", 1, {1}, true, language_interface_get_string("%derek%, %bill%")},
    };
    for (const Case& c : cases) {
        chat_room* room = chat_room_new(c.tab, c.saved, c.track, start_time, noone);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->is_online, c.online) << c.name;
        EXPECT_EQ(room->is_one_new_message, c.online) << c.name;
        // The row's room holds 35 characters of the measure without a window.
        EXPECT_EQ(room->text, string_clipper(c.text, 35)) << c.name;
    }
    // The loop case above has to come back with a record and leave an error in the log. A walk
    // through pass nodes that did not notice the loop would not return.
    EXPECT_TRUE(has_error_with("loop"));

    // A real-time wait over 10 s makes every chat offline; one of 10 s leaves them be.
    for (const auto& [seconds, online] : {std::pair{30.0, false}, std::pair{10.0, true}}) {
        // The second value is the same in both rounds, so the length of the wait alone decides: 30
        // is over the limit, and 10 is not, because the limit itself still counts as short.
        dc->message_timer = {seconds, time_correct_get() + 1};
        EXPECT_EQ(chat_room_new("Sara_Richard", {11}, 11, start_time, noone)->is_online, online) << seconds;
    }
}

TEST_F(ChatRoomsTest, DamagedSavesAreReadAsDefaultsAndKeptAsTheyWere) {
    struct Case {
        const char* name;
        std::string save;
        std::string error;
    };
    // Most saves break one field and keep the tab "Bot" readable, so the checks below can ask for
    // the same record in each round. In the first save the broken part is a whole row, and "Bot"
    // comes from the row after it.
    const std::vector<Case> cases = {
        {"a row that is not an object", R"({"plot":[5,{"tab":"Bot","track":1,"messages":[1]}]})",
         "is not an object"},
        {"a message that is not a positive number",
         R"({"plot":[{"tab":"Bot","track":1,"messages":[1,"x",-2]}]})", "\"messages\" entry"},
        {"a track that is not a number", R"({"plot":[{"tab":"Bot","track":"a","messages":[1]}]})", "track"},
        {"a time stamp that is not [text, number]",
         R"({"plot":[{"tab":"Bot","track":1,"messages":[1],"time_stamp":{"1":[1,"x"]}}]})", "\"time_stamp\""},
        {"a send time that is not a number",
         R"({"plot":[{"tab":"Bot","track":1,"messages":[1],"chat_messages_time":{"1":"noon"}}]})",
         "\"chat_messages_time\""},
        {"an owner other than 1 or 2",
         R"({"current_player":7,"plot":[{"tab":"Bot","track":1,"messages":[1]}]})", "\"current_player\""},
        {"a pending chat that is not [text, number]",
         R"({"pending_chat":"Bot","plot":[{"tab":"Bot","track":1,"messages":[1]}]})", "\"pending_chat\""},
    };
    for (const Case& c : cases) {
        put("chat.kestel_save", c.save);
        // Assigning alone would build the new collector while the old one still exists, so the old
        // one is ended first. A fresh collector also keeps an error from an earlier case from
        // satisfying this one.
        errors.reset();
        errors = std::make_unique<ErrorLines>();
        restart();
        frames(2);
        EXPECT_TRUE(has_error_with(c.error)) << c.name;
        // Owner 7 is read as 2, which is also the owner when the save names none.
        EXPECT_EQ(dc->current_player, 2) << c.name;
        EXPECT_TRUE(dc->new_pending_chat.is_none()) << c.name;
        ASSERT_NE(chat_room_find_by_name("Bot"), nullptr) << c.name;
        EXPECT_EQ(chat_room_find_by_name("Bot")->list_of_choices, std::vector<double>{1}) << c.name;
        // A later write keeps what could not be read.
        chat_room_set_track("Bot", 2);
        // The untouched text of the case is the reference, and the file is read again after the
        // write.
        const Value before = Value::parse(c.save);
        const Value after = json_decode_to_database("chat.kestel_save");
        // Top-level keys are compared with what the save held, not with the defaults in memory:
        // "current_player" must still be 7 in the file although the game runs as owner 2. "plot"
        // is left out because the track has just been changed there.
        for (const auto& [key, value] : before.items()) {
            if (key != "plot") {
                EXPECT_EQ(after[key], value) << c.name << " " << key;
            }
        }
        // The unreadable row stays at index 0, so a write must find the row of "Bot" by its tab
        // and may not drop or shift the rows around it.
        if (before["plot"][0].is_number()) {
            EXPECT_EQ(after["plot"][0], 5) << c.name;
        }
        go_to_chat_list();
    }
}

}  // namespace
}  // namespace tolvane::testing
