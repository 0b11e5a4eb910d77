/*
 * Runs byte strings through the reader of a semicolon-separated sheet and cell lists through its
 * writer, then joins the two. Reading yields a result with ok, error, warnings and grid, so
 * accepted input is judged by its whole grid and refused input by a fragment of its error. The
 * writer is held to exact bytes. The last test sends random grids through both, so a change to
 * quoting on one side has to be matched on the other.
 */
#include "tools/plot/sheet.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using tolvane::plot_tools::sheet_grid;
using tolvane::plot_tools::sheet_read_text;
using tolvane::plot_tools::sheet_row_text;
using tolvane::plot_tools::sheet_style;
using tolvane::plot_tools::sheet_text;

// The UTF-8 byte order mark. sheet_text puts it before the first row; a sheet lacking it still
// reads, at the cost of one warning.
const std::string bom = "\xEF\xBB\xBF";

// Rows are padded with empty cells to the widest row: "a", an empty line and ";" give three rows
// of two cells. Inside quotes CR LF, CR and LF each become one LF, and an unquoted backslash
// followed by n becomes a line break too.
TEST(PlotSheet, ReadsEachCaseOfTheDialect) {
    struct reading_case {
        const char* what;
        std::string bytes;
        sheet_grid grid;
        std::string warning = "";  // what a row end other than CR LF is told by
    };
    const reading_case cases[] = {
        {"CR LF rows", bom + "a;b\r\nc;d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"LF rows", bom + "a;b\nc;d\n", {{"a", "b"}, {"c", "d"}}, "rows end with LF"},
        {"lone CR rows", bom + "a;b\rc;d", {{"a", "b"}, {"c", "d"}}, "rows end with CR"},
        {"an empty row is a row", bom + "a\r\n\r\n;\r\n", {{"a", ""}, {"", ""}, {"", ""}}},
        {"quoted ;", bom + "\"x;y\";z\r\n", {{"x;y", "z"}}},
        {"doubled quotes", bom + "\"say \"\"hi\"\"\"\r\n", {{"say \"hi\""}}},
        {"quoted line breaks", bom + "\"one\r\ntwo\rthree\nfour\";b\r\n", {{"one\ntwo\nthree\nfour", "b"}}},
        {"backslash n", bom + "one\\ntwo\r\n", {{"one\ntwo"}}},
        {"blanks are kept", bom + " a ; b\t\r\n", {{" a ", " b\t"}}},
        {"short rows filled", bom + "a;b;c\r\nd\r\n", {{"a", "b", "c"}, {"d", "", ""}}},
        {"last row without an end", bom + "a;b", {{"a", "b"}}},
        {"UTF-8 text", bom + "Не спишь?;é\r\n", {{"Не спишь?", "é"}}},
    };
    for (const reading_case& c : cases) {
        const auto read = sheet_read_text(c.bytes);
        ASSERT_TRUE(read.ok) << c.what << ": " << read.error;
        EXPECT_EQ(read.grid, c.grid) << c.what;
        // An empty expectation demands no warnings at all, so the CR LF cases also prove that the
        // reader stays silent on them.
        if (c.warning.empty()) {
            EXPECT_TRUE(read.warnings.empty()) << c.what;
        } else {
            // Stops the test on a wrong count, because the next line indexes the first warning.
            ASSERT_EQ(read.warnings.size(), 1u) << c.what;
            EXPECT_NE(read.warnings[0].find(c.warning), std::string::npos) << c.what;
        }
    }
    const auto without_bom = sheet_read_text("a;b\r\n");
    ASSERT_TRUE(without_bom.ok);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(without_bom.grid, (sheet_grid{{"a", "b"}}));
    EXPECT_EQ(without_bom.warnings.size(), 1u);
}

TEST(PlotSheet, RefusesBadSheetsNamingRowAndColumn) {
    struct refusal {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // Rows and columns count from 1, and an unclosed quote is reported where it opened. 4096
    // semicolons make 4097 cells, one over the row limit. The last case is one huge cell, yet the
    // file message is expected, so total size is tested before cell size. The NUL is appended as a
    // counted string because a literal would end at it.
    const refusal cases[] = {
        {"UTF-16",
         "\xFF\xFE"
         "a\0;\0",
         "row 1, column 1: a UTF-16"},
        {"bad UTF-8", bom + "a;b\r\nc;\xC3(\r\n", "row 2, column 2: invalid UTF-8"},
        {"unclosed quote", bom + "a\r\nb;\"open\r\nstill\r\n", "row 2, column 2: a quote opened"},
        {"comma sheet", bom + "tab,id,text\r\nA,1,x\r\n", "cells are separated by ','; save with ';'"},
        {"a cell over the limit", bom + "a;" + std::string((1u << 20) + 1, 'x'),
         "row 1, column 2: a cell over"},
        {"a row over the limit", bom + std::string(4096, ';'), "row 1, column 4097: more than 4096 cells"},
        {"a NUL byte", bom + "a;b\r\nc;d" + std::string(1, '\0') + "\r\n", "row 2, column 2: a NUL byte"},
        {"a quote inside an unquoted cell", bom + "a;b\"c\r\n", "row 1, column 2:"},
        {"a file over the limit", bom + std::string(64u << 20, 'x'), "the file is over 64 MB"},
    };
    for (const refusal& c : cases) {
        const auto read = sheet_read_text(c.bytes, "s.csv");
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(PlotSheet, WritesQuotesOnlyWhereTheReaderNeedsThem) {
    EXPECT_EQ(sheet_row_text({"0", "Sara_Richard", "Richard", "43", "You up?", ""}),
              "0;Sara_Richard;Richard;43;You up?;\r\n");
    // A separator, a quote or a line break each force quotes, while the accented letter alone does
    // not. The line break inside the cell stays a bare LF; CR LF ends only the row.
    EXPECT_EQ(sheet_row_text({"a;b", "say \"hi\"", "one\ntwo", "é"}),
              "\"a;b\";\"say \"\"hi\"\"\";\"one\ntwo\";é\r\n");
    // In this style each cell, the last included, is followed by a semicolon.
    EXPECT_EQ(sheet_row_text({"key", "text"}, sheet_style::all_quoted), "\"key\";\"text\";\r\n");
    EXPECT_EQ(sheet_row_text({}), "\r\n");
    EXPECT_EQ(sheet_text({{"a"}}), bom + "a\r\n");
}

TEST(PlotSheet, WriteThenReadGivesTheSameGrid) {
    // Multi-byte letters are whole pieces, so any joining stays valid UTF-8. No piece holds a
    // backslash, which the reader could turn into a line break.
    const std::vector<std::string> pieces = {"a", ";", "\"", "\n", " ", ",", "é", "Не", "---", "\t", ""};
    // The fixed seed repeats the same grids on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        // Two columns at least: a one-column first row holding "," reads as a comma sheet, refused.
        const std::size_t rows = 1 + random() % 5, columns = 2 + random() % 4;
        sheet_grid grid(rows, std::vector<std::string>(columns));
        for (auto& row : grid)
            for (auto& cell : row)
                for (std::size_t k = random() % 5; k > 0; --k)
                    cell += pieces[random() % pieces.size()];
        for (const sheet_style style : {sheet_style::plain, sheet_style::all_quoted}) {
            const auto read = sheet_read_text(sheet_text(grid, style));
            ASSERT_TRUE(read.ok) << read.error;
            sheet_grid expected = grid;
            // The closing semicolon opens one more empty cell, so a grid of two columns comes back
            // with three.
            if (style == sheet_style::all_quoted)
                for (auto& row : expected)
                    row.emplace_back();  // each cell closes with ";"
            EXPECT_EQ(read.grid, expected);
        }
    }
}

}  // namespace
