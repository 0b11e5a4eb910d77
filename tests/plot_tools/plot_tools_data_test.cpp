// The plot tools on the story's own plot: the figures the authors rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/data/files.h"
#include "narrative/plot_graph.h"
#include "plot_fixture.h"
#include "story_text/story_text_parts.h"
#include "tools/plot/plot_tools.h"

namespace {

using namespace tolvane;
using namespace tolvane::plot_tools;
using plot_test::log_values;
using Strings = std::vector<std::string>;

// Uses the base class for its temporary folder and debug mode, but loads the plot from the data
// folder instead of calling load(). The figures below are exact counts of that plot, so adding or
// removing a phrase there changes them.
class StoryPlot : public plot_test::PlotFixture {
  public:
    void SetUp() override {
        PlotFixture::SetUp();
        const auto problem = plot_context_load(engine::files_data_dir() / "plot");
        ASSERT_FALSE(problem) << *problem;
    }
    std::size_t text_phrases() {
        std::size_t count = 0;
        for (const plot_tab& entry : self().database.project_tabs())
            for (const plot_node& node : self().database.tab(entry.name)->dialog.nodes)
                count += plot_is_text_phrase(node);
        return count;
    }
};

// Keeps a line once however many of the words it holds, in the order logged, so a test can pin the
// sequence of some messages and ignore the others.
Strings containing(const Strings& lines, std::initializer_list<std::string_view> words) {
    Strings out;
    for (const std::string& line : lines)
        if (std::any_of(words.begin(), words.end(),
                        [&](std::string_view w) { return line.find(w) != line.npos; }))
            out.push_back(line);
    return out;
}

TEST_F(StoryPlot, BlockerReportMeetsTheBlockersAndContactsInStoryOrder) {
    testing::internal::CaptureStdout();
    quelt_check_blockers({"Sara_Richard", 43});
    const Strings lines = log_values(testing::internal::GetCapturedStdout());
    EXPECT_EQ(containing(lines, {"plot blocker", "level list", "list complete", "Добавляем"}),
              (Strings{"Добавляем персонажа::oliver::", "level list unlocker::0.000000::",
                       "plot blocker::3.000000::", "Добавляем персонажа::may_mother::",
                       "Добавляем персонажа::hanna_mother::", "Добавляем персонажа::Missis_Fisher::",
                       "level list unlocker::1.000000::", "plot blocker::4.000000::",
                       "level list unlocker::2.000000::", "plot blocker::5.000000::", "list complete::"}));
    EXPECT_EQ(self().findings, 0u);
}

TEST_F(StoryPlot, StoryExportWritesEveryReachedPhraseAfterAHeader) {
    debug_is_debug_mode = false;
    plot_file file;
    plot_file_open(file, dir_ / "story.csv");
    plot_file_write_row(file, plot_story_export_header());
    const plot_walk_lists lists = quelt_save_plot_for_translate({"Sara_Richard", 43}, file);
    // Closed before reading back, so that the reader gets the complete file.
    ASSERT_TRUE(plot_file_close(file));
    const auto read = sheet_read_file(dir_ / "story.csv");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.grid.front().front(), "mark");
    ASSERT_GT(read.grid.size(), 1u);
    EXPECT_EQ(read.grid[1][1] + " " + read.grid[1][3], "Sara_Richard 43");
    // Counts phrases, not rows of the sheet: the header is skipped, and a further part of a text
    // has an empty mark cell.
    const auto rows =
        std::count_if(read.grid.begin() + 1, read.grid.end(), [](const auto& r) { return !r[0].empty(); });
    const std::vector<const plot_node*> unreached = plot_walk_unreached(lists);
    // Each text phrase is either written or listed as unreached: 1357 + 13 = 1370, the total the
    // branch export test expects too.
    EXPECT_EQ(static_cast<std::size_t>(rows) + unreached.size(), text_phrases());
    EXPECT_EQ(rows, 1357);
    EXPECT_EQ(unreached.size(), 13u);
    // Compares node addresses, so both walks must enter the same nodes in the same order.
    EXPECT_EQ(lists.processed_order, plot_test::recursive_order(*message_get_by_id("Sara_Richard", 43.0)));
}

