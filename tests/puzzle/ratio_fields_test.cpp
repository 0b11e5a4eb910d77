// The flexible ratio table as text fields: what each cell shows and reads, the grid's layout, lookups
// through typed texts, and the table's deletion; the two developer utilities over level files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/runtime/runtime.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "puzzle/ratio_utilities.h"
#include "puzzle/puzzle_test_support.h"
#include "shell/debug_widgets.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// Fixture for the ratio table's cells. The table and its settings are globals that outlive a test,
// so both are reset before and after each one. The cells hold instance ids, and the text itself
// lives in a button of the runtime below.
class RatioFieldsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        flexible_ratio_table = FlexibleRatioTable{};
        flex_ratio_settings.reset();
    }
    // The clean runs while rt still exists, since members are destroyed after TearDown. It leaves
    // the table present with no columns, so a new table is assigned to bring back the state "no
    // table yet".
    void TearDown() override {
        dots_flexible_ratio_clean();
        flexible_ratio_table = FlexibleRatioTable{};
        flex_ratio_settings.reset();
    }
    // Column comes first, then row. Row 0 holds the free-cell thresholds, 1 to 4 the link and
    // square ratios, 5 to 9 the bags. The columns are dereferenced unchecked, so the table must be
    // built before this is called.
    o_text_button* field(size_t column, size_t row) {
        return rt.find_as<o_text_button>((*flexible_ratio_table.columns)[column][row].field);
    }
    // Writes the text straight into the button, as if typed. A failed ASSERT leaves only this
    // helper, so the calling test runs on after the failure is recorded.
    void type(size_t column, size_t row, const std::string& text) {
        ASSERT_TRUE(field(column, row));
        field(column, row)->text = text;
    }

    engine::Runtime rt;
};

TEST_F(RatioFieldsTest, CellsShowTwoDecimalsButKeepTheirNumbersUntilEdited) {
    // The lists are, in order, the bags, link, link reduced, square and square reduced. With no
    // settings given there are two columns, with thresholds 0 and -1; lists that are too short are
    // filled with 0. Two columns of ten rows make the 20 buttons counted below.
    dots_flexible_ratio_build_ui({{"r", {9}}, {"g", {0.001, 9}}}, {0.333, 0.6}, {0.2, 0}, {0.3}, {});
    ASSERT_TRUE(flexible_ratio_table.columns);
    ASSERT_EQ(flexible_ratio_table.columns->size(), 2U);
    EXPECT_EQ(rt.count<o_text_button>(), 20);
    struct Shown {
        size_t column, row;
        const char* prefix;
        const char* text;
    };
    // Whole numbers show without decimals ("9", "-1") and others with two, so 0.333 shows as 0.33
    // and 0.001 as 0.00. The link and square rows carry their prefix in the first column only,
    // while thresholds and bags repeat it.
    for (const Shown& s : std::vector<Shown>{{0, 0, "Free Cells: ", "0"},
                                             {1, 0, "Free Cells: ", "-1"},
                                             {0, 1, "Link Reduced: ", "0.20"},
                                             {0, 2, "Link: ", "0.33"},
                                             {1, 2, "", "0.60"},
                                             {0, 4, "Square: ", "0.30"},
                                             {1, 4, "", "0"},
                                             {0, 3, "Square Reduced: ", "0"},
                                             {0, 5, "Red Bag: ", "9"},
                                             {1, 5, "Red Bag: ", "0"},
                                             {0, 6, "Green Bag: ", "0.00"},
                                             {1, 9, "Purple Bag: ", "0"}}) {
        const o_text_button* f = field(s.column, s.row);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->beg_text, s.prefix) << s.column << "," << s.row;
        EXPECT_EQ(f->text, s.text) << s.column << "," << s.row;
        EXPECT_FALSE(f->visible);
    }
    // The stored numbers are what is read: 0.333 and a bag of 0.001 that still lets green come.
    EXPECT_EQ(dots_flexible_ratio_get_value_list("link_ratio"), (std::vector<double>{0.333, 0.6}));
    EXPECT_EQ(dots_flexible_ratio_get_value_list("g"), (std::vector<double>{0.001, 9}));
    // The threshold -1 leaves the second column out, so this reads 0.001 from the first. Read back
    // from the shown "0.00" it would be 0 and green would never come.
    EXPECT_GT(dots_flexible_ratio_get_value("g", 10), 0);
    EXPECT_EQ(dots_flexible_ratio_get_value_list("settings"), (std::vector<double>{0, -1}));
    // An unknown name gives an empty list instead of a failure.
    EXPECT_TRUE(dots_flexible_ratio_get_value_list("nothing").empty());
    // A typed text is read from then on; one that is no number keeps the cell's own.
    type(0, 2, "0.5");
    EXPECT_DOUBLE_EQ(dots_flexible_ratio_get_value("link_ratio", 10), 0.5);
    type(0, 2, "half");
    // The fallback is the number the cell was built with, 0.333, and not the 0.5 typed before.
    EXPECT_DOUBLE_EQ(dots_flexible_ratio_get_value("link_ratio", 10), 0.333);
}

