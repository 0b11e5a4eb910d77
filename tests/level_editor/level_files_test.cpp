// The editor's file commands driven as a developer drives them: Save under a name, Resize through its
// two prompts, Clear Level's long press and Import, with the faults that must leave files and board
// as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/globals.h"
#include "editor_fixture.h"
#include "engine/data/files.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_globals.h"
#include "shell/debug_widgets.h"
#include "support/save_dir.h"
#include "tools/level_editor/level_editor.h"

namespace tolvane {
namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with its save time's value emptied.
std::string without_save_time(std::string text) {
    const std::string key = "\"save_time\":\"";
    const size_t at = text.find(key);
    if (at != std::string::npos) {
        const size_t from = at + key.size();
        text.erase(from, text.find('"', from) - from);
    }
    return text;
}

class LevelFilesTest : public LevelEditorFixture {
  protected:
    // Answers the open prompt (nullopt: cancels it) and lets the answer arrive and be applied.
    void answer(std::optional<std::string> text) {
        ASSERT_TRUE(input.prompt().is_open());
        text ? input.prompt().answer(*text) : input.prompt().cancel();
        frames(2);
    }
    // Paints a cell with an entry's first values, as a press on it would.
    void paint(int x, int y, int type) {
        PaletteChoice choice;
        level_editor_choose(choice, type);
        level_editor_step_properties(choice, false, false, false, false);
        level_editor_hold_rule(editor->grid_of_level_editor.at(x, y), choice);
    }
    void paint_row_red(int y) {
        for (int x = 0; x < editor->level_width; ++x)
            paint(x, y, piece::dot);
    }
    std::string cell(int x, int y) const { return level_cell_to_text(editor->grid_of_level_editor.at(x, y)); }
    bool any_level_file() const {
        return std::filesystem::exists(dir_ / "levels") && !std::filesystem::is_empty(dir_ / "levels");
    }
};

TEST_F(LevelFilesTest, NamesStayInsideTheLevelsFolder) {
    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"edit_a", true},      {"1.1", true},        {"Уровень 3", true},     {std::string(100, 'a'), true},
        {"", false},           {std::string(101, 'a'), false}, {"x/../../settings", false}, {"../x", false},
        {"a\\b", false},       {".hidden", false},   {" lead", false},        {"tab\there", false},
        {"bad\xC3", false},    {"del\x7F", false},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(level_editor_name_is_valid(c.name, &reason), c.valid) << c.name;
        EXPECT_EQ(reason.empty(), c.valid) << c.name;
    }
}

TEST_F(LevelFilesTest, SaveWritesTheLevelUnderItsNameAndRefusesWhatTheGameWouldNot) {
    paint_row_red(2);
    press(editor->save_button);
    EXPECT_EQ(input.prompt().caption(), "Input save name");
    EXPECT_EQ(input.prompt().text(), "New level");
    answer("edit_a");
    const std::string saved = read_file(dir_ / "levels/sentence_edit_a.save");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), '}');  // no line end after the text
    EXPECT_EQ(without_save_time(saved), without_save_time(dots_level_save(editor->grid_of_level_editor)));
    EXPECT_EQ(level_name, "edit_a");
    EXPECT_EQ(editor->status_line, "Saved levels/sentence_edit_a.save");

    // A path out of the folder, a goal that is no number and a failing disk write nothing, and say why.
    std::filesystem::remove_all(dir_ / "levels");
    press(editor->save_button);
    answer("../x");
    EXPECT_EQ(editor->status_line.rfind("Not saved: ", 0), 0u) << editor->status_line;
    auto* red_goal = rt.find_as<o_text_button>(editor->map_of_conditions_button.at("r")[2]);
    red_goal->text = "abc";
    press(editor->save_button);
    answer("goal_abc");
    EXPECT_EQ(editor->status_line, "Not saved: \"Goal: abc\" of Red is not a number");
    red_goal->text = "6";
    engine::files_inject_fault(engine::FileFault::rename);
    press(editor->save_button);
    answer("full_disk");
    EXPECT_EQ(editor->status_line.rfind("Not saved: ", 0), 0u);
    EXPECT_EQ(level_name, "edit_a");
    EXPECT_FALSE(any_level_file());
    EXPECT_FALSE(std::filesystem::exists(dir_.parent_path() / "x.save"));
}

