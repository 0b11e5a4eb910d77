// Chat message records and the text tokens of plot messages.
#include "narrative/chat_message.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/globals.h"
#include "core/numbers.h"
#include "engine/gfx/text_measure.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_globals.h"
#include "messenger/messenger.h"
#include "narrative/plot_graph.h"
#include "narrative_fixtures.h"

namespace tolvane {
namespace {

// Values are cleaned differently by kind. Photo and video keys are lowered, lose line breaks and
// get underscores for blanks; group and file values keep their case and blanks.
TEST(MessageTextTokens, ReadTheValueAfterTheFirstToken) {
    EXPECT_EQ(message_text_get_photo("Look PHOTO:Crime\nScene Two"),
              std::optional<std::string>("crimescene_two"));
    // The blank after the colon is not trimmed, so it becomes a leading underscore in the key.
    EXPECT_EQ(message_text_get_photo("PHOTO: Crime Scene"), std::optional<std::string>("_crime_scene"));
    // SUPERVIDEO: contains VIDEO:, so the plain video reader finds it as well. The reverse does
    // not hold: a plain VIDEO: gives the super video reader nothing.
    EXPECT_EQ(message_text_get_video("Watch SUPERVIDEO:The Chase"), std::optional<std::string>("the_chase"));
    EXPECT_EQ(message_text_get_super_video("Watch SUPERVIDEO:The Chase"),
              std::optional<std::string>("the_chase"));
    EXPECT_EQ(message_text_get_super_video("VIDEO: clip"), std::nullopt);
    EXPECT_EQ(message_text_get_group("x GROUP: Bill Joined"), std::optional<std::string>(" Bill Joined"));
    EXPECT_EQ(message_text_get_empty("EMPTY:2.5"), std::optional<std::string>("2.5"));
    EXPECT_EQ(message_text_get_file("FILE:Report.PDF"), std::optional<std::string>("Report.PDF"));
    EXPECT_EQ(message_text_get_photo("photo: lower case is text"), std::nullopt);
}

TEST(MessageTextTokens, RemoveOnlyASingleClosingFullStop) {
    // Blanks and line breaks after the stop go with it, but two or more stops are left as they
    // are, and so is a text that is nothing but a stop.
    const std::pair<const char*, const char*> cases[] = {
        {"Done.", "Done"},
        {"Done. \n ", "Done"},
        {"Wait..", "Wait.."},
        {"Wait...", "Wait..."},
        {".", "."},
        {"No stop", "No stop"},
        {"", ""},
        {"a.b", "a.b"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(message_text_remove_last_dot(text), expected) << text;
}

TEST(MessageTextTokens, ReplaceKnownVariablesLeftToRightAndStopAtAnUnknownOne) {
    // The value of "both" names two other variables, which shows that inserted text is searched
    // again: "@both@!" becomes "@oliver@/@$@!" and then "100888/₵!".
    variables_map = {{"oliver", "100888"}, {"$", "\u20B5"}, {"both", "@oliver@/@$@"}};
    debug_is_debug_mode = true;  // the unknown name's line is a debug line
    ::testing::internal::CaptureStdout();
    // A lone @ is ordinary text. An unknown name ends the replacing at that point, so in "@nobody@
    // and @oliver@" the known second name stays unreplaced, while known names before an unknown
    // one are already filled in.
    const std::pair<const char*, const char*> cases[] = {
        {"one @ sign", "one @ sign"},
        {"Call @oliver@ now", "Call 100888 now"},
        {"Pay 5@$@", "Pay 5\u20B5"},
        {"@both@!", "100888/\u20B5!"},
        {"@nobody@ and @oliver@", "@nobody@ and @oliver@"},
        {"@oliver@ and @nobody@ and @$@", "100888 and @nobody@ and @$@"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(message_find_and_insert_variables(std::string(text)), expected) << text;
    // The debug flag is global, so it is put back before the checks that follow and for later
    // tests.
    debug_is_debug_mode = false;
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("VARIABLE nobody IS NOT FOUND!"),
              std::string::npos);
    // A missing text gives a fixed error mark, which keeps it apart from an empty one.
    EXPECT_EQ(message_find_and_insert_variables(std::nullopt), "~$#ERROR#$~");

    // A value that names itself ends with an error instead of a hang.
    variables_map = {{"loop", "@loop@"}};
    testing::ErrorLines errors;
    EXPECT_EQ(message_find_and_insert_variables(std::string("@loop@")), "@loop@");
    EXPECT_TRUE(errors.has_with("variables keep naming each other"));
    variables_map.clear();
}

TEST(MessageTextTokens, LinkMarkupGivesCleanTextAndWords) {
    const std::string text = "See [link=bill]Bill Davis[/link] now";
    EXPECT_EQ(message_text_get_link_clean_text(text), std::optional<std::string>("See Bill Davis now"));
    // Each entry holds a word, 1 or 0 for linked or not, and the link's target. A link over two
    // words is split, and both words carry the target "bill".
    const std::vector<link_word> expected = {
        {"See", 0, std::nullopt}, {"Bill", 1, "bill"}, {"Davis", 1, "bill"}, {"now", 0, std::nullopt}};
    EXPECT_EQ(message_link_prepare_text_arr(text), expected);

    // Markup at the very start leaves an empty unlinked word ahead of the link, so the linked word
    // sits at index 1. The size is asserted first because the indexes below depend on it, and the
    // last word is read from the back as the exact count is left open.
    const std::vector<link_word> leading = message_link_prepare_text_arr("[link=anna]Anna[/link] called");
    ASSERT_GE(leading.size(), 3u);
    EXPECT_EQ(leading[0], (link_word{"", 0, std::nullopt}));
    EXPECT_EQ(leading[1], (link_word{"Anna", 1, "anna"}));
    EXPECT_EQ(leading.back(), (link_word{"called", 0, std::nullopt}));

    // An unclosed link gives no clean text, the same answer as a text with no link at all.
    EXPECT_EQ(message_text_get_link_clean_text("broken [link=bill Bill"), std::nullopt);
    EXPECT_EQ(message_text_get_link_clean_text("no links"), std::nullopt);
}

// Loads the fixture plot and opens a chat for each test. The database pointer and the variables
// are global, so TearDown clears them before the members they refer to are destroyed.
class ChatMessageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(database.load(testing::fixture_plot_dir()).ok);
        plot_database_set_current(&database);
        variables_map = {{"oliver", "100888"}};
        list->current_tab_name = "general_chat";
    }
    void TearDown() override {
        plot_database_set_current(nullptr);
        variables_map.clear();
    }
    // Runs a plot node through the same conversion the chat uses, by its id in general_chat. The
    // offset becomes the record's y. If nothing was built, the failure is noted and a blank record
    // is returned so that the test can go on.
    chat_message_record convert(double id, double alpha = 0, double offset = 60) {
        const plot_node* node = message_get_by_id("general_chat", id);
        EXPECT_NE(node, nullptr);
        std::optional<chat_message_record> record =
            message_convert_to_chat_message(chat_message_source_of(*node), alpha, offset);
        EXPECT_TRUE(record.has_value());
        return record.value_or(chat_message_record{});
    }
    // An open chat with the list's own layout; no window, so text is measured by the engine's rule.
    testing::FixtureStoryTexts story_texts;
    engine::Runtime rt;
    // The runtime owns the list, and rt must stay declared above it because this initialiser
    // already uses rt.
    o_chat_message_list* list = rt.create<o_chat_message_list>(0, 0, 0);
    const chat_message_layout l{};
    PlotDatabase database;
};

TEST_F(ChatMessageTest, KindsOfBubbleFromTheirTokens) {
    struct Case {
        double id;
        bool photo, video, group, link, file;
        std::optional<bool> super_video;
        std::string text;
    };
    // The super video field has three states: empty for anything that is not a video, false for a
    // plain video and true for a super one. Node 45 sets both the video flag and the super flag.
    const Case cases[] = {
        {1, false, false, false, false, false, std::nullopt, "Hi there"},
        {44, true, false, false, false, false, std::nullopt, "crime_scene"},
        {45, false, true, false, false, false, true, "the_chase"},
        {54, false, true, false, false, false, false, "clip_one"},
        {46, false, false, true, false, false, std::nullopt, " Bill joined the chat"},
        {49, false, false, false, true, false, std::nullopt, "See Bill Davis now"},
        {48, false, false, false, false, true, std::nullopt, "report.pdf"},
    };
    for (const Case& c : cases) {
        const chat_message_record r = convert(c.id, 0.5, 240);
        EXPECT_EQ(r.is_photo, c.photo) << c.id;
        EXPECT_EQ(r.is_video, c.video) << c.id;
        EXPECT_EQ(r.is_group, c.group) << c.id;
        EXPECT_EQ(r.is_has_link, c.link) << c.id;
        EXPECT_EQ(r.is_file, c.file) << c.id;
        EXPECT_EQ(r.is_super_video, c.super_video) << c.id;
        EXPECT_EQ(r.text, c.text) << c.id;
        EXPECT_FALSE(r.is_pause()) << c.id;
        EXPECT_EQ(r.alpha, 0.5);
        EXPECT_EQ(r.y, 240);
        EXPECT_EQ(r.delivery_status, 0);
        EXPECT_EQ(r.sprite, characters_get_avatar(r.character));
    }
    // Four words: "See", "Bill", "Davis" and "now", with the two-word link split.
    EXPECT_EQ(convert(49).link_arr.size(), 4u);
}

TEST_F(ChatMessageTest, APauseComesBeforeEveryOtherToken) {
    const chat_message_record pause = convert(47);
    // The optional is dereferenced on the next line, so an empty one has to end the test here.
    ASSERT_TRUE(pause.is_pause());
    EXPECT_DOUBLE_EQ(*pause.empty_typing_time, 150);  // 2.5 s at 60 frames
    // A pause takes no room in the chat: it has a length in frames but no height, text or picture.
    EXPECT_EQ(pause.height, 0);
    EXPECT_FALSE(pause.is_photo);
    EXPECT_TRUE(pause.text.empty());
}

TEST_F(ChatMessageTest, SizesFollowTheLayoutOfTheOpenChat) {
    // The literal widths below are counted at 10 px a character and 20 px a line, so a change to
    // either constant stops the test here instead of failing every size.
    ASSERT_EQ(engine::no_window_char_width, 10);
    ASSERT_EQ(engine::no_window_line_height, 20);
    // Text: "Hi there" is 80 px by the rule, one line of 20 px.
    const chat_message_record text = convert(1);
    EXPECT_DOUBLE_EQ(text.width, 80 + 2 * l.margin_h);
    EXPECT_DOUBLE_EQ(text.height, 20 + 2 * l.margin_v);
    EXPECT_FALSE(text.answer_width.has_value());

    const chat_message_record photo = convert(44);
    EXPECT_DOUBLE_EQ(photo.width, l.photo_width + 2 * l.photo_margin_h);
    // A photo's height comes from its fixed width and the picture's own aspect ratio; the margins
    // are added after the division and do not scale with it.
    EXPECT_DOUBLE_EQ(photo.height,
                     l.photo_width / photo_get_aspect_ratio("crime_scene", false) + 2 * l.photo_margin_v);

    const chat_message_record group = convert(46);
    // " Bill joined the chat" has 21 characters with its leading blank, so 210 px, drawn at 0.7 of
    // the size: 147 px. The margins are not scaled.
    EXPECT_DOUBLE_EQ(group.width, 210 * 0.7 + 2 * l.margin_h);
    EXPECT_DOUBLE_EQ(group.height, 20 * 0.7 + 2 * l.margin_v);

    const chat_message_record file = convert(48);
    // "report.pdf" is 10 characters, 100 px, shown at 0.8: 80 px beside the icon and three
    // margins. The height follows the icon alone, whatever the name's length.
    EXPECT_DOUBLE_EQ(file.width, l.file_icon_size + 3 * l.file_margin_h + 100 * 0.8);
    EXPECT_DOUBLE_EQ(file.height, l.file_icon_size + 2 * l.file_margin_v);
    EXPECT_EQ(file.answer_width, std::optional<double>(file.width + 4));
    EXPECT_EQ(file.file_size, std::optional<std::string>(file_get_random_size("report.pdf")));

    // A memory line: variables in, the stop and trailing blanks out, its own line separation.
    const chat_message_record memory = convert(50);
    EXPECT_EQ(memory.text, "Call 100888 now");
    // Measured after the variable is filled in: "Call 100888 now" is 15 characters, 150 px, while
    // the raw "Call @oliver@ now" would give 170.
    EXPECT_DOUBLE_EQ(memory.width, 150 + 2 * l.memory_margin_h);
    // One line in the font's own spacing (memory_text_separate -1): 20 px by the rule.
    EXPECT_EQ(l.memory_text_separate, -1);
    // Unlike the other bubbles, a memory line adds no vertical margin to its text height.
    EXPECT_DOUBLE_EQ(memory.height, 20);
}

TEST_F(ChatMessageTest, PlayerLinesCarryTheirAnswerCardAndReputationMark) {
    const chat_message_record plus = convert(2);
    EXPECT_TRUE(plus.is_player);
    // The player's own lines show no avatar, so the sprite is noone.
    EXPECT_EQ(plus.sprite, noone);
    // The mark is 1 or -1 for a line that changes the reputation and empty, not 0, for one that
    // does not.
    EXPECT_EQ(plus.relationship, std::optional<int>(1));
    EXPECT_EQ(plus.answer_width, std::optional<double>(40 + 2 * l.margin_h));
    EXPECT_EQ(convert(3).relationship, std::optional<int>(-1));
    EXPECT_FALSE(convert(1).relationship.has_value());

    const chat_message_record video = convert(54);
    // How many times the bubble is taller than the room in the answer panel, which is its height
    // less three margins. Dividing both sides by the same r keeps the proportions: a bubble twice
    // too tall has r = 2 and is halved in width as well.
    const double r = video.height / (l.answer_space_height - 3 * l.photo_margin_v);
    EXPECT_DOUBLE_EQ(*video.answer_height, video.height / r);
    EXPECT_DOUBLE_EQ(*video.answer_width, video.width / r);
}

TEST_F(ChatMessageTest, GermanTextIsMeasuredInItsOwnFont) {
    EXPECT_EQ(message_text_font(), chat_text_font::message);
    // The language is a global read at each call. Only "de" picks the other font; it is cleared at
    // the end so that later tests measure in the usual one.
    language = "de";
    EXPECT_EQ(message_text_font(), chat_text_font::message_german);
    language = "fr";
    EXPECT_EQ(message_text_font(), chat_text_font::message);
    language.clear();
}

TEST_F(ChatMessageTest, NothingIsBuiltWithoutAnOpenChat) {
    // Only the list goes; the node can still be found in the database, so the empty result comes
    // from the closed chat and not from a missing message.
    rt.destroy(list);
    ASSERT_EQ(chat_message_list(), nullptr);
    EXPECT_FALSE(message_convert_to_chat_message(
        chat_message_source_of(*message_get_by_id("general_chat", 1.0)), 0, 0));
}

// Parts are numbered from 1. Node 43 has three, so starting at 2 queues two records, 0 queues them
// all, and 4 lies past the last and queues none.
TEST_F(ChatMessageTest, QueueTakesTheNodesPartsFromTheFirstAsked) {
    const plot_node& multi = *message_get_by_id("general_chat", 43.0);
    std::deque<chat_message_record> queue;
    message_add_to_queue(multi, 2, queue);
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].text, "Second");
    // A full id carries the part in its hundredths: message 43, part 3 is 43.03. Such a fraction
    // has no exact binary form, so ids are compared by message_id_same and not by ==.
    EXPECT_TRUE(message_id_same(message_get_full_id(queue[1]), 43.03));
    EXPECT_EQ(queue[0].alpha, 0);
    EXPECT_EQ(queue[0].y, 60);
    EXPECT_FALSE(queue[0].relationship.has_value());
    EXPECT_FALSE(message_is_last_sub_message(queue[0]));
    EXPECT_TRUE(message_is_last_sub_message(queue[1]));

    // Emptied before each call so that the size counts that call's records alone.
    queue.clear();
    message_add_to_queue(multi, 0, queue);
    EXPECT_EQ(queue.size(), 3u);
    queue.clear();
    message_add_to_queue(multi, 4, queue);
    EXPECT_TRUE(queue.empty());

    message_add_to_queue(*message_get_by_id("general_chat", 1.0), 0, queue);
    ASSERT_EQ(queue.size(), 1u);
    // A node without parts gives one record with no part number, and that record counts as the
    // last one, so code waiting for the end of a message works for both kinds.
    EXPECT_FALSE(queue[0].sub_index.has_value());
    EXPECT_TRUE(message_is_last_sub_message(queue[0]));
}

TEST_F(ChatMessageTest, PassNodesAreCaseSensitive) {
    EXPECT_TRUE(message_is_pass(*message_get_by_id("general_chat", 51.0)));
    EXPECT_FALSE(message_is_pass(*message_get_by_id("general_chat", 1.0)));
    // The lower-case text is put into a sub-message built by hand, so the check depends on no
    // fixture node and covers the overload for parts too.
    plot_sub_message lower;
    lower.text = "pass";
    EXPECT_FALSE(message_is_pass(lower));
}

}  // namespace
}  // namespace tolvane