TEST_F(RatioFieldsTest, LookupsReadThresholdsAndValuesTypedIntoTheCells) {
    dots_flexible_ratio_build_ui({}, {0, 0}, {}, {}, {});
    struct Case {
        const char *t0, *t1, *v0, *v1;
        double free, expected;
    };
    // Between two thresholds the value is interpolated: at 25 free cells between 10 and 40 it is
    // 0.2 + 0.4 * 15 / 30 = 0.4. Outside them the nearer end holds, and the columns may stand in
    // either order. With both at 20, the second value holds at 20 and the first at 21. A threshold
    // of -1 takes its column out; with both out, the first value is used.
    const Case cases[] = {
        {"0", "-1", "0.45", "0", 70, 0.45},  {"10", "40", "0.2", "0.6", 25, 0.4},
        {"10", "40", "0.2", "0.6", 5, 0.2},  {"10", "40", "0.2", "0.6", 55, 0.6},
        {"30", "10", "0.2", "0.6", 20, 0.4}, {"20", "20", "0.2", "0.6", 20, 0.6},
        {"20", "20", "0.2", "0.6", 21, 0.2}, {"-1", "15", "0.2", "0.6", 3, 0.6},
        {"-1", "-1", "0.2", "0.6", 3, 0.2},
    };
    for (const Case& c : cases) {
        // All four cells are typed anew for each case, because the fields keep their text from the
        // case before.
        type(0, 0, c.t0);
        type(1, 0, c.t1);
        type(0, 2, c.v0);
        type(1, 2, c.v1);
        EXPECT_NEAR(dots_flexible_ratio_get_value("link_ratio", c.free), c.expected, 1e-9)
            << c.t0 << "/" << c.t1 << " at " << c.free;
    }
}

TEST_F(RatioFieldsTest, TheGridIsLaidOutByColumnAndRowAndTheTableIsDeletedColumnByColumn) {
    // Nothing to lay out before the table exists.
    dots_flexible_ratio_visible(true);
    EXPECT_FALSE(flexible_ratio_table.columns);
    // Three thresholds make three columns, hence 30 buttons instead of 20.
    flex_ratio_settings = std::vector<double>{0, 10, 20};
    dots_flexible_ratio_build_ui({}, {}, {}, {}, {});
    dots_flexible_ratio_visible(true);
    for (size_t column : {0U, 1U, 2U})
        for (size_t row : {0U, 9U}) {
            const o_text_button* f = field(column, row);
            ASSERT_TRUE(f);
            EXPECT_TRUE(f->visible);
            // The second column stands 275 px right of the first and the third only 85 px further.
            // Rows are 55 px apart, so row 9 lies at 100 + 495 = 595.
            EXPECT_EQ(f->x, (std::vector<double>{30, 305, 390})[column]);
            EXPECT_EQ(f->y, 100 + 55.0 * static_cast<double>(row));
        }
    // A rebuild keeps the table shown and leaves no field of the old one.
    dots_flexible_ratio_build_ui({}, {}, {}, {}, {});
    // A frame runs before each count, so that fields destroyed by the call above have had time to
    // leave the runtime.
    rt.step_frame();
    EXPECT_EQ(rt.count<o_text_button>(), 30);
    EXPECT_TRUE(field(2, 9)->visible);
    // Deleting column 1 takes its ten buttons, 30 to 20, but the column keeps its place and its
    // numbers. The settings therefore still read 10 in the middle without a field to show it.
    dots_flexible_ratio_delete(1);
    rt.step_frame();
    EXPECT_EQ(rt.count<o_text_button>(), 20);
    EXPECT_EQ(flexible_ratio_table.columns->size(), 3U);
    EXPECT_EQ(dots_flexible_ratio_get_value_list("settings"), (std::vector<double>{0, 10, 20}));
    dots_flexible_ratio_clean();
    rt.step_frame();
    EXPECT_EQ(rt.count<o_text_button>(), 0);
    // Cleaning leaves a table with zero columns, which is not the same as having no table at all.
    ASSERT_TRUE(flexible_ratio_table.columns);
    EXPECT_TRUE(flexible_ratio_table.columns->empty());
}