TEST_F(StoryPlot, BranchExportReadsBackWithEveryTextPartInItsCell) {
    debug_is_debug_mode = false;
    quelt_process_plot(dir_ / "plot_export.csv");
    const auto read = sheet_read_file(dir_ / "plot_export.csv");
    ASSERT_TRUE(read.ok) << read.error;
    std::size_t headers = 0, trailers = 0, rows = 0;
    std::set<const plot_node*> covered;
    const plot_node* current = nullptr;
    std::size_t part = 0;
    // Sorts the rows into four kinds: a branch header, an empty row, a row with a mark that begins
    // a phrase, and a row without one that holds the next part of the current phrase.
    for (std::size_t i = 0; i < read.grid.size(); ++i) {
        const auto& row = read.grid[i];
        if (row[1].starts_with("Dialog ")) {
            ++headers;
            continue;
        }
        if (std::all_of(row.begin(), row.end(), [](const std::string& c) { return c.empty(); })) {
            // A branch ends with two empty rows, and the pair is counted at its first row, the one
            // followed by another empty row. The size test keeps the last row of the sheet from
            // looking past the end.
            trailers +=
                i + 1 < read.grid.size() && std::all_of(read.grid[i + 1].begin(), read.grid[i + 1].end(),
                                                        [](const std::string& c) { return c.empty(); });
            // With no current phrase, a continuation row straight after a trailer fails the check
            // below instead of being matched to the previous branch.
            current = nullptr;
            continue;
        }
        if (!row[0].empty()) {
            ++rows;
            current = message_get_by_id(row[1], row[3]);
            ASSERT_NE(current, nullptr) << row[1] << " " << row[3];
            covered.insert(current);
            part = 0;
        } else {
            ++part;
        }
        ASSERT_NE(current, nullptr) << "row " << i + 1;
        // The expected parts come from the loaded node, not from the sheet, so part k of the text
        // must stand in the k-th row of its phrase.
        const auto parts = plot_text_split(*current->text);
        ASSERT_LT(part, parts.size()) << current->tab_name << " " << current->id;
        EXPECT_EQ(row[4], parts[part]) << current->tab_name << " " << current->id;
    }
    EXPECT_EQ(headers, 93u);
    EXPECT_EQ(trailers, 93u);
    // There are 585 more rows than text phrases, because a phrase can be written more than once.
    // The set of covered nodes is what shows that none is left out.
    EXPECT_EQ(rows, 1955u);
    EXPECT_EQ(covered.size(), text_phrases());
    EXPECT_EQ(text_phrases(), 1370u);
}

TEST_F(StoryPlot, DialogueDumpHoldsEveryPhrase) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(quelt_export_all_dialogs(dir_ / "dialogs.txt"), 1419u);
    EXPECT_EQ(log_values(testing::internal::GetCapturedStdout()),
              (Strings{"DIALOGS COUNT: ::1419.000000::"}));
}

TEST_F(StoryPlot, LintFindsNothingButTheCriticalChoices) {
    testing::internal::CaptureStdout();
    // Critical choices are logged but not counted as findings, hence 0 beside the 28 lines
    // expected below.
    EXPECT_EQ(quelt_stupid_process_plot(), 0u);
    const Strings lines = log_values(testing::internal::GetCapturedStdout());
    EXPECT_EQ(containing(lines, {"Обрабатываем таб"}).size(), 25u);
    EXPECT_EQ(containing(lines, {"Critical choice!"}).size(), 28u);
    // The total rules out a line of any other kind.
    EXPECT_EQ(lines.size(), 25u + 28u);
}

TEST_F(StoryPlot, MissingReportFindsOnlyThePassPhrasesInEachTranslation) {
    debug_is_debug_mode = false;
    for (const auto* code : {"ru", "de", "fr"})
        EXPECT_EQ(quelt_check_missing_topics(
                      story_text_table_read(std::string("plot/story_text_") + code + ".json")),
                  7u)
            << code;
    // The figure equals the 1370 text phrases and the 7 pass phrases together.
    EXPECT_EQ(quelt_check_missing_topics(story_text_table_read("plot/story_text_en.json")), 1377u);
}

TEST_F(StoryPlot, ReputationCountsEachMarkedAnswerOnce) {
    testing::internal::CaptureStdout();
    quelt_reputation_process_plot();
    const std::string out = testing::internal::GetCapturedStdout();
    int total = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("Day "))
            continue;
        const auto plus = line.find('+'), minus = line.find('-');
        // stoi stops at the semicolon, so "Day 0;     +2;     -2" adds 2 + 2 = 4. Both signs are
        // summed as amounts and do not cancel out.
        total += std::stoi(line.substr(plus + 1)) + std::stoi(line.substr(minus + 1));
    }
    EXPECT_EQ(total, 56);
    // The line break before the name ties the match to a heading line, so the six days are those
    // printed directly under Richard.
    EXPECT_NE(out.find("\nRichard\nDay 0;     +2;     -2\nDay 1;     +1;     -1\nDay 2;     +2;     -2\n"
                       "Day 3;     +0;     -0\nDay 4;     +1;     -1\nDay 5;     +0;     -0\n"),
              std::string::npos);
}

}  // namespace
