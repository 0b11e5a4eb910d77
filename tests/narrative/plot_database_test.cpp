// The plot database: loading the fixture plot, its indexes, the graph queries and sub-messages.
#include "narrative/plot_database.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <string>

#include "narrative/plot_graph.h"
#include "narrative_fixtures.h"

namespace tolvane {
namespace {

// Runs the plot database against the fixture plot and against small dialogues written in the
// tests. The fixture class loads the plot folder and makes that database the current one, because
// the graph and sub-message functions are called with tab names and nodes, not with a database.
// The plain tests hand JSON text to load_from_texts through a read callback, so they can feed
// broken input without files on disk. Those tests set no current database and read nodes from
// their own PlotDatabase object.
class PlotDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The load comes first, so the database is made current only after it has succeeded.
        const plot_load_result result = database.load(testing::fixture_plot_dir());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test queries a plot
        // that did not load.
        ASSERT_TRUE(result.ok) << result.error;
        plot_database_set_current(&database);
    }
    // TearDown runs before the fixture's members are destroyed, so the current pointer is cleared
    // while the database it points to still exists.
    void TearDown() override { plot_database_set_current(nullptr); }

    // Looks a node up in the current database. A miss is recorded as a test failure and an empty
    // static node is returned, so the caller can keep using the reference instead of dereferencing
    // null. ASSERT_NE would not compile here, because it needs a function that returns void.
    const plot_node& node(const char* tab, double id) {
        const plot_node* found = message_get_by_id(tab, id);
        EXPECT_NE(found, nullptr) << tab << " " << id;
        static const plot_node none;
        return found ? *found : none;
    }

    // Members are built before SetUp runs, so the text table is already in force when the plot
    // loads. They are destroyed in reverse order, the database first.
    testing::FixtureStoryTexts story_texts;
    PlotDatabase database;
};

// Reduces nodes to their ids so a whole result can be compared at once, order included. A null
// entry becomes noone, which lets a test expect a dangling link.
std::vector<std::int64_t> ids(const std::vector<const plot_node*>& nodes) {
    std::vector<std::int64_t> out;
    for (const plot_node* n : nodes)
        out.push_back(n ? n->id : noone);
    return out;
}

TEST_F(PlotDatabaseTest, LoadsTabsInProjectOrderAndTagsEveryNode) {
    // Fatal, because the lines below index the list.
    ASSERT_EQ(database.project_tabs().size(), 3u);
    EXPECT_EQ(database.project_tabs()[0].name, "general_chat");
    // The tab at index 2 has id 3: a tab's id comes from the project and is not its position in
    // the list.
    EXPECT_EQ(database.project_tabs()[2].id, 3);
    const plot_tab_data* general = database.tab("general_chat");
    ASSERT_NE(general, nullptr);
    for (const plot_node& n : general->dialog.nodes)
        EXPECT_EQ(n.tab_name, "general_chat");
    // has_links tells a tab with a links list from one without; the neighbour queries on "oliver"
    // further down rely on the second case.
    EXPECT_TRUE(general->dialog.has_links);
    EXPECT_FALSE(database.tab("oliver")->dialog.has_links);

    // Keys the game does not read survive for the plot tools, as compact JSON text.
    EXPECT_EQ(node("general_chat", 1).for_editor_only,
              std::optional<std::string_view>(R"({"x":120,"y":40})"));
    // The stored value is JSON source, not a decoded string: the outer quotes and the backslashes
    // are still there.
    ASSERT_EQ(node("general_chat", 55).other_keys.size(), 1u);
    EXPECT_EQ(node("general_chat", 55).other_keys[0].second, R"("dial \"oliver\"")");
    // Unread keys are kept at two levels, on the node and on the dialogue object itself.
    ASSERT_EQ(general->dialog.other_keys.size(), 1u);
    EXPECT_EQ(general->dialog.other_keys[0].first, "editor_version");
}

TEST_F(PlotDatabaseTest, ReadsTheFieldsOfEachNodeType) {
    EXPECT_EQ(node("general_chat", 52).key_name, std::optional<std::string>("met_bill"));
    EXPECT_EQ(node("general_chat", 52).is_true, std::optional<double>(1));
    ASSERT_TRUE(node("general_chat", 53).topic_start.has_value());
    // A topic start is a tab id and a label, not a node id. Getting to the node takes two lookups:
    // tab_get_by_id turns 2 into "Vudi_Vuve", then message_get_by_name turns "vudi_start" into
    // node 10.
    EXPECT_EQ(node("general_chat", 53).topic_start->tab_id, 2);
    EXPECT_EQ(node("general_chat", 53).topic_start->name, "vudi_start");
    EXPECT_EQ(node("general_chat", 55).call_number, std::optional<std::string>("100888"));
    EXPECT_EQ(node("general_chat", 3).relationships_action, std::optional<double>(2));
    // A field that is missing from the file stays empty, so it can be told apart from a real 0.
    EXPECT_FALSE(node("general_chat", 43).relationships_action.has_value());
}