TEST_F(RatioFieldsTest, AFieldOfAnotherRuntimeIsNeverTouched) {
    {
        // This runtime lives only in the inner block. When it ends, the global table still holds
        // the ids of its buttons.
        engine::Runtime earlier;
        dots_flexible_ratio_build_ui({}, {0.45}, {}, {}, {});
    }
    // The ids of the gone runtime may name this runtime's instances: they are neither read nor destroyed.
    const engine::InstanceId other = ui_text_button_create(0, 0, "", "7", "");
    // A rebuild normally removes the old fields. Here the old ids could match the button just
    // made, so the table has to know which runtime they came from.
    dots_flexible_ratio_build_ui({}, {0.2}, {}, {}, {});
    rt.step_frame();
    EXPECT_TRUE(rt.exists(other));
    // Reading 0.2 shows that the new cell is used, and neither the old 0.45 nor the 7 of the
    // unrelated button.
    EXPECT_DOUBLE_EQ(dots_flexible_ratio_get_value("link_ratio", 0), 0.2);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// The utilities work on files in the save folder, so these tests need no runtime and no board.
class RatioUtilitiesTest : public SaveDirTest {};

TEST_F(RatioUtilitiesTest, ForceSaveTurnsSingleNumbersIntoTwoColumnsAndKeepsLists) {
    const std::string legacy = test::puzzle_fixture("legacy.save");
    ASSERT_TRUE(debug_force_save_to_flex_verison(Value::parse(legacy), "old_1"));
    const std::string once = contents("levels/sentence_old_1.save");
    const Value written = Value::parse(once);
    // A single number becomes the first column and 0 the second, so 0.45 turns into [0.45,0] and 0
    // into [0,0]. Settings that are not ratios, such as max_turns, stay single numbers, and no
    // thresholds are added.
    EXPECT_EQ(written["goals"]["link_ratio"], Value::parse("[0.45,0]"));
    EXPECT_EQ(written["chance"]["p"], Value::parse("[0,0]"));
    EXPECT_EQ(written["goals"]["max_turns"], 5);
    EXPECT_FALSE(written.contains("flex_ratio_settings"));
    // A file already in list form is kept as it is, and still loads.
    ASSERT_TRUE(debug_force_save_to_flex_verison(written, "old_2"));
    // The whole text is compared, so a second conversion must not wrap the lists again or change
    // the formatting.
    EXPECT_EQ(contents("levels/sentence_old_2.save"), once);
    const std::optional<LevelFile> level = dots_level_parse(once);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->settings.ratio_rows.at("link_ratio"), (std::vector<double>{0.45, 0}));
    // The name is a level name, never a path.
    for (const char* name : {"../escape", "a/b", ""})
        EXPECT_FALSE(debug_force_save_to_flex_verison(written, name)) << name;
    EXPECT_FALSE(exists("escape.save"));
    EXPECT_FALSE(exists("sentence_.save"));
}

TEST_F(RatioUtilitiesTest, TheTurnTableNamesABrokenFileAndItsFault) {
    put("levels/sentence_1.1.save", test::puzzle_fixture("legacy.save"));
    put("levels/sentence_2.1.save", "{\"goals\":{}}");
    put("levels/other.save", "{}");
    // Two files are counted: the broken one still gets a row, with the reason in place of its
    // turns, while other.save is passed over because of its name.
    EXPECT_EQ(dots_export_info(), 2);
    EXPECT_EQ(contents("sentence_levels_turns_number.csv"),
              "sentence_1.1.save;5;\nsentence_2.1.save;refused: no \"level\";\n");
}

}  // namespace
}  // namespace tolvane