TEST_F(LevelFilesTest, ResizeTakesAWidthThenAHeightAndKeepsTheTopLeftCells) {
    paint_row_red(0);
    paint(5, 5, piece::space);
    // Both prompts open at once and answer in turn; nothing resizes until both numbers are 1 or more.
    const auto resize = [&](std::optional<std::string> width, std::optional<std::string> height) {
        press(editor->resize_button);
        EXPECT_EQ(input.prompt().count(), 2u);
        EXPECT_EQ(input.prompt().caption(), "Width");
        EXPECT_TRUE(input.prompt().is_number());
        answer(width);
        EXPECT_EQ(input.prompt().caption(), "Height");
        answer(height);
    };
    resize("8", "7");
    EXPECT_EQ(editor->level_width, 8);
    EXPECT_EQ(editor->level_height, 7);
    EXPECT_EQ(cell(0, 0), R"({"o":{"c":"r","t":1}})");
    EXPECT_EQ(cell(5, 5), R"({"o":{"t":2}})");
    EXPECT_EQ(cell(7, 6), "{}");
    EXPECT_EQ(game_field_room_pos_y - 38 + 76 * 7, view_h - 114);  // the board's bottom stays
    resize("12", "4");
    EXPECT_EQ(editor->level_width, 10);
    EXPECT_EQ(editor->level_height, 4);
    resize("5", std::nullopt);  // the height cancelled: held back
    EXPECT_EQ(editor->level_width, 10);
    resize(std::nullopt, "3");  // the earlier width comes back with this height
    EXPECT_EQ(editor->level_width, 5);
    EXPECT_EQ(editor->level_height, 3);
    EXPECT_EQ(cell(4, 0), R"({"o":{"c":"r","t":1}})");
    resize("0", "-3");  // 0 or less holds the resize back
    EXPECT_EQ(editor->level_width, 5);
    EXPECT_EQ(editor->level_height, 3);
    // A text that is no whole number keeps the prompt open, saying so.
    press(editor->resize_button);
    answer("abc");
    EXPECT_EQ(input.prompt().caption(), "Width");
    EXPECT_EQ(input.prompt().note(), "A whole number, please");
    answer("6");
    answer("6");
    EXPECT_EQ(editor->level_width, 6);
    EXPECT_EQ(editor->level_height, 6);
}

TEST_F(LevelFilesTest, ClearLevelEmptiesTheBoardOnlyAfterAHold) {
    paint_row_red(1);
    press(editor->clear_level_button, 1);
    EXPECT_EQ(cell(0, 1), R"({"o":{"c":"r","t":1}})");
    press(editor->clear_level_button, 46);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(cell(x, 1), "{}");
    EXPECT_EQ(editor->level_width, 6);
}

TEST_F(LevelFilesTest, ImportTakesALevelAndRefusesWhatIsNone) {
    const std::string shipped = read_file(std::string(TOLVANE_SOURCE_DATA_DIR) + "/levels/sentence_1.1.save");
    paint_row_red(0);
    press(editor->import_button);
    EXPECT_EQ(input.prompt().caption(), "Input save string");
    answer("hello");
    EXPECT_EQ(cell(0, 0), R"({"o":{"c":"r","t":1}})");  // the board stays
    EXPECT_EQ(level_name, "New level");
    EXPECT_EQ(editor->status_line.rfind("Not imported: ", 0), 0u);
    press(editor->import_button);
    answer(shipped);
    EXPECT_EQ(level_name, "Imported Level");
    EXPECT_EQ(without_save_time(dots_level_save(editor->grid_of_level_editor)), without_save_time(shipped));
}

