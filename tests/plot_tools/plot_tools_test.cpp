/*
 * Checks the plot tools on small plots whose expected output can be worked out by hand. A test
 * builds its tabs, nodes and links through the fixture, loads them, runs one tool, and compares
 * either the sheet it wrote, read back through the sheet reader, or the log lines it printed. The
 * loaded context, its count of findings and the debug switch are shared with the tools, so a test
 * that changes the switch does so after the output that needs it. The story walk is also held
 * against the recursive reference in the fixture header.
 */
#include "tools/plot/plot_tools.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <functional>

#include "messenger/characters.h"
#include "messenger/photo_catalogue.h"
#include "narrative/plot_graph.h"
#include "plot_fixture.h"
#include "story_text/story_text_parts.h"
#include "tools/plot/translation_plot.h"

namespace {

using namespace tolvane;
using namespace tolvane::plot_tools;
using plot_test::json;
using plot_test::log_values;
using plot_test::PlotFixture;

using Strings = std::vector<std::string>;

TEST(PlotLabels, GroupsAreTheRunsOfDigits) {
    const std::pair<const char*, Strings> cases[] = {
        {"", {}},
        {"abc", {}},
        {"12-3", {"12", "3"}},
        {"Day 7, part 02", {"7", "02"}},
        {"3b", {"3"}},
        {"0-5-1 x", {"0", "5", "1"}},
        {"٣-٤", {}},  // digits of other scripts are no digits
    };
    // The groups are kept as text, not numbers, so a leading zero survives: "Day 7, part 02" gives
    // "7" and "02".
    for (const auto& [label, groups] : cases)
        EXPECT_EQ(quelt_linked_phrase_parse(label), groups) << label;
    // Whatever stands between the digits is dropped, so labels written in different styles are
    // equal when their groups are, while "0-05" and "0-5" differ.
    EXPECT_EQ(quelt_linked_phrase_parse("0-5"), quelt_linked_phrase_parse("day 0 dialogue 5"));
    EXPECT_NE(quelt_linked_phrase_parse("0-05"), quelt_linked_phrase_parse("0-5"));
    EXPECT_NE(quelt_linked_phrase_parse("0-5-1"), quelt_linked_phrase_parse("0-5"));
}

// The ids of nodes, as "tab id".
Strings names(const std::vector<const plot_node*>& nodes) {
    Strings out;
    for (const plot_node* node : nodes)
        out.push_back(node->tab_name + " " + std::to_string(node->id));
    return out;
}

// Having no incoming link is what counts, not being reachable. Node 4 is left out because the
// unreachable node 3 links to it, and node 2 is a start because a topic is not a link. In the tab
// Loop each node has a predecessor, so it gives no start.
TEST_F(PlotFixture, BranchStartsArePhrasesNoLinkLeadsInto) {
    tab("S");
    node("S", 1, "start");
    node("S", 2, "only a topic leads here");
    node("S", 3, "unreachable");
    node("S", 4, "one link from an unreachable node");
    node("S", 5, "not a phrase", "Richard", {{"type_of_node", 2}});
    link("S", 3, 4);
    tab("Loop");
    node("Loop", 1, "a");
    node("Loop", 2, "b");
    chain("Loop", {1, 2, 1});
    tab("Empty");
    load();
    testing::internal::CaptureStdout();
    const auto starts = quelt_get_list_of_linked_phrases();
    // The progress line comes for each tab, also for one without nodes.
    EXPECT_EQ(log_values(testing::internal::GetCapturedStdout()),
              (Strings{"Обрабатываем таб::S::", "Обрабатываем таб::Loop::", "Обрабатываем таб::Empty::"}));
    EXPECT_EQ(names(starts), (Strings{"S 1", "S 2", "S 3"}));
}

// The cells of rows as the sheet reader gives them back.
plot_tools::sheet_grid rows_read(const std::string& rows) {
    // The row writer returns rows without the byte order mark that a whole sheet file begins with,
    // so it is put in front here.
    const auto read = sheet_read_text(std::string(sheet_bom) + rows);
    // ASSERT cannot be used in a function that returns a value. The check is recorded and the grid
    // is returned in any case.
    EXPECT_TRUE(read.ok) << read.error;
    return read.grid;
}

// A separator line of three dashes starts a new row whose mark, tab, actor and id cells are empty,
// while a plain line break stays inside its cell. A separator at the very end still opens a part,
// so "one", "two" and a closing separator take three rows, the last one empty. The empty cell at
// the end of each row is expected as well.
TEST(PlotRows, ARowAndItsContinuationsReadBackAsWritten) {
    struct row_case {
        std::string text, mark;
        sheet_grid rows;
    };
    const row_case cases[] = {
        {"You up?", "0", {{"0", "T", "A", "43", "You up?", ""}}},
        {"one\n---\ntwo\n---\nthree",
         "1.1",
         {{"1.1", "T", "A", "43", "one", ""}, {"", "", "", "", "two", ""}, {"", "", "", "", "three", ""}}},
        {"one\n---\ntwo\n---",
         "2.2",
         {{"2.2", "T", "A", "43", "one", ""}, {"", "", "", "", "two", ""}, {"", "", "", "", "", ""}}},
        {"line one\nline two", "1.2", {{"1.2", "T", "A", "43", "line one\nline two", ""}}},
        {"a; \"quoted\" b", "2.3", {{"2.3", "T", "A", "43", "a; \"quoted\" b", ""}}},
    };
    for (const row_case& c : cases) {
        EXPECT_EQ(rows_read(quelt_prepare_string_for_save("T", "A", 43, c.text, c.mark)), c.rows) << c.text;
    }
    // The tens digit is the level and the units digit the answer, so 12 becomes "1.2" and 23
    // becomes "2.3". Zero is the trunk and stays "0".
    const Strings marks = {plot_mark_text(0), plot_mark_text(11), plot_mark_text(12), plot_mark_text(22),
                           plot_mark_text(23)};
    EXPECT_EQ(marks, (Strings{"0", "1.1", "1.2", "2.2", "2.3"}));
    // Language columns: part k of each in the k-th row.
    EXPECT_EQ(
        quelt_prepare_string_for_save("T", "A", 1, "a\n---\nb", "0", {"x", "y\n---\nz"}),
        sheet_text(sheet_grid{{"0", "T", "A", "1", "a", "x", "y", ""}, {"", "", "", "", "b", "", "z", ""}})
            .substr(sheet_bom.size()));
}

// Player becomes the person the tab belongs to, Jeremy for Bill_Jeremy and Sarah for Sara_Richard,
// and stays Player in a tab with no known owner. Jeremy speaking under his own name becomes
// Jeremy_memories, which keeps him apart from the player's lines in his tab.
TEST_F(PlotFixture, ActorsAreMappedByTheTabsOwner) {
    tab("Bill_Jeremy");
    tab("Sara_Richard");
    tab("Nobody");
    node("Bill_Jeremy", 1, "x", "Player");
    node("Bill_Jeremy", 2, "x", "Jeremy");
    node("Sara_Richard", 1, "x", "Player");
    node("Sara_Richard", 2, "x", "Richard");
    node("Nobody", 1, "x", "Player");
    load();
    const Strings actors = {plot_row_actor(at("Bill_Jeremy", 1)), plot_row_actor(at("Bill_Jeremy", 2)),
                            plot_row_actor(at("Sara_Richard", 1)), plot_row_actor(at("Sara_Richard", 2)),
                            plot_row_actor(at("Nobody", 1))};
    EXPECT_EQ(actors, (Strings{"Jeremy", "Jeremy_memories", "Sarah", "Richard", "Player"}));
}

// The branch export of the fixture, read back: each row's mark and id.
Strings export_rows(const std::filesystem::path& path) {
    const auto read = sheet_read_file(path);
    EXPECT_TRUE(read.ok) << read.error;
    Strings rows;
    for (const auto& row : read.grid) {
        // A header has no mark and is known by its second cell. Rows with neither a header nor a
        // mark, that is further text parts and the empty rows after a branch, are left out. The
        // sizes are tested before the cells are read.
        if (row.size() > 1 && row[1].starts_with("Dialog"))
            rows.push_back(row[1]);
        else if (!row.empty() && !row[0].empty())
            rows.push_back(row[0] + "@" + row[3]);
    }
    return rows;
}

// Three branches in one tab, each with a different ending. An answer's rows carry the mark of its
// level and number, and the stretch after the answers meet goes back to mark 0.
TEST_F(PlotFixture, BranchExportWritesForksAtTheirLevelsAndEndsEveryWalk) {
    tab("Sara_Richard");
    // A choice whose answers meet again, and a photo that gets no row.
    node("Sara_Richard", 1, "start", "Richard", {{"short_name", "3-2 Night"}});
    node("Sara_Richard", 2, "question");
    node("Sara_Richard", 3, "yes", "Player");
    node("Sara_Richard", 4, "no", "Player");
    node("Sara_Richard", 5, "met", "Richard");
    node("Sara_Richard", 6, "PHOTO: boat");
    chain("Sara_Richard", {1, 2});
    link("Sara_Richard", 2, 4);
    // Added after the link to 4 but on socket 2, so 3 is the first answer and gets 1.1 while 4
    // gets 1.2.
    link("Sara_Richard", 2, 3, 2);
    chain("Sara_Richard", {3, 5, 6});
    link("Sara_Richard", 4, 5);
    // A sub-branch whose path leads back to its own start.
    node("Sara_Richard", 10, "loop start", "Richard",
         {{"short_name", "4-1"}, {"for_editor_only", {{"x", -5}}}});
    node("Sara_Richard", 11, "fork");
    node("Sara_Richard", 12, "round");
    node("Sara_Richard", 13, "out");
    node("Sara_Richard", 14, "and back");
    // Node 12 appears twice to close a loop with 14. The walk has to stop when it comes round,
    // both inside the answer and in the continuation.
    chain("Sara_Richard", {10, 11, 12, 14, 12});
    link("Sara_Richard", 11, 13);
    // Both answers end: the continuation does not write the first answer's end again.
    node("Sara_Richard", 20, "last choice", "Richard",
         {{"short_name", "5"}, {"for_editor_only", json::object()}});
    node("Sara_Richard", 21, "end one");
    node("Sara_Richard", 22, "answer two");
    node("Sara_Richard", 23, "end two");
    link("Sara_Richard", 20, 21);
    // Same socket as the link to 21, so the order of adding decides: 21 is the first answer and 22
    // the second.
    chain("Sara_Richard", {20, 22, 23});
    load();
    testing::internal::CaptureStdout();
    quelt_process_plot(dir_ / "plot_export.csv");
    const Strings lines = log_values(testing::internal::GetCapturedStdout());
    // The branches come by their x, not by label or id: 10 was placed at -5, 1 lies at its default
    // of 1, and 20, which has no x, comes last. The label "3-2 Night" is reduced to its digit
    // groups in the header. Nodes 12 and 14 stand twice, once in the first answer and once in the
    // continuation, whereas 23 is written just once because those answers do not meet.
    EXPECT_EQ(export_rows(dir_ / "plot_export.csv"),
              (Strings{"Dialog 4-1", "0@10", "0@11", "1.1@12", "1.1@14", "1.2@13", "0@12", "0@14",  //
                       "Dialog 3-2", "0@1", "0@2", "1.1@3", "1.2@4", "0@5",                         //
                       "Dialog 5", "0@20", "1.1@21", "1.2@22", "1.2@23"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "5.000000::last_message_1::0.000000::"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "--> Обрабатываем ветку::10.000000::"), lines.end());
}

TEST_F(PlotFixture, BranchExportOfMediaStartsTrunksThatMeetAndAPlotKeyFork) {
    tab("Sara_Richard");
    tab("Loop");
    // One label for all five starts, which shows that headers are written per start and not merged
    // by title.
    const json label = {{"short_name", "1-1"}};
    node("Sara_Richard", 1, "PHOTO: a", "Richard", label);  // a photo start: its header, no row of its own
    node("Sara_Richard", 2, "after the photo");
    link("Sara_Richard", 1, 2);
    node("Sara_Richard", 10, "EMPTY:1", "Richard", label);  // a branch of a pause and a pass only
    node("Sara_Richard", 11, "PASS");
    link("Sara_Richard", 10, 11);
    node("Sara_Richard", 20, "trunk one", "Richard", label);  // two trunks into one node: neither writes it
    node("Sara_Richard", 21, "trunk two", "Richard", label);
    node("Sara_Richard", 22, "joined");
    node("Sara_Richard", 23, "after");
    link("Sara_Richard", 20, 22);
    // Gives 22 a second predecessor. Both trunks stop in front of it, so neither 22 nor 23 appears
    // in the export.
    link("Sara_Richard", 21, 22);
    link("Sara_Richard", 22, 23);
    node("Sara_Richard", 30, "before the test", "Richard", label);  // a plot-key test forks like a choice
    // The key test itself gets no row, but its two successors are marked like answers.
    node("Sara_Richard", 31, "", "", {{"type_of_node", 1}, {"key_name", "k"}});
    node("Sara_Richard", 32, "key set");
    node("Sara_Richard", 33, "key not set");
    node("Sara_Richard", 34, "both");
    chain("Sara_Richard", {30, 31});
    link("Sara_Richard", 31, 33);
    // Socket 2 puts 32 first, so it takes 1.1 and 33 takes 1.2 even though the link to 33 was
    // added earlier.
    link("Sara_Richard", 31, 32, 2);
    link("Sara_Richard", 32, 34);
    link("Sara_Richard", 33, 34);
    node("Loop", 1, "a");  // every phrase has a predecessor: no branch, not even a header
    node("Loop", 2, "b");
    chain("Loop", {1, 2, 1});
    load();
    quelt_process_plot(dir_ / "plot_export.csv");
    // Five starts give five headers, in the order 1, 10, 20, 21, 30. The second header stands
    // alone because a pause and a pass leave no rows behind.
    EXPECT_EQ(export_rows(dir_ / "plot_export.csv"),
              (Strings{"Dialog 1-1", "0@2", "Dialog 1-1", "Dialog 1-1", "0@20", "Dialog 1-1", "0@21",
                       "Dialog 1-1", "0@30", "1.1@32", "1.2@33", "0@34"}));
}

TEST_F(PlotFixture, BranchExportCellsHoldTheTextsPartsWithTheirLineBreaksAndQuotes) {
    tab("Sara_Richard");
    node("Sara_Richard", 1, "a;b \"c\"\nd\n---\n\"two\"\n---", "Richard", {{"short_name", "0-1"}});
    load();
    quelt_process_plot(dir_ / "plot_export.csv");
    // The raw bytes are read once and used twice, first for the byte order mark at the very start
    // and then for the cells.
    const std::string bytes = plot_test::read_file(dir_ / "plot_export.csv");
    EXPECT_TRUE(bytes.starts_with(sheet_bom));
    const auto read = sheet_read_text(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    // The text has three parts, the last one empty because it ends with a separator. So of the
    // three empty rows at the end the first still belongs to the phrase, and the other two close
    // the branch.
    EXPECT_EQ(read.grid, (sheet_grid{{"", "Dialog 0-1", "", "", "", ""},
                                     {"0", "Sara_Richard", "Richard", "1", "a;b \"c\"\nd", ""},
                                     {"", "", "", "", "\"two\"", ""},
                                     {"", "", "", "", "", ""},
                                     {"", "", "", "", "", ""},
                                     {"", "", "", "", "", ""}}));
}

// ---- story walk ----------------------------------------------------------------------------------

// The story export's rows read back, as "flag tab id".
Strings story_rows(const std::filesystem::path& path) {
    const auto read = sheet_read_file(path);
    EXPECT_TRUE(read.ok) << read.error;
    Strings rows;
    // Starts behind the header row. Further parts of a text have an empty flag cell and are
    // skipped, so each phrase gives one entry.
    for (std::size_t i = 1; i < read.grid.size(); ++i)
        if (!read.grid[i][0].empty())
            rows.push_back(read.grid[i][0] + " " + read.grid[i][1] + " " + read.grid[i][3]);
    return rows;
}

// The header is written here because the export itself adds just the phrases. The file is closed
// before it is read, and every call uses the same path, so a test can look at the sheet of its
// latest call afterwards.
Strings story_export(PlotFixture& fixture, const std::string& tab, double id) {
    plot_file file;
    plot_file_open(file, fixture.dir_ / "story.csv");
    plot_file_write_row(file, plot_story_export_header());
    quelt_save_plot_for_translate({tab, id}, file);
    plot_file_close(file);
    return story_rows(fixture.dir_ / "story.csv");
}

TEST_F(PlotFixture, StoryWalkFollowsTheWorkedExampleIntoTheTopicsTab) {
    tab("A");
    tab("B");
    for (int id = 1; id <= 5; ++id)
        node("A", id, "text " + std::to_string(id));
    // Tab id 2 is B, the second tab declared, and the name is matched with the short_name of node
    // 1 there. The topic node has no text of its own to write and gives no row.
    node("A", 6, "", "", {{"type_of_node", 3}, {"topic_start", {{"tab_id", 2}, {"name", "1-1"}}}});
    link("A", 1, 2);
    link("A", 2, 3, 2);
    link("A", 2, 4);
    link("A", 3, 5);
    link("A", 4, 5);
    link("A", 5, 6);
    node("B", 1, "in B", "Richard", {{"short_name", "1-1"}});
    load();
    testing::internal::CaptureStdout();
    // The start id has a fraction: the walk still begins at node 1, while the log shows the number
    // as it was passed.
    const Strings rows = story_export(*this, "A", 1.01);
    const Strings lines = log_values(testing::internal::GetCapturedStdout());
    // Flag 1 marks the answers of a choice. Nodes 3 and 4 both lead to 5, and the merge's row
    // waits until the second answer has been written, so 4 comes before 5.
    EXPECT_EQ(rows, (Strings{"0 A 1", "0 A 2", "1 A 3", "1 A 4", "0 A 5", "0 B 1"}));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "save::A::1.010000::");
    // With debug mode off: the same rows and no line.
    debug_is_debug_mode = false;
    testing::internal::CaptureStdout();
    EXPECT_EQ(story_export(*this, "A", 1), rows);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(sheet_read_file(dir_ / "story.csv").grid.front(),
              (Strings{"mark", "tab", "actor", "id", "text", ""}));
}

TEST_F(PlotFixture, StoryWalkWritesANestedChoicesMergeAfterAllThatFollowsTheOuterMerge) {
    tab("N");
    const std::map<int, std::string> texts = {{1, "A"},  {2, "a1"}, {3, "a2"}, {4, "B"},    {5, "b1"},
                                              {6, "b2"}, {7, "M1"}, {8, "M0"}, {9, "after"}};
    for (const auto& [id, text] : texts)
        node("N", id, text);
    link("N", 1, 3);
    link("N", 1, 2, 2);
    link("N", 2, 4);
    link("N", 4, 6);
    link("N", 4, 5, 2);
    link("N", 5, 7);
    link("N", 6, 7);
    link("N", 7, 8);
    link("N", 3, 8);
    link("N", 8, 9);
    load();
    // The walk enters the nodes as 1, 2, 4, 5, 7, 3, 8, 6, 9. At merge 7 the oldest waiting fork
    // is 3, which leads on to merge 8, and that one releases 6. A row is written after the forks
    // its merge releases, so 6 comes before 8 and 9, and 7 is last, when everything entered from
    // it is done.
    EXPECT_EQ(story_export(*this, "N", 1),
              (Strings{"0 N 1", "1 N 2", "0 N 4", "1 N 5", "1 N 3", "1 N 6", "0 N 8", "0 N 9", "0 N 7"}));
    // Compares the order of entry, which differs from the order of the rows above because a merge
    // is entered before the forks it releases.
    EXPECT_EQ(names(quelt_check_blockers({"N", 1}).processed_order),
              names(plot_test::recursive_order(at("N", 1))));
}

// The translators' sheet lists the phrases as the story export walks them, then the ones it cannot reach.
TEST_F(PlotFixture, TranslatorsSheetFollowsTheStoryOrderThenTheUnreachedByTabAndId) {
    tab("Sara_Richard");
    tab("Other");
    // The nested choice: Sarah answers twice, the inner merge 7 comes after all that follows 8.
    const std::map<int, std::pair<std::string, std::string>> texts = {
        {1, {"A", "Richard"}},       {2, {"a1", "Player"}},
        {3, {"a2", "Player"}},       {4, {"B", "Richard"}},
        {5, {"b1", "Player"}},       {6, {"b2", "Player"}},
        {7, {"M1", "Richard"}},      {8, {"M0\n---\nend", "Richard"}},
        {9, {"PHOTO:x", "Richard"}}, {10, {"after", "Jeremy"}},
        {0, {"stray", "Richard"}}};
    // The map is ordered by id, so the stray node 0 is stored first in the tab. The sheet must
    // still put it behind the phrases the walk reaches.
    for (const auto& [id, text] : texts)
        node("Sara_Richard", id, text.first, text.second);
    node("Other", 1, "never met");
    link("Sara_Richard", 1, 3);
    link("Sara_Richard", 1, 2, 2);
    link("Sara_Richard", 2, 4);
    link("Sara_Richard", 4, 6);
    link("Sara_Richard", 4, 5, 2);
    link("Sara_Richard", 5, 7);
    link("Sara_Richard", 6, 7);
    link("Sara_Richard", 7, 8);
    link("Sara_Richard", 3, 8);
    link("Sara_Richard", 8, 9);
    link("Sara_Richard", 9, 10);
    load();
    debug_is_debug_mode = false;
    const sheet_grid rows =
        plot_sheet_rows(self().database, {"en"}, {}, plot_sheet_walk({"Sara_Richard", 1}));
    // Photo 9 has no row, yet the walk passes through it to 10. Phrase 8 has two parts, and the
    // second row carries just the text. The player's lines show the tab owner's name, as in the
    // branch export.
    const sheet_grid expected = {
        {"tab", "speaker", "id", "en", "mark"},
        {"Sara_Richard", "Richard", "1", "A", "0"},
        {"Sara_Richard", "Sarah", "2", "a1", "1"},
        {"Sara_Richard", "Richard", "4", "B", "0"},
        {"Sara_Richard", "Sarah", "5", "b1", "1"},
        {"Sara_Richard", "Sarah", "3", "a2", "1"},
        {"Sara_Richard", "Sarah", "6", "b2", "1"},
        {"Sara_Richard", "Richard", "8", "M0", "0"},
        {"", "", "", "end", ""},
        {"Sara_Richard", "Jeremy_memories", "10", "after", "0"},
        {"Sara_Richard", "Richard", "7", "M1", "0"},
        {"Sara_Richard", "Richard", "0", "stray", "unreached"},
        {"Other", "Richard", "1", "never met", "unreached"},
    };
    EXPECT_EQ(rows, expected);
    // The same order and marks as the story export's rows.
    Strings sheet_order;
    // Drops the header, the further text parts, whose tab cell is empty, and the unreached
    // phrases. What is left is put in the form of story_rows: mark, tab and id.
    for (const sheet_row& row : rows)
        if (!row[0].empty() && row[4] != "unreached" && row[0] != "tab")
            sheet_order.push_back(row[4] + " " + row[0] + " " + row[2]);
    EXPECT_EQ(sheet_order, story_export(*this, "Sara_Richard", 1));
}

// Node 2 is the first answer and ends at once with no jump waiting, so the topic node 3 is met
// while the forks are drained. The jump it queues is taken up only if the walk looks at the jumps
// again after the forks, otherwise G 1 would be missing.
TEST_F(PlotFixture, StoryWalkTakesUpJumpsQueuedWhileTheForksAreWalked) {
    tab("F");
    tab("G");
    node("F", 1, "choice");
    node("F", 2, "first, an end");
    node("F", 3, "", "", {{"type_of_node", 3}, {"topic_start", {{"tab_id", 2}, {"name", "g"}}}});
    link("F", 1, 2, 2);
    link("F", 1, 3);
    node("G", 1, "reached from the fork phase", "Richard", {{"short_name", "g"}});
    load();
    EXPECT_EQ(story_export(*this, "F", 1), (Strings{"0 F 1", "1 F 2", "0 G 1"}));
    const auto lists = quelt_check_blockers({"F", 1});
    EXPECT_TRUE(plot_walk_unreached(lists).empty());
}

TEST_F(PlotFixture, StoryWalkReportsAMissingLinkEndAndGoesOn) {
    tab("F");
    node("F", 1, "choice");
    node("F", 2, "on");
    // Socket 2 makes the missing node the first answer, so the walk has to pass over it to get to
    // node 2.
    link("F", 1, 99, 2);
    link("F", 1, 2);
    load();
    // Node 1 has two links, so its one existing successor is still the answer of a choice.
    EXPECT_EQ(story_export(*this, "F", 1), (Strings{"0 F 1", "1 F 2"}));
    EXPECT_EQ(self().findings, 1u);
    // The export above has already reported this link, and the count of findings carries over from
    // one walk to the next.
    quelt_check_blockers({"F", 1});
    EXPECT_EQ(self().findings, 1u);  // each missing link once per run of the program
    quelt_check_blockers({"F", 7});
    EXPECT_EQ(self().findings, 2u);  // a start that does not exist
}

TEST_F(PlotFixture, ContactTestNeedsAnAtSignAndAVariableName) {
    tab("C");
    tab("Mrs_May_Sara");
    // Each contact has a tab with a node 1 to be entered. Without these tabs the added contacts
    // would have no first node to lead the walk to.
    tab("oliver");
    node("Mrs_May_Sara", 1, "may");
    node("oliver", 1, "oliver");
    // The third text names oliver first, but may_mother is expected first: the contacts are taken
    // in the order of their table, not of the text. The photo holds a sign and a known name and
    // still adds nobody, because it is not a text phrase.
    const std::pair<const char*, Strings> cases[] = {
        {"call @someone@", {}},
        {"oliver without the sign", {}},
        {"@oliver@ and @may_mother@", {"Добавляем персонажа::may_mother::", "Добавляем персонажа::oliver::"}},
        {"PHOTO: @oliver@", {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        node("C", static_cast<int>(i + 1), cases[i].first, "Player");
    load();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        testing::internal::CaptureStdout();
        // Every case is a node without links and gets a walk of its own, so the contacts added by
        // one case cannot show up in another. The ids start at 1, hence i + 1.
        const auto lists = quelt_check_blockers({"C", static_cast<double>(i + 1)});
        EXPECT_EQ(log_values(testing::internal::GetCapturedStdout()), cases[i].second) << cases[i].first;
        // The start itself plus one first node for each contact: 1 for the texts that add nobody,
        // 3 for the one that adds two.
        EXPECT_EQ(lists.processed_order.size(), 1 + cases[i].second.size()) << cases[i].first;
    }
}

// The path is thousands of nodes long, so the walk under test must not depend on the depth of the
// call stack. The reference can follow it because it runs on a thread with a large stack of its
// own.
TEST_F(PlotFixture, StoryWalkOfALongChainWithFlushesMatchesTheRecursion) {
    tab("L");
    constexpr int length = 5000;
    for (int id = 1; id <= length; ++id)
        node("L", id, "step", "Richard", {{"for_editor_only", json::object()}});
    for (int id = 1; id < length; ++id)
        link("L", id, id + 1);
    // Every tenth node forks to a side node that merges five nodes on.
    for (int id = 10; id + 5 <= length; id += 10) {
        node("L", 10000 + id, "side", "Player");
        // Socket 2 sends the walk to the side node first while the main line waits as a fork. For
        // id 10 the entries run 10, 10010, 15, then 11 to 14 released by the merge at 15, and then
        // 16.
        link("L", id, 10000 + id, 2);
        link("L", 10000 + id, id + 5);
    }
    load();
    debug_is_debug_mode = false;
    testing::internal::CaptureStdout();
    const auto lists = quelt_check_blockers({"L", 1});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Side nodes hang on 10, 20 and so on up to 4990, the last one with a node five further on.
    // That is 4995 / 10 = 499 of them, 5499 nodes in all.
    EXPECT_EQ(lists.processed_order.size(), static_cast<std::size_t>(length + (length - 5) / 10));
    EXPECT_EQ(names(lists.processed_order), names(plot_test::recursive_order(at("L", 1))));
}

// ---- lint and missing translations ---------------------------------------------------------------

TEST_F(PlotFixture, LintReportsEachFaultOfTheTable) {
    // Taken from the catalogue itself, so the test does not depend on a particular photo. The
    // catalogue must hold at least one entry.
    const std::string known_photo = photo_fixed_entries().begin()->first;
    tab("T");
    node("T", 1, "PHOTO: x");                          // a blank after the colon: "_x"
    node("T", 2, "PHOTO:" + known_photo);              // in the catalogue
    node("T", 3, "VIDEO:clip\nPHOTO:" + known_photo);  // looked up by its video
    node("T", 4, "PASS");                              // first answer a pass: reported
    node("T", 5, "PASS");
    node("T", 6, "other");
    node("T", 7, "CRITICAL");                                        // one pass answer: not reported
    node("T", 8, "", "", {{"type_of_node", 2}, {"key_name", "k"}});  // a setter linked twice to itself
    // Socket 2 makes the pass the first of two answers, which is the case to be reported. Node 7
    // has the same pass as its one answer and must stay silent.
    link("T", 4, 5, 2);
    link("T", 4, 6);
    link("T", 7, 5);
    // Linked to itself twice, node 8 has two successors, which makes it a critical choice, and
    // each of the two links is reported as a loop.
    link("T", 8, 8);
    link("T", 8, 8);
    load();
    testing::internal::CaptureStdout();
    const std::size_t findings = quelt_stupid_process_plot();
    // The second photo name shows how a lookup key is formed: what follows "VIDEO:" is kept, with
    // the line break gone and "PHOTO" in small letters.
    EXPECT_EQ(log_values(testing::internal::GetCapturedStdout()),
              (Strings{"Обрабатываем таб::T::", "Нет фото для::_x::T::1.000000::",
                       "Нет фото для::clipphoto:" + known_photo + "::T::3.000000::",
                       "Больше одного ответа на PASS::T::4.000000::", "Critical choice!::T::8.000000::",
                       "СООБЩЕНИЕ::8.000000::ЗАЦИКЛЕНО!::", "СООБЩЕНИЕ::8.000000::ЗАЦИКЛЕНО!::"}));
    // Two photos, one pass and two loops. The critical choice is logged without being counted.
    EXPECT_EQ(findings, 5u);
}

TEST_F(PlotFixture, MissingReportListsPhrasesWithoutText) {
    tab("T");
    tab("Absent");
    node("T", 1, "translated");
    node("T", 2, "empty entry");
    node("T", 3, "no entry");
    node("T", 4, "PASS");
    node("T", 5, "EMPTY:2");
    node("T", 6, "", "", {{"type_of_node", 2}});
    node("Absent", 529, "tab not in the table", "Player");
    load();
    StoryTextTable table;
    // Node 2 has an entry with no text, node 3 has no entry, and the tab Absent is not in the
    // table at all. All three count as missing.
    table["T"] = {{1, "перевод"}, {2, ""}};
    testing::internal::CaptureStdout();
    // Nodes 2, 3 and 4 and the one in Absent. A pass without text is reported, while the pause in
    // node 5 and the setter in node 6 are not.
    EXPECT_EQ(quelt_check_missing_topics(table), 4u);
    EXPECT_EQ(log_values(testing::internal::GetCapturedStdout()),
              (Strings{"Обрабатываем таб::T::", "MISSING::T::2::", "MISSING::T::3::", "MISSING::T::4::",
                       "Обрабатываем таб::Absent::", "MISSING::Absent::529::"}));
    debug_is_debug_mode = false;
    testing::internal::CaptureStdout();
    quelt_check_missing_topics(table);
    quelt_stupid_process_plot();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// ---- reputation ----------------------------------------------------------------------------------

TEST_F(PlotFixture, ReputationCountsEachMarkedAnswerOnceForTheCharacterAnswered) {
    tab("Sara_Richard");
    const json up = {{"relationships_action", 1}}, down = {{"relationships_action", -1}};
    // Day 3 ("03"): a choice whose answers meet, and a marked answer at the path's end.
    node("Sara_Richard", 1, "question", "Richard", {{"short_name", "03-1"}});
    node("Sara_Richard", 2, "yes", "Player", up);
    node("Sara_Richard", 3, "no", "Player", down);
    node("Sara_Richard", 4, "met", "Richard");
    node("Sara_Richard", 5, "last word", "Player", up);
    link("Sara_Richard", 1, 2, 2);
    link("Sara_Richard", 1, 3);
    // Node 5 follows the point where both answers meet, so it must be counted once for the two
    // paths. Day 3 then has +2 from nodes 2 and 5 and -1 from node 3.
    chain("Sara_Richard", {2, 4, 5});
    link("Sara_Richard", 3, 4);
    // Day 1: the second successor is the merge: the stretch after it is counted once, not twice.
    node("Sara_Richard", 10, "question", "Richard", {{"short_name", "1-1"}});
    node("Sara_Richard", 11, "answer", "Player", up);
    node("Sara_Richard", 12, "merge", "Richard");
    node("Sara_Richard", 13, "after the merge", "Player", down);
    node("Sara_Richard", 14, "marked, but not the player's", "Richard", up);
    node("Sara_Richard", 15, "end", "Richard");
    link("Sara_Richard", 10, 11, 2);
    // On socket 1 and so the second successor: one path goes through 11 and the other straight to
    // 12. Node 13 lies on both and still adds a single -1.
    link("Sara_Richard", 10, 12);
    chain("Sara_Richard", {11, 12, 13, 14, 15});
    // Day 2: a loop of the player's own lines: the steps back find nobody answered.
    node("Sara_Richard", 20, "loop", "Player", {{"short_name", "2-1"}});
    node("Sara_Richard", 21, "loop", "Player", up);
    // Links to 22 before that node is added, which works because nothing is resolved until load().
    chain("Sara_Richard", {20, 21, 22});
    node("Sara_Richard", 22, "x", "Player");
    // Closes the loop between 21 and 22. Going back from the marked answer meets nothing but the
    // player's own lines, so the search has to end without a character and Day 2 stays at zero.
    link("Sara_Richard", 22, 21);
    load();
    testing::internal::CaptureStdout();
    quelt_reputation_process_actor("Richard");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Day 1;     +1;     -1\nDay 2;     +0;     -0\nDay 3;     +2;     -1\n"),
              std::string::npos)
        << out;
    // Seventeen day lines, printed whether or not anything was counted, and the one message about
    // node 14, whose mark is on a line the player does not speak.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 17 + 1);  // one "IT IS BUG" line
    EXPECT_NE(out.find(" -> IT IS BUG::Richard::14.000000::"), std::string::npos);
    debug_is_debug_mode = false;
    testing::internal::CaptureStdout();
    quelt_reputation_process_actor("Richard");
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("IT IS BUG"), std::string::npos);
}

TEST_F(PlotFixture, ReputationTakesGroupChatsThatDoNotListenAndPrintsEveryDay) {
    tab("general_chat");
    node("general_chat", 1, "question", "Bill", {{"short_name", "0-1"}});
    node("general_chat", 2, "yes", "Player", {{"relationships_action", 1}});
    link("general_chat", 1, 2);
    node("general_chat", 3, "x");
    link("general_chat", 2, 3);
    load();
    testing::internal::CaptureStdout();
    quelt_reputation_process_actor("Bill");
    quelt_reputation_process_actor("Elizabeth");  // no tab
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(out.starts_with("Day 0;     +1;     -0\n")) << out;
    // Two characters with 17 days each. Elizabeth has no tab here and still gets all her lines,
    // filled with zeros.
    EXPECT_EQ(std::count(out.begin(), out.end(), '+'), 34);
    // A group chat that listens is no conversation with its members: none of its answers count.
    for (character_row& row : db_characters)
        if (row.key == "general_chat")
            row.info.is_listening = true;
    // Makes sure the changed row is the one the tool asks about, since otherwise zeros below would
    // prove nothing.
    ASSERT_TRUE(chat_room_get_is_listening("general_chat"));
    testing::internal::CaptureStdout();
    quelt_reputation_process_actor("Bill");
    // The character table is not part of the fixture and SetUp does not restore it, so the flag is
    // cleared right after this output is taken. Left set, it would change the result for later
    // tests in the same process.
    const std::string listening = testing::internal::GetCapturedStdout();
    for (character_row& row : db_characters)
        if (row.key == "general_chat")
            row.info.is_listening = false;
    EXPECT_TRUE(listening.starts_with("Day 0;     +0;     -0\n")) << listening;
    EXPECT_EQ(std::count(listening.begin(), listening.end(), '+'), 17);
    // The order is compared as well as the names, so moving a character in the list fails here.
    EXPECT_EQ(plot_reputation_characters(),
              (Strings{"Elizabeth", "Lieutenant Green", "Richard", "Prosecutor", "Captain Clark", "Lora",
                       "Mother", "Father", "Hanna", "Emily", "Bill"}));
}

}  // namespace
