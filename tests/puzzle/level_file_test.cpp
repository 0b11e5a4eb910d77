/*
 * Takes level files through their round trip: a text is parsed into a grid and settings, or
 * refused with a fault that names the cell, and the writer turns both back into text. Broken
 * levels are mainly made by one edit to a fixture that loads, so that a refusal has one cause. The
 * parser hands its result back, while dots_level_load and dots_level_settings_apply set the
 * puzzle's global settings, which no fixture class resets between these tests.
 */
#include "puzzle/level_file.h"

#include <gtest/gtest.h>

#include "puzzle/ratio_table.h"
#include "puzzle_test_support.h"

namespace tolvane {
namespace {

using test::puzzle_fixture;

// The text of a fixture after `change` edited its JSON.
std::string edited(const std::string& fixture, const std::function<void(Value&)>& change) {
    Value root = Value::parse(puzzle_fixture(fixture));
    change(root);
    return root.dump();
}

// A cell is stored as a text that itself holds JSON, so it is set as a string and not as an
// object. The index must lie inside the array: a larger one would lengthen the level and bring a
// different fault.
void set_cell(Value& root, int index, const std::string& cell) {
    root["level"][static_cast<size_t>(index)] = cell;
}

// Writes a loaded level again under a fixed clock.
std::string save_again(const LevelFile& file) {
    // The clock goes into save_time, so a fixed one is what lets two saves be compared byte for
    // byte.
    return dots_level_text(file.grid, file.settings, 43000.5);
}

TEST(LevelFile, CellsStandColumnByColumn) {
    const std::optional<LevelFile> file = dots_level_parse(puzzle_fixture("round_trip_3x2.save"));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->grid.width(), 3);
    ASSERT_EQ(file->grid.height(), 2);
    // The index is x times the height plus y: 2 * 2 + 1 = 5, the last of six cells.
    EXPECT_EQ(level_cell_index(2, 1, 2), 5);
    EXPECT_FALSE(file->grid.at(2, 1).o);  // the sixth text, "{}"
    EXPECT_EQ(file->grid.at(2, 0).o->t, piece::space);
    EXPECT_EQ(file->grid.at(1, 1).o->h, 2);
    EXPECT_EQ(file->grid.at(0, 1).s.at(4).h, 1);
}

// The first save may differ from the fixture, as an older file is written back with its single
// numbers as two columns; from then on the bytes must not move.
TEST(LevelFile, EveryFixtureSavesTheSameBytesOnItsSecondSave) {
    for (const char* name :
         {"round_trip_3x2.save", "settle_6x6.save", "portal_loop.save", "goal_dots.save", "blockers.save",
          "links_bins.save", "pacmen.save", "legacy.save", "bench_9x9.save"}) {
        const std::optional<LevelFile> first = dots_level_parse(puzzle_fixture(name));
        ASSERT_TRUE(first) << name;
        const std::string once = save_again(*first);
        const std::optional<LevelFile> second = dots_level_parse(once);
        ASSERT_TRUE(second) << name;
        EXPECT_EQ(save_again(*second), once) << name;
        // Equal bytes alone would not show a field that the first save dropped, since both saves
        // would lack it. The cells read from the fixture are therefore compared with those read
        // from the first save.
        for (int x = 0; x < first->grid.width(); ++x)
            for (int y = 0; y < first->grid.height(); ++y)
                EXPECT_EQ(level_cell_to_text(first->grid.at(x, y)), level_cell_to_text(second->grid.at(x, y)))
                    << name << " " << x << "," << y;
        // "dd.mm.yyyy (hh:mm)" of the clock given.
        const size_t at = once.find("\"save_time\":\"");
        ASSERT_NE(at, std::string::npos) << name;
        // 13 is the length of the key with its quotes, colon and opening quote, 18 that of the
        // stamp. Only the punctuation is checked, at 2, 5, 10, 11, 14 and 17, so the digits are
        // free.
        const std::string stamp = once.substr(at + 13, 18);
        EXPECT_EQ(std::string() + stamp[2] + stamp[5] + stamp[10] + stamp[11] + stamp[14] + stamp[17],
                  ".. (:)")
            << stamp;
    }
}

TEST(LevelFile, TheWriterGivesEveryNumberItsShortestForm) {
    BoardGrid grid(1, 1);
    LevelSettings settings;
    // The key r stands in three tables with three values; the comma in the search for "r":1, keeps
    // 12.5 from meeting it.
    settings.enable["r"] = true;
    settings.goals["max_turns"] = 50;
    settings.goals["r"] = 12.5;
    settings.pile["rnd_per_turn"] = 0.001;
    settings.ratio_rows["link_ratio"] = {0.333, 0};
    settings.chance["r"] = {0.2, 9};
    settings.flex_ratio_settings = std::vector<double>{0, -1};
    const std::string text = dots_level_text(grid, settings, 43000.5);
    // Whole numbers bare (a switch is 1, not 1.0), the others as they were set, nothing rounded.
    for (const char* part :
         {"\"enable\":{", "\"r\":1,", "\"max_turns\":50,", "\"r\":12.5,", "\"rnd_per_turn\":0.001}",
          "\"link_ratio\":[0.333,0]", "\"r\":[0.2,9]", "\"flex_ratio_settings\":[0,-1]", "\"level_w\":1,"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    // A trailing .0 could stand before a comma, a bracket or a brace, so each of the three endings
    // is searched for.
    EXPECT_EQ(text.find(".0,"), std::string::npos) << text;
    EXPECT_EQ(text.find(".0]"), std::string::npos) << text;
    EXPECT_EQ(text.find(".0}"), std::string::npos) << text;
}

TEST(LevelFile, AnOlderFileLoadsWithItsSingleNumbersAsTwoColumns) {
    const std::optional<LevelFile> file = dots_level_parse(puzzle_fixture("legacy.save"));
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->settings.additional);
    EXPECT_FALSE(file->settings.flex_ratio_settings);
    EXPECT_EQ(file->settings.ratio_rows.at("link_ratio"), (std::vector<double>{0.45, 0}));
    EXPECT_EQ(file->settings.chance.at("g"), (std::vector<double>{9, 0}));
    // The build takes no level as an argument and works from the applied settings, so this has to
    // come first.
    dots_level_settings_apply(file->settings);
    dots_flexible_ratio_build_from_level();
    // The file has no flex settings, and the build supplies 0 and -1. With 0 in its second column
    // the ratio is still 0.45 at 30.
    EXPECT_EQ(dots_flexible_ratio_get_value_list("settings"), (std::vector<double>{0, -1}));
    EXPECT_DOUBLE_EQ(dots_flexible_ratio_get_value("link_ratio", 30), 0.45);
}

// Each case must also report where it failed: the index of the cell when one cell is at fault, -1
// when it is the file as a whole, its size or its goals.
TEST(LevelFile, BrokenFilesAreRefusedWithTheirFaultAndCell) {
    struct Case {
        const char* name;
        std::string text;
        int cell;
    };
    const auto without = [](const char* key) {
        return edited("round_trip_3x2.save", [key](Value& r) { r.erase(key); });
    };
    const auto cell = [](int index, const char* text) {
        return edited("round_trip_3x2.save", [=](Value& r) { set_cell(r, index, text); });
    };
    const auto goal = [](const char* key, Value value) {
        return edited("round_trip_3x2.save", [=](Value& r) { r["goals"][key] = value; });
    };
    // The level holds 3 * 2 = 6 cells: erasing entry 5 leaves five and an added "{}" makes seven,
    // and both are refused. Counts of -1 and 1000 lie one step outside the range 0 to 999, while a
    // turn block's trn starts at 1, so there 0 is already refused.
    const std::vector<Case> cases = {
        {"missing file", "not_found", -1},
        {"not JSON", "{\"level\":", -1},
        {"an array", "[1,2]", -1},
        {"no level", without("level"), -1},
        {"no level_w", without("level_w"), -1},
        {"no level_h", without("level_h"), -1},
        {"no goals", without("goals"), -1},
        {"no chance", without("chance"), -1},
        {"no pile", without("pile"), -1},
        {"no enable", without("enable"), -1},
        {"width 0", edited("round_trip_3x2.save", [](Value& r) { r["level_w"] = 0; }), -1},
        {"width 11", edited("round_trip_3x2.save", [](Value& r) { r["level_w"] = 11; }), -1},
        {"width 2.5", edited("round_trip_3x2.save", [](Value& r) { r["level_w"] = 2.5; }), -1},
        {"short level", edited("round_trip_3x2.save", [](Value& r) { r["level"].erase(5); }), -1},
        {"long level", edited("round_trip_3x2.save", [](Value& r) { r["level"].push_back("{}"); }), -1},
        {"cell not a text", edited("round_trip_3x2.save", [](Value& r) { r["level"][3] = 7; }), 3},
        {"cell not JSON", cell(4, "{\"o\":"), 4},
        {"cell an array", cell(4, "[]"), 4},
        {"type 0", cell(2, "{\"o\":{\"t\":0}}"), 2},
        {"type 3", cell(2, "{\"o\":{\"t\":3}}"), 2},
        {"type 26", cell(2, "{\"o\":{\"t\":26}}"), 2},
        {"type 28", cell(2, "{\"o\":{\"t\":28}}"), 2},
        {"overlay as object", cell(2, "{\"o\":{\"t\":4,\"h\":1}}"), 2},
        {"object as overlay", cell(2, "{\"s\":{\"14\":{\"t\":14}}}"), 2},
        {"overlay under another key", cell(1, "{\"s\":{\"13\":{\"t\":4,\"h\":1}}}"), 1},
        {"dot colour", cell(0, "{\"o\":{\"t\":1,\"c\":\"x\"}}"), 0},
        {"dot without colour", cell(0, "{\"o\":{\"t\":1}}"), 0},
        {"key rnd", cell(0, "{\"o\":{\"t\":31,\"c\":\"rnd\"}}"), 0},
        {"pacman any", cell(0, "{\"o\":{\"t\":22,\"c\":\"any\",\"h\":2}}"), 0},
        {"twin second colour", cell(0, "{\"o\":{\"t\":17,\"c\":\"r\",\"c2\":\"q\"}}"), 0},
        {"box without ob", cell(0, "{\"o\":{\"t\":15,\"h\":1}}"), 0},
        {"box holding a link", cell(0, "{\"o\":{\"t\":15,\"h\":1,\"ob\":{\"t\":8}}}"), 0},
        {"box holding a bad dot", cell(0, "{\"o\":{\"t\":15,\"h\":1,\"ob\":{\"t\":1,\"c\":\"z\"}}}"), 0},
        {"gate n 1e300", cell(1, "{\"s\":{\"24\":{\"t\":24,\"n\":1e300,\"h\":true}}}"), 1},
        {"stone h 0.5", cell(3, "{\"o\":{\"t\":14,\"h\":0.5}}"), 3},
        {"stone h -1", cell(3, "{\"o\":{\"t\":14,\"h\":-1}}"), 3},
        {"stone h 1000", cell(3, "{\"o\":{\"t\":14,\"h\":1000}}"), 3},
        {"bin n -1", cell(3, "{\"o\":{\"t\":27,\"n\":-1}}"), 3},
        {"turn block trn 0", cell(3, "{\"o\":{\"t\":11,\"trn\":0}}"), 3},
        {"turn block trn 1e300", cell(3, "{\"o\":{\"t\":11,\"trn\":1e300}}"), 3},
        {"boxed stone h 0.5", cell(3, "{\"o\":{\"t\":15,\"h\":1,\"ob\":{\"t\":14,\"h\":0.5}}}"), 3},
        {"goal 2.5", goal("r", 2.5), -1},
        {"goal text", goal("r", "ten"), -1},
        {"no max_turns", edited("round_trip_3x2.save", [](Value& r) { r["goals"].erase("max_turns"); }), -1},
        {"max_turns 0", goal("max_turns", 0), -1},
    };
    for (const Case& c : cases) {
        // A new fault for each case, so that a text or cell from the case before cannot answer for
        // it.
        LevelFault fault;
        EXPECT_FALSE(dots_level_parse(c.text, &fault)) << c.name;
        EXPECT_FALSE(fault.fault.empty()) << c.name;
        EXPECT_EQ(fault.cell_index, c.cell) << c.name << ": " << fault.fault;
    }
    // A refused count names its field.
    LevelFault named;
    EXPECT_FALSE(dots_level_parse(cell(3, "{\"o\":{\"t\":14,\"h\":0.5}}"), &named));
    // The quotes are part of the search, as a bare h would be found in ordinary words.
    EXPECT_NE(named.fault.find("\"h\""), std::string::npos) << named.fault;
    // What may stand: "rnd" dots, "any" colour blocks, flags spelled either way.
    for (const char* ok :
         {"{\"o\":{\"t\":1,\"c\":\"rnd_per_turn\"}}", "{\"o\":{\"t\":10,\"c\":\"any\",\"h\":1}}",
          "{\"s\":{\"24\":{\"t\":24,\"n\":1,\"h\":1}}}", "{\"s\":{\"5\":{\"t\":5,\"n\":1,\"p_t\":1}}}",
          // The edges of the counts' range.
          "{\"o\":{\"t\":14,\"h\":999}}", "{\"o\":{\"t\":27,\"n\":0}}", "{\"o\":{\"t\":11,\"trn\":1}}",
          "{\"o\":{\"t\":11,\"trn\":999}}"})
        EXPECT_TRUE(dots_level_parse(cell(0, ok))) << ok;
}

TEST(LevelFile, TheLoadSetsTheLevelSettingsAndABrokenLoadLeavesThem) {
    const BoardGrid grid = dots_level_load(puzzle_fixture("round_trip_3x2.save"));
    EXPECT_EQ(grid.width(), 3);
    EXPECT_EQ(goals_map.at("r"), 10);
    // What remains of the pile starts equal to the whole pile, and no goal has progress yet.
    EXPECT_EQ(pile_remain_map, pile_map);
    EXPECT_TRUE(goals_progress_map.empty());
    // This load has to come second: r is 10 from the good one, and the broken text returns a grid
    // of width 0 without changing it.
    const BoardGrid broken = dots_level_load("not_found");
    EXPECT_EQ(broken.width(), 0);
    EXPECT_EQ(goals_map.at("r"), 10);
}

}  // namespace
}  // namespace tolvane