// A level's sections as Import and Load put them into the widgets: the pile from "pile", else the first
// of "chance", else 0; "% turn: " from "additional", else 10; a missing ratio its start value.
TEST_F(LevelFilesTest, ImportFillsTheWidgetsFromTheLevelOrTheirDefaults) {
    const nlohmann::json shipped =
        nlohmann::json::parse(read_file(std::string(TOLVANE_SOURCE_DATA_DIR) + "/levels/sentence_1.1.save"));
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        std::string key;
        double pile, goal, percent;
        bool on;
    };
    const Case cases[] = {
        {"pile given", [](nlohmann::json& j) { j["pile"]["14"] = 4; }, "14", 4, 0, 0, false},
        {"no pile: chance", [](nlohmann::json& j) { j["pile"].erase("12"); j["chance"]["12"] = {7, 0}; }, "12", 7, 0, 0, false},
        {"neither: 0", [](nlohmann::json& j) { j["pile"].erase("18"); }, "18", 0, 0, 0, false},
        {"no additional: 10", [](nlohmann::json& j) { j.erase("additional"); j["pile"]["14"] = 1; }, "14", 1, 0, 10, false},
        {"switch 0.6 on", [](nlohmann::json& j) { j["enable"]["y"] = 0.6; }, "y", 0, 0, 0, true},
        {"goal", [](nlohmann::json& j) { j["goals"]["r"] = 6; }, "r", 0, 6, 0, true},
    };
    for (const Case& c : cases) {
        nlohmann::json level = shipped;
        c.edit(level);
        std::string fault;
        ASSERT_TRUE(editor->import_level(level.dump(), &fault)) << c.what << ": " << fault;
        EXPECT_EQ(ui_get_chance_value(c.key), c.pile) << c.what;
        EXPECT_EQ(ui_get_goal_value(c.key), c.goal) << c.what;
        EXPECT_EQ(ui_get_additional_value(c.key), c.percent) << c.what;
        EXPECT_EQ(ui_get_is_enable(c.key), c.on ? 1 : 0) << c.what;
    }
    // A missing ratio takes its start value; 0.333 and a bag of 0.001 go back out unedited.
    nlohmann::json level = shipped;
    level["goals"].erase("square_ratio");
    level["goals"]["link_ratio"] = {0.333, 0};
    level["chance"]["y"] = {0.001, 9};
    ASSERT_TRUE(editor->import_level(level.dump(), nullptr));
    const nlohmann::json again = nlohmann::json::parse(dots_level_save(editor->grid_of_level_editor));
    EXPECT_EQ(again["goals"]["square_ratio"], nlohmann::json::parse("[0.3,0]"));
    EXPECT_EQ(again["goals"]["link_ratio"], nlohmann::json::parse("[0.333,0]"));
    EXPECT_EQ(again["chance"]["y"], nlohmann::json::parse("[0.001,9]"));
    EXPECT_NE(dots_level_save(editor->grid_of_level_editor).find("\"link_ratio\":[0.333,0]"), std::string::npos);
}

// A frame with a resize, a save name and an Import text all waiting applies them in that order: the
// file holds the resized board, the editor then the imported one.
TEST_F(LevelFilesTest, ResizeSaveAndImportWaitingInOneFrameApplyInOrder) {
    const std::string shipped = read_file(std::string(TOLVANE_SOURCE_DATA_DIR) + "/levels/sentence_1.1.save");
    editor->new_level_width = 3;
    editor->new_level_height = 2;
    editor->new_level_name_input = "order";
    editor->new_save_input = shipped;
    frames(1);
    const nlohmann::json saved = nlohmann::json::parse(read_file(dir_ / "levels/sentence_order.save"));
    EXPECT_EQ(saved["level_w"], 3);
    EXPECT_EQ(saved["level_h"], 2);
    EXPECT_EQ(editor->level_width, 5);
    EXPECT_EQ(level_name, "Imported Level");
}

// Every shipped level imported into the editor and written again is its own file but for the save time.
TEST_F(LevelFilesTest, EveryShippedLevelComesBackThroughTheEditorAsItWas) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TOLVANE_SOURCE_DATA_DIR) + "/levels")) {
        const std::string text = read_file(entry.path());
        std::string fault;
        ASSERT_TRUE(editor->import_level(text, &fault)) << entry.path() << ": " << fault;
        const std::optional<std::string> again = editor->checked_level_text(&fault);
        ASSERT_TRUE(again) << entry.path() << ": " << fault;
        EXPECT_EQ(without_save_time(*again), without_save_time(text)) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 18);
}

}  // namespace
}  // namespace tolvane