TEST_F(PlotDatabaseTest, FindsNodesByNumberAndTextIds) {
    EXPECT_EQ(message_get_by_id("general_chat", 43.0)->id, 43);
    EXPECT_EQ(message_get_by_id("general_chat", std::string_view("43"))->id, 43);
    // message_id_node strips the part first: 43.02 becomes 43, which does name a node. The bare
    // 43.02 is looked up below and finds nothing.
    EXPECT_EQ(message_get_by_id("general_chat", static_cast<double>(message_id_node(43.02)))->id, 43);
    // The same id in another tab is another node.
    EXPECT_EQ(message_get_by_id("oliver", 1.0)->actor_name, std::optional<std::string>("oliver"));
    EXPECT_EQ(message_get_by_id("general_chat", 43.02), nullptr);  // a part id names no node
    EXPECT_EQ(message_get_by_id("general_chat", 4.0), nullptr);
    EXPECT_EQ(message_get_by_id("no_such_tab", 1.0), nullptr);
    EXPECT_EQ(message_get_by_id("general_chat", std::string_view("4x")), nullptr);
}

TEST_F(PlotDatabaseTest, SuccessorsPutSocketTwoFirstAndKeepFileOrder) {
    // The comparison covers order as well as content, so {3, 2} would fail.
    EXPECT_EQ(ids(message_get_list_of_next_messages(node("general_chat", 1))),
              (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(ids(message_get_list_of_next_messages(node("Vudi_Vuve", 10))),
              (std::vector<std::int64_t>{11, 12}));
    EXPECT_TRUE(message_is_has_next_message(node("general_chat", 43)));
    EXPECT_FALSE(message_is_has_next_message(node("general_chat", 44)));
    // A link to a node that does not exist gives an empty entry rather than a crash.
    EXPECT_EQ(ids(message_get_list_of_next_messages(node("general_chat", 49))),
              (std::vector<std::int64_t>{noone}));
}

TEST_F(PlotDatabaseTest, PredecessorsFollowLinksIntoTheNode) {
    const plot_node& joined = node("general_chat", 43);
    // Nodes 2 and 3 both link to 43, so a node can have several predecessors; the single-result
    // query below has to pick one of them.
    EXPECT_EQ(ids(message_get_array_of_previous_message(joined)), (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(message_get_previous_message(joined)->id, 3);  // the last link in file order
    EXPECT_EQ(message_get_number_of_previous_message(joined), 2);
    // The opening node has no incoming link, and the answer is null, so callers must check before
    // they dereference.
    EXPECT_EQ(message_get_previous_message(node("general_chat", 1)), nullptr);
}

TEST_F(PlotDatabaseTest, ATabWithoutLinksHasNoNeighbours) {
    const plot_node& only = node("oliver", 1);
    // With no links list the queries give an empty list, false, 0 and null, and none of them
    // fails.
    EXPECT_TRUE(message_get_list_of_next_messages(only).empty());
    EXPECT_FALSE(message_is_has_next_message(only));
    EXPECT_EQ(message_get_number_of_previous_message(only), 0);
    EXPECT_EQ(message_get_previous_message(only), nullptr);
}

TEST_F(PlotDatabaseTest, LabelsAndTabIdsResolveOrReportWithASafeDefault) {
    // Capturing starts before the first lookup, so the check for no errors covers both successful
    // ones.
    testing::ErrorLines errors;
    EXPECT_EQ(message_get_by_name("Vudi_Vuve", "vudi_start"), std::optional<std::int64_t>(10));
    EXPECT_EQ(tab_get_by_id(2), "Vudi_Vuve");
    EXPECT_TRUE(errors.empty());

    // The two failed lookups answer differently: an unknown label gives no value, an unknown tab
    // id gives an empty name.
    EXPECT_EQ(message_get_by_name("Vudi_Vuve", "nowhere"), std::nullopt);
    EXPECT_EQ(tab_get_by_id(9), "");
    const std::vector<std::string>& lines = errors.lines();
    // One line for each failed lookup, in call order: lines[0] belongs to the label and lines[1]
    // to the tab id. Fatal, because both are indexed below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Phrase not found!"), std::string::npos);
    EXPECT_NE(lines[0].find("Vudi_Vuve"), std::string::npos);
    EXPECT_NE(lines[0].find("nowhere"), std::string::npos);
    EXPECT_NE(lines[1].find("-> Tab name with ID 9 not found!::"), std::string::npos);
}

TEST_F(PlotDatabaseTest, MultiPartNodeSplitsIntoNumberedParts) {
    const plot_node& multi = node("general_chat", 43);
    EXPECT_EQ(message_get_number_of_sub_messages(multi), 3);
    const char* expected[] = {"First", "Second", "Third"};
    // Parts are numbered from 1, while the array of expected texts starts at 0, hence k - 1.
    for (int k = 1; k <= 3; ++k) {
        const auto part = message_get_sub_message(multi, k);
        ASSERT_TRUE(part.has_value());
        EXPECT_EQ(part->text, expected[k - 1]);
        EXPECT_EQ(part->sub_index, std::optional<int>(k));
        EXPECT_EQ(part->actor_name, "Bill");
    }
    // Part 0 means the node as a whole and answers with the first part; a negative part gives no
    // value.
    EXPECT_EQ(message_get_sub_message(multi, 0)->text, "First");
    EXPECT_EQ(message_get_last_sub_message(multi)->text, "Third");
    EXPECT_FALSE(message_get_sub_message(multi, -1).has_value());

    // A full id is the node id plus a hundredth for each part: part 2 of node 43 is 43 + 0.02 =
    // 43.02. Such values are not exact in a double, so they are compared with message_id_same,
    // whose tolerance must still keep 43.01 and 43.02 apart.
    EXPECT_TRUE(message_id_same(message_get_full_id(*message_get_sub_message(multi, 2)), 43.02));
    EXPECT_FALSE(message_id_same(message_get_full_id(*message_get_sub_message(multi, 2)), 43.01));
    EXPECT_TRUE(message_id_same(message_get_first_sub_id("general_chat", 43), 43.01));
}

TEST_F(PlotDatabaseTest, SinglePartNodeIsItsOwnWholeMessage) {
    const plot_node& single = node("general_chat", 1);
    // Whatever part is asked for, a node without separators answers with its whole text and no
    // sub-index, so its full id stays 1 and does not become 1.01.
    for (int k : {0, 1, 5}) {
        const auto part = message_get_sub_message(single, k);
        EXPECT_EQ(part->text, "Hi there.");
        EXPECT_FALSE(part->sub_index.has_value());
        EXPECT_TRUE(message_id_same(message_get_full_id(*part), 1));
    }
    EXPECT_TRUE(message_id_same(message_get_first_sub_id("general_chat", 1), 1));
}

TEST_F(PlotDatabaseTest, ShorterTranslationAnswersWithItsLastPartButCountsStayThePlotFiles) {
    // This replaces the fixture's own text table and does not stack on it. Once it is destroyed no
    // table is in force, so lookups that need one belong inside its lifetime.
    const testing::FixtureStoryTexts german({{"general_chat", {{43, "Erstens\n---\nZweitens"}}}});
    const plot_node& multi = node("general_chat", 43);
    // Part 3 is asked for but the translation has two, so the last one answers and reports its own
    // index, 2.
    EXPECT_EQ(message_get_sub_message(multi, 3)->text, "Zweitens");
    EXPECT_EQ(message_get_sub_message(multi, 3)->sub_index, std::optional<int>(2));
    // The count is taken from the plot file's text, so it stays 3 whatever the translation holds.
    EXPECT_EQ(message_get_number_of_sub_messages(multi), 3);
}

TEST(PlotTextSplit, DropsOneCharacterEachSideOfTheSeparator) {
    struct Case {
        std::string text;
        std::vector<std::string> parts;
    };
    // The separator is three dashes, and one character on each side goes with it, whatever it is.
    // In "A\n----\nB" the dashes match at index 2, the newline before them goes, and the fourth
    // dash is the character dropped after them, which leaves "\nB". In "-------" the fourth dash
    // is dropped and the last three form a second separator, giving three empty parts.
    const Case cases[] = {
        {"A\n---\nB\n---\nC", {"A", "B", "C"}},
        {"---\nB", {"", "B"}},
        {"only text", {"only text"}},
        {"A\n---", {"A", ""}},
        {"A\n----\nB", {"A", "\nB"}},
        {"A\n------\nB", {"A", "--\nB"}},
        {"------", {"", "--"}},
        {"-------", {"", "", ""}},
        {"A\n---\n\n---\nB", {"A", "", "B"}},
        {"---", {"", ""}},
        {"A---B", {"", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (std::string_view part : plot_text_split(c.text))
            got.emplace_back(part);
        EXPECT_EQ(got, c.parts) << c.text;
        // The count must agree with the split for each text, empty parts included.
        EXPECT_EQ(plot_text_count_parts(c.text), static_cast<int>(c.parts.size())) << c.text;
    }
}

TEST(MessageIds, SplitIntoNodeAndPartWithoutExactRealEquality) {
    struct Case {
        double id;
        std::int64_t node;
        int part;
    };
    // The sum in the fifth case reaches 43.02 by additions that each may round, so the split has
    // to round to the nearest hundredth instead of truncating. For a negative id the sign stays
    // with the node and the part remains positive.
    const Case cases[] = {
        {43, 43, 0},     {43.01, 43, 1}, {43.02, 43, 2}, {43.99, 43, 99}, {0.1 + 0.2 + 42.7 + 0.02, 43, 2},
        {-43.02, -43, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(message_id_node(c.id), c.node) << c.id;
        EXPECT_EQ(message_id_part(c.id), c.part) << c.id;
    }
    EXPECT_TRUE(message_id_same(message_id_make(43, 2), 43.02));
    EXPECT_TRUE(message_id_same(43.0 + 2 / 100.0, 43.02));
}

// In-memory plot files for the loader's checks.
struct memory_plot {
    // Tab name to the JSON text of its dialogue.
    std::map<std::string, std::string> dialogs;
    // The loader's read callback. It is a static function, so the object arrives as an untyped
    // pointer: the last argument of load_from_texts must be the address of a memory_plot. No value
    // means the file cannot be read.
    static std::optional<std::string> read(void* context, const std::string& tab) {
        auto& dialogs = static_cast<memory_plot*>(context)->dialogs;
        const auto found = dialogs.find(tab);
        if (found == dialogs.end())
            return std::nullopt;
        return found->second;
    }
};

TEST(PlotDatabaseLoad, RefusesBrokenFilesWithTheirPlace) {
    // 99 separators and a last piece make 100 parts, one more than the two decimals of a message
    // id can hold: part 100 of node 7 would be 7 + 1.00 = 8, the id of another node. The doubled
    // backslash leaves a JSON escape for the loader to decode.
    std::string hundred_parts;
    for (int i = 0; i < 99; ++i)
        hundred_parts += "part\\n---\\n";
    hundred_parts += "last";
    struct Case {
        std::string dialog;
        std::string expected;  // part of the error
    };
    // Lines and columns count from 1 and the column starts again on each line. In the case with
    // text 5, the digit is the 49th character; in the UTF-8 case the bad byte is the 13th
    // character of the second line.
    const Case cases[] = {
        {R"({"nodes": [{"id": 7, "type_of_node": 0, "text": ")" + hundred_parts + R"("}]})",
         "tab \"story\": node 7 has 100 parts"},
        {R"({"nodes": [{"id": 7, "type_of_node": 0, "text": "a"},]})",
         "story.dialog: expected '{' at line 1"},
        {R"({"links": []})", "story.dialog: no \"nodes\" list"},
        {R"({"nodes": [{"type_of_node": 0}]})", "node 0 of the list has no id"},
        {R"({"nodes": [{"id": 2.5, "type_of_node": 0}]})", "node id is not a whole number"},
        {R"({"nodes": [{"id": 1, "type_of_node": 0, "text": 5}]})", "expected a text at line 1, column 49"},
        // Broken JSON in a value the game does not read is refused all the same.
        {R"({"nodes": [{"id": 1, "type_of_node": 0, "for_editor_only": {"x": 1 "y": 2}}]})",
         "story.dialog: unexpected character at line 1, column 68"},
        {R"({"nodes": [], "editor": [1, tru]})", "story.dialog: expected true or false at line 1, column 29"},
        {R"({"nodes": [], "editor": "\q"})", "story.dialog: bad escape in a string at line 1, column 25"},
        {"{\"nodes\": [],\n \"editor\": \"\xC3\"}",
         "story.dialog: text that is not UTF-8 at line 2, column 13"},
        {R"({"nodes": []} {"nodes": []})",
         "story.dialog: text after the dialogue object at line 1, column 15"},
        {R"({"nodes": [], "editor": "open)", "story.dialog: unterminated string"},
        {R"({"nodes": [{"id": 1, "type_of_node": 0, "links": [1 2]}]})",
         "story.dialog: unexpected character at line 1, column 53"},
    };
    for (const Case& c : cases) {
        memory_plot files{{{"story", c.dialog}}};
        PlotDatabase database;
        const plot_load_result result =
            database.load_from_texts(R"({"tabs": [{"name": "story", "id": 1}]})", memory_plot::read, &files);
        EXPECT_FALSE(result.ok) << c.dialog;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
        // A refused load leaves the database with no tabs, not with the part read before the
        // error.
        EXPECT_EQ(database.tab_count(), 0u);
    }
}

// Nesting as deep as this once overflowed the stack of the reader: the file is refused and named.
TEST(PlotDatabaseLoad, RefusesNestingTooDeepAndNamesTheFile) {
    // 100000 levels is far past the limit of 1024, so a reader that recursed without a limit would
    // exhaust its stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string story_tab = R"({"tabs": [{"name": "story", "id": 1}]})";
    struct Case {
        std::string project;
        std::string dialog;
        std::string expected;
    };
    // The deep value sits in a node, in the dialogue object, as the whole dialogue and in the
    // project file. The third case fails at its first character, because a dialogue must start
    // with an object, so the depth limit is never reached.
    const Case cases[] = {
        {story_tab, R"({"nodes": [{"id": 1, "type_of_node": 0, "editor": )" + deep + "}]}",
         "story.dialog: nested deeper than 1024 levels at line 1, column "},
        {story_tab, R"({"nodes": [], "editor": )" + deep + "}",
         "story.dialog: nested deeper than 1024 levels"},
        {story_tab, deep, "story.dialog: expected '{' at line 1, column 1"},
        {R"({"tabs": [{"name": "story", "id": 1, "editor": )" + deep + "}]}", R"({"nodes": []})",
         "kestel.quelt: nested deeper than 1024 levels"},
    };
    for (const Case& c : cases) {
        memory_plot files{{{"story", c.dialog}}};
        PlotDatabase database;
        const plot_load_result result = database.load_from_texts(c.project, memory_plot::read, &files);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
        EXPECT_EQ(database.tab_count(), 0u);
    }
    // Nesting up to the limit still loads.
    const std::string fits = std::string(1000, '[') + std::string(1000, ']');
    // The value sits inside the dialogue object, the nodes list and the node, so the text nests
    // 1003 levels deep, below 1024.
    memory_plot files{{{"story", R"({"nodes": [{"id": 1, "type_of_node": 0, "editor": )" + fits + "}]}"}}};
    PlotDatabase database;
    const plot_load_result result = database.load_from_texts(story_tab, memory_plot::read, &files);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(database.node("story", 1)->other_keys.size(), 1u);
    // An unread value comes back with its nesting whole, bracket for bracket.
    EXPECT_EQ(database.node("story", 1)->other_keys[0].second, fits);
}

TEST(PlotDatabaseLoad, NinetyNinePartsStillFit) {
    std::string parts;
    // 98 separators and the last piece give 99 parts, the most a node can have; the last one would
    // have the id 7.99.
    for (int i = 0; i < 98; ++i)
        parts += "part\\n---\\n";
    parts += "last";
    memory_plot files{
        {{"story", R"({"nodes": [{"id": 7, "type_of_node": 0, "text": ")" + parts + R"("}]})"}}};
    PlotDatabase database;
    const plot_load_result result =
        database.load_from_texts(R"({"tabs": [{"name": "story", "id": 1}]})", memory_plot::read, &files);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(message_get_number_of_sub_messages(*database.node("story", 7)), 99);
}

TEST(PlotDatabaseLoad, ReportsAMissingDialogueFileOrProject) {
    // With no dialogues in the map, the callback answers with no value for the tab "lost".
    memory_plot files;
    PlotDatabase database;
    plot_load_result result =
        database.load_from_texts(R"({"tabs": [{"name": "lost", "id": 1}]})", memory_plot::read, &files);
    EXPECT_EQ(result.error, "cannot read lost.dialog");
    // The same database is used again after a failed load. This time the project file itself is
    // missing, and the error names it.
    result = database.load("/nonexistent/plot");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("kestel.quelt"), std::string::npos);
}

TEST(PlotDatabaseLoad, TabNamesCannotReachOutsideThePlotFolder) {
    // The callback does hold a dialogue under this name, so the refusal must come from the check
    // of the name and not from a missing file.
    memory_plot files{{{"../secret", R"({"nodes": []})"}}};
    PlotDatabase database;
    const plot_load_result result =
        database.load_from_texts(R"({"tabs": [{"name": "../secret", "id": 1}]})", memory_plot::read, &files);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("not a plain file name"), std::string::npos) << result.error;
}

TEST(PlotDatabaseLoad, ReadsThePlotOfTheDataFolder) {
    ::setenv("TOLVANE_DATA_DIR", (std::string(TOLVANE_TEST_FIXTURES_DIR) + "/narrative").c_str(), 1);
    PlotDatabase database;
    // Unlike load, load_data takes no folder; it finds the plot through TOLVANE_DATA_DIR, which
    // stays set for the rest of the process.
    const plot_load_result result = database.load_data();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(database.tab_count(), 3u);
}

TEST(PlotDatabaseLoad, DecodesEscapesInTexts) {
    memory_plot files{
        {{"story",
          R"({"nodes": [{"id": 1, "type_of_node": 0, "text": "\u041f\u0440\u0438\u0432\u0435\u0442 \"x\"\n\ud83d\ude00"}]})"}}};
    PlotDatabase database;
    ASSERT_TRUE(
        database.load_from_texts(R"({"tabs": [{"name": "story", "id": 1}]})", memory_plot::read, &files).ok);
    EXPECT_EQ(*database.node("story", 1)->text, "Привет \"x\"\n\xF0\x9F\x98\x80");
}

// The reader takes whitespace and plain string bytes eight at a time: every run length and every place
// of an escape within a word must come out as the byte-by-byte reading gives it.
TEST(PlotDatabaseLoad, WhitespaceRunsAndEscapesAtEveryOffset) {
    const std::string blanks = " \t\r\n";
    // Lengths 0 to 19 cover an empty run, runs shorter than a word, exact multiples of eight and
    // runs that go past two words.
    for (int length = 0; length < 20; ++length) {
        std::string gap;
        for (int i = 0; i < length; ++i)
            gap += blanks[static_cast<std::size_t>(i * 7 + length) % blanks.size()];
        // As many plain bytes as the gap is long, so the escapes that follow move through each
        // offset within a word.
        const std::string plain(static_cast<std::size_t>(length), 'a');
        // The gap goes around most tokens. The text holds an escaped quote after one plain run and
        // an escaped backslash after a second, right before the closing quote, where a wrong step
        // would miss the end of the string.
        const std::string dialog =
            "{" + gap + R"("nodes")" + gap + ":" + gap + "[" + gap + "{" + gap + R"("id")" + gap + ":" + gap +
            "1" + gap + "," + gap + R"("type_of_node":0,"text":")" + plain + R"(\"q)" + plain + R"(\\",)" +
            gap + R"("actor_name":")" + plain + R"(")" + gap + "}" + gap + "]" + gap + "}" + gap;
        memory_plot files{{{"story", dialog}}};
        PlotDatabase database;
        const plot_load_result result =
            database.load_from_texts(R"({"tabs": [{"name": "story", "id": 1}]})", memory_plot::read, &files);
        ASSERT_TRUE(result.ok) << result.error << "\n" << dialog;
        EXPECT_EQ(*database.node("story", 1)->text, plain + "\"q" + plain + "\\") << dialog;
        EXPECT_EQ(*database.node("story", 1)->actor_name, plain);

        // A byte that is not whitespace, right after a run of it, is still an error.
        memory_plot broken{{{"story", "{" + gap + "!" + R"("nodes": []})"}}};
        EXPECT_FALSE(
            database.load_from_texts(R"({"tabs": [{"name": "story", "id": 1}]})", memory_plot::read, &broken)
                .ok)
            << length;
        // A raw 0x01 after the plain run has to be noticed at each offset too, not skipped as part
        // of a block of plain bytes.
        memory_plot control{
            {{"story", R"({"nodes": [{"id": 1, "type_of_node": 0, "text": ")" + plain + "\x01" + R"("}]})"}}};
        const plot_load_result refused = database.load_from_texts(R"({"tabs": [{"name": "story", "id": 1}]})",
                                                                  memory_plot::read, &control);
        EXPECT_NE(refused.error.find("control character in a string"), std::string::npos) << refused.error;
    }
}

}  // namespace
}  // namespace tolvane
