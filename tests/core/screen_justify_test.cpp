#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/draw/justify.h"

namespace tolvane {
namespace {

using Placed = JustifyPlacedWord;

// Without a window the engine measures every byte 10 units wide and "1j" 20 high, so the default line
// height is 25.
class JustifyTest : public ::testing::Test {
  protected:
    template <class... Options>
    double lay_out(const JustifyWords& words, double x_min, double x_max, double y, Options... options) {
        const JustifyLayout layout = justify_layout_text(words, x_min, x_max, y, 0, options...);
        placed = layout.words;
        return layout.height;
    }
    std::vector<Placed> placed;
};

TEST_F(JustifyTest, WordListsOfTheSplittingRules) {
    struct Case {
        std::string text;
        JustifyWords words;
    };
    const Case cases[] = {
        {"", {{"#", 0}}},
        {"a", {{"a", 10}, {"#", 0}}},
        {"ab cd", {{"ab", 20}, {"cd", 20}, {"#", 0}}},
        {"a  b", {{"a ", 20}, {"b", 10}, {"#", 0}}},  // extra spaces stay with the word before
        {" a", {{"#", 0}, {"a", 10}, {"#", 0}}},      // a leading space starts a paragraph
        {"a###b", {{"a", 10}, {"#", 0}, {"#", 0}, {"#", 0}, {"b", 10}, {"#", 0}}},
        {"a# b", {{"a#", 10}, {"b", 10}, {"#", 0}}},  // "#" before a space breaks the line: "a" wide
        {"a\r\nb", {{"a", 10}, {"#", 0}, {"b", 10}, {"#", 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(justify_create_words_list(c.text, 0), c.words) << c.text;
}

TEST_F(JustifyTest, EmptyAndSingleWord) {
    EXPECT_EQ(lay_out(justify_create_words_list("", 0), 0, 100, 7), 0);
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(lay_out(justify_create_words_list("a", 0), 45, 100, 7), 25);
    EXPECT_EQ(placed, (std::vector<Placed>{{45, 7, "a"}}));
}

TEST_F(JustifyTest, LinesStretchToTheRightEdgeAndAWordWiderThanTheLineStandsAlone) {
    const JustifyWords words = justify_create_words_list("ab cd efghijklmnopq rs tu", 0);
    EXPECT_EQ(lay_out(words, 0, 100, 0, 0, 4, 40), 120);
    const std::vector<Placed> expected = {
        {0, 0, "ab"},
        {80, 0, "cd"},             // gap 60
        {0, 40, "efghijklmnopq"},  // 130 wide: a line of its own, nothing drawn over it
        {0, 80, "rs"},
        {24, 80, "tu"},  // last line left-aligned
    };
    EXPECT_EQ(placed, expected);
}

TEST_F(JustifyTest, AWordWiderThanTheLineEndsTheLineBeforeIt) {
    // First and last of a paragraph, after a one-word line and with the first-line indent.
    const JustifyWords words = justify_create_words_list("efghijklmnopq ab#ab efghijklmnopq", 0);
    EXPECT_EQ(lay_out(words, 0, 100, 0, 10, 4, 40, 0), 160);
    const std::vector<Placed> expected = {
        {10, 0, "efghijklmnopq"},
        {0, 40, "ab"},
        {10, 80, "ab"},
        {0, 120, "efghijklmnopq"},
    };
    EXPECT_EQ(placed, expected);
}

TEST_F(JustifyTest, IndentOnlyOnJustifiedFirstLinesAndParagraphGaps) {
    // Defaults: indent 50 (-1 keeps it), gap 4, line 25, paragraph gap 4.
    const JustifyWords words = justify_create_words_list("ab cd ef#gh ij###kl", 0);
    const double height = lay_out(words, 0, 110, 0, -1, -1, -1);
    const std::vector<Placed> expected = {
        {50, 0, "ab"}, {90, 0, "cd"},   // indented first line, gap (110-50-40)
        {0, 25, "ef"},                  // then the paragraph's last line from x_min
        {0, 54, "gh"}, {24, 54, "ij"},  // one-line paragraph: left-aligned, no indent
        {0, 91, "kl"},                  // three marks: three paragraph gaps
    };
    EXPECT_EQ(placed, expected);
    EXPECT_EQ(height, 116);
}

}  // namespace
}  // namespace tolvane
