// The save manager over a save folder of the editor's levels and the shipped ones: its order, its
// search, its scrolling limits, and Load, Delete and Export as a developer uses them.
#include "tools/level_editor/save_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "core/globals.h"
#include "editor_fixture.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_globals.h"
#include "shell/debug_widgets.h"
#include "support/save_dir.h"
#include "tools/level_editor/level_editor.h"

namespace tolvane {
namespace {

// Binary mode keeps the bytes as they are on disk, so the result can be compared with an entry's
// save for exact equality. A file that cannot be opened gives an empty string, not an error.
std::string shipped(const std::string& name) {
    std::ifstream in(std::string(TOLVANE_SOURCE_DATA_DIR) + "/levels/sentence_" + name + ".save", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counted from the folder at run time, so the expected list size follows when a level is added.
// rfind from position 0 is a prefix test.
int shipped_count() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(TOLVANE_SOURCE_DATA_DIR) + "/levels"))
        n += e.path().filename().string().rfind("sentence_", 0) == 0;
    return n;
}

class SaveManagerTest : public LevelEditorFixture {
  protected:
    // A level text with a red goal and a number of turns.
    static std::string level(int red_goal, int turns, const std::string& save_time = "01.05.2026 (10:00)") {
        // Starting from a shipped level gives a text that parses, with only the two goals changed.
        // The parse result is used unchecked, so level 1.1 has to exist and be readable.
        std::string text = shipped("1.1");
        LevelFile file = *dots_level_parse(text, nullptr);
        file.settings.goals["r"] = red_goal;
        file.settings.goals["max_turns"] = turns;
        std::string out = dots_level_text(file.grid, file.settings, -1);
        const std::string key = "\"save_time\":\"";
        // Replaces whatever stands between the key and the next quote. With the time fixed, two
        // calls with the same arguments can be compared as whole strings. A text without the key
        // is returned unchanged.
        if (const size_t at = out.find(key); at != std::string::npos) {
            const size_t from = at + key.size();
            out.replace(from, out.find('"', from) - from, save_time);
        }
        return out;
    }
    // Types a search; the buttons of the entries it takes show on the frame after.
    void search(const std::string& text) {
        input.typed_text_set(text);
        frames(2);
    }
    // Gives null if the press opened nothing. The pointer holds only while the manager is open, so
    // a test that goes Back or loads a level has to call this again.
    o_dots_save_manager* open() {
        press(editor->load_button);
        return rt.first<o_dots_save_manager>();
    }
    std::vector<std::string> names(const o_dots_save_manager& m) const {
        std::vector<std::string> out;
        for (const save_entry* e : m.list_of_saves_filtered)
            out.push_back(e->filename);
        return out;
    }
    // Looks through the whole list, not the filtered one, so it also finds an entry that the
    // search hides. It returns null for an unknown name, which is how a deletion is checked.
    save_entry* entry(o_dots_save_manager& m, const std::string& name) {
        for (const auto& e : m.list_of_saves)
            if (e->filename == name)
                return e.get();
        return nullptr;
    }
};

TEST(SaveManagerNames, TheSearchAndTheFileNames) {
    struct Case {
        const char* name;
        const char* search;
        bool taken;
    };
    // A name is taken when either string is a prefix of the other: "a" and "abc" both pass for
    // "ab", and an empty name or search passes with anything. Case counts, so "Ab" fails.
    const Case cases[] = {{"a", "ab", true},   {"ab", "ab", true}, {"abc", "ab", true}, {"b", "ab", false},
                          {"Ab", "ab", false}, {"abc", "", true},  {"", "ab", true}};
    for (const Case& c : cases)
        EXPECT_EQ(save_manager_matches(c.name, c.search), c.taken) << c.name << " / " << c.search;
    EXPECT_EQ(save_manager_filename("sentence_1.1.save"), "1.1");
    // Only one ".save" is cut from the end, so a level whose own name ends in ".save" keeps it.
    EXPECT_EQ(save_manager_filename("sentence_a.save.save"), "a.save");
}

TEST(SaveManagerNames, TheSummaryNamesColourGoalsAboveZeroInOrder) {
    LevelFile level;
    // Red comes before purple although "p" sorts before "r", so the order is not that of the keys.
    // Green at 0 and the key "14", which is no colour, are left out. The turns have a line of
    // their own, printed even at 0, as the empty level below shows.
    level.settings.goals = {{"p", 2}, {"r", 6}, {"g", 0}, {"max_turns", 3}, {"14", 5}};
    EXPECT_EQ(save_manager_summary(level, "01.05.2026 (10:00)"),
              "01.05.2026 (10:00)\nGoals:\nRed : 6\nPurple : 2\nMax turns: 3\n");
    EXPECT_EQ(save_manager_summary(LevelFile{}, ""), "unknown time\nGoals:\nMax turns: 0\n");
}

TEST_F(SaveManagerTest, ListsEditorSavesAndShippedLevelsByNameByteByByte) {
    for (const char* name : {"a.1", "10.1", "abc", "2.1", "Abc", "1.1"})
        put(std::string("levels/sentence_") + name + ".save", level(6, 3));
    put("levels/sentence_broken.save", "{");
    put("levels/other.save", level(6, 3));  // not a level file's name
    o_dots_save_manager* m = open();
    ASSERT_TRUE(m);
    EXPECT_TRUE(editor->is_hidden);
    const std::vector<std::string> all = names(*m);
    // The four extra entries are a.1, abc, Abc and broken. An unreadable file still gets its
    // entry, while other.save lacks the prefix and gets none.
    EXPECT_EQ(all.size(), static_cast<size_t>(shipped_count()) + 4);  // 1.1, 2.1 and 10.1 once
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    const auto before = [&](const std::string& a, const std::string& b) {
        return std::find(all.begin(), all.end(), a) < std::find(all.begin(), all.end(), b);
    };
    // Names compare as text, not as numbers: '1' is below '2', so 10.1 precedes 2.1. Digits come
    // before capitals, and capitals before small letters.
    EXPECT_TRUE(before("10.1", "2.1"));
    EXPECT_TRUE(before("2.1", "a.1"));
    EXPECT_TRUE(before("Abc", "abc"));
    // The two flags tell three cases apart: a save over a shipped name is edited, a level found
    // only among the shipped ones is shipped, and a save with a name of its own is neither.
    EXPECT_TRUE(entry(*m, "1.1")->edited);
    EXPECT_EQ(entry(*m, "1.1")->save, level(6, 3));  // the editor's copy wins
    EXPECT_TRUE(entry(*m, "1.2")->shipped);
    EXPECT_FALSE(entry(*m, "abc")->shipped || entry(*m, "abc")->edited);
    EXPECT_FALSE(entry(*m, "broken")->decoded_save);
    EXPECT_FALSE(entry(*m, "broken")->fault.empty());
    // The first entries' buttons show in a column at the right edge; those past the view's bottom not.
    const auto* load = rt.find_as<o_button>(m->list_of_saves_filtered[0]->load_button);
    const auto* del = rt.find_as<o_button>(m->list_of_saves_filtered[0]->delete_button);
    EXPECT_TRUE(load->visible);
    EXPECT_EQ(load->y, m->save_region_y);
    EXPECT_GT(del->y, load->y + load->height);
    EXPECT_FALSE(rt.find_as<o_button>(m->list_of_saves_filtered.back()->load_button)->visible);
    // The previews come a batch a frame, so a long list opens at once.
    const size_t left = m->previews_left();
    EXPECT_GT(left, 0u);
    EXPECT_LT(left, all.size());
    // The division rounds down, and the added frame covers the remainder. With 10 left at 4 a
    // frame, 10 / 4 + 1 = 3 frames are enough.
    frames(static_cast<int>(left / o_dots_save_manager::previews_per_frame) + 1);
    EXPECT_EQ(m->previews_left(), 0u);
    // Back closes, and the editor takes its controls again.
    press(m->back_button);
    EXPECT_FALSE(rt.first<o_dots_save_manager>());
    EXPECT_FALSE(editor->is_hidden);
}

TEST_F(SaveManagerTest, TheTypedTextFiltersAndOutlivesTheManager) {
    for (const char* name : {"edit_a", "edit_b", "Edit_c"})
        put(std::string("levels/sentence_") + name + ".save", level(6, 3));
    o_dots_save_manager* m = open();
    search("edit");
    // Edit_c is missing because the match is case sensitive.
    EXPECT_EQ(names(*m), (std::vector<std::string>{"edit_a", "edit_b"}));
    EXPECT_FALSE(rt.find_as<o_button>(entry(*m, "1.1")->load_button)->visible);
    input.typed_text_set("edit_a_longer");  // a name that is a prefix of the text is taken too
    frames(1);
    EXPECT_EQ(names(*m), (std::vector<std::string>{"edit_a"}));
    press(m->back_button);
    // The typed text lives in the input, not in the manager, so a new manager filters by it again.
    m = open();  // reopened, still filtered
    frames(1);
    EXPECT_EQ(names(*m), (std::vector<std::string>{"edit_a"}));
    input.key_down(SDLK_DELETE);  // the Delete key clears the search
    frames(1);
    input.key_up(SDLK_DELETE);
    EXPECT_EQ(input.typed_text(), "");
    EXPECT_EQ(m->list_of_saves_filtered.size(), m->list_of_saves.size());
    // The literal is split because a hex escape takes in every hex digit that follows, and the "e"
    // and "d" of "edit" are hex digits.
    input.typed_text_set("\x7f" "edit");  // so does a text starting with the delete character
    frames(1);
    EXPECT_EQ(m->list_of_saves_filtered.size(), m->list_of_saves.size());
}

TEST_F(SaveManagerTest, TheScrollStaysInItsLimitsForAnyLengthOfList) {
    o_dots_save_manager* m = open();
    for (const size_t n : {size_t{0}, size_t{1}, size_t{300}}) {
        // Only the length matters here, so one entry is repeated n times. This relies on a frame
        // not filtering again while the typed text is unchanged.
        m->list_of_saves_filtered.assign(n, m->list_of_saves.front().get());
        m->scroll = -1e6;
        m->scroll_lerp = 0;
        frames(1);
        // Each entry takes 210 units, and scrolling down makes the scroll negative. For 300
        // entries the limit is -(63000 - region height). A list that fits has the limit 0 and
        // cannot move.
        const double limit = n * 210.0 > m->save_region_height ? -(210.0 * n - m->save_region_height) : 0;
        EXPECT_EQ(m->scroll_limit(), limit) << n;
        EXPECT_EQ(m->scroll, limit) << n;
        m->scroll = 50;
        frames(1);
        EXPECT_EQ(m->scroll, 0) << n;
        // With a limit of 0, dividing the scroll by the limit would be 0 / 0, which is NaN. The
        // empty list is the case to watch.
        EXPECT_FALSE(std::isnan(m->scroll_lerp)) << n;
    }
    // The window's edges: a top of -200 or of the view's height is out.
    EXPECT_FALSE(m->in_window(-200));
    EXPECT_TRUE(m->in_window(-199));
    EXPECT_TRUE(m->in_window(view_h - 1));
    EXPECT_FALSE(m->in_window(view_h));
    // Held in the bar's strip, the list stands at that proportion of its length; a drag elsewhere moves
    // it with the pointer.
    m->list_of_saves_filtered.assign(300, m->list_of_saves.front().get());
    // The middle of the strip between the region's top and the view's bottom. With a top of 200
    // and a view height of 1200 it would be 200 + 500 = 700. Holding there has to give half of the
    // limit.
    const double half = m->save_region_y + (view_h - m->save_region_y) / 2;
    auto [px, py] = port(10, half);
    input.press(px, py);
    frames(1);
    EXPECT_TRUE(m->is_scroll_bar_clicked);
    EXPECT_DOUBLE_EQ(m->scroll, m->scroll_limit() / 2);
    input.release(px, py);
    frames(1);
    EXPECT_FALSE(m->is_scroll_bar_clicked);
    const double before = m->scroll;
    std::tie(px, py) = port(320, 600);
    input.press(px, py);
    frames(1);
    for (int step = 1; step <= 5; ++step) {
        // Each step is 20 view units upwards, scaled to the port's pixels, so five steps move the
        // list by 100. It starts about half-way down 300 entries, so neither limit cuts the move
        // short.
        input.move(px, py - step * 20 * rt.port.height / rt.view.height);
        frames(1);
    }
    input.release(px, py - 100 * rt.port.height / rt.view.height);
    frames(1);
    EXPECT_NEAR(m->scroll, before - 100, 1);
    // Drops the repeated pointers and filters afresh with a text that takes every name.
    m->list_of_saves_filtered.clear();
    m->filter("");
}

TEST_F(SaveManagerTest, LoadPutsTheLevelIntoTheEditorAndRefusesAnUnreadableOne) {
    put("levels/sentence_edit_a.save", level(6, 3));
    put("levels/sentence_no_time.save", level(2, 4, ""));
    put("levels/sentence_broken.save", "{");
    o_dots_save_manager* m = open();
    search("broken");
    press(entry(*m, "broken")->load_button);
    // Only the start of the message is pinned, since the reason after it comes from reading the
    // file.
    EXPECT_EQ(m->status_line.rfind("Not loaded: broken is unreadable: ", 0), 0u) << m->status_line;
    EXPECT_EQ(rt.first<o_dots_save_manager>(), m);
    search("edit_a");
    press(entry(*m, "edit_a")->load_button);
    EXPECT_FALSE(rt.first<o_dots_save_manager>());
    EXPECT_FALSE(editor->is_hidden);
    EXPECT_EQ(level_name, "edit_a");
    EXPECT_EQ(level_save_time, "01.05.2026 (10:00)");
    // Compares just the first 40 characters, the start of the board's text. The goals and the save
    // time are checked by themselves.
    EXPECT_EQ(dots_level_save(editor->grid_of_level_editor).substr(0, 40), level(6, 3).substr(0, 40));
    EXPECT_EQ(ui_get_goal_value("r"), 6);
    EXPECT_EQ(ui_get_goal_value("max_turns"), 3);
    m = open();
    search("no_time");
    press(entry(*m, "no_time")->load_button);
    EXPECT_EQ(level_save_time, "unknown time");
}

TEST_F(SaveManagerTest, DeleteTakesAHeldPressOnceAndSaysWhyItCouldNot) {
    for (const char* name : {"edit_a", "edit_b", "edit_c"})
        put(std::string("levels/sentence_") + name + ".save", level(6, 3));
    // One changed cell marks the board, so the comparison at the end of the test would notice if a
    // deletion replaced it.
    editor->grid_of_level_editor.at(0, 0) = *level_cell_from_text(R"({"o":{"t":2}})", nullptr);
    const std::string board = dots_level_save(editor->grid_of_level_editor);
    o_dots_save_manager* m = open();
    search("edit");
    press(entry(*m, "edit_a")->delete_button, 1);  // a tap does nothing
    EXPECT_TRUE(exists("levels/sentence_edit_a.save"));
    // Held 45 frames and 90 more: edit_a goes, and edit_b, moved up under the finger, stays.
    press(entry(*m, "edit_a")->delete_button, 46 + 90);
    EXPECT_FALSE(exists("levels/sentence_edit_a.save"));
    EXPECT_FALSE(entry(*m, "edit_a"));
    EXPECT_TRUE(exists("levels/sentence_edit_b.save"));
    EXPECT_EQ(names(*m), (std::vector<std::string>{"edit_b", "edit_c"}));
    // A file that cannot be deleted keeps its entry and says why.
    std::filesystem::remove(dir_ / "levels/sentence_edit_b.save");
    // A directory stands where the file was. It needs something inside, because an empty directory
    // can be removed by the same std::filesystem::remove that deletes a file.
    std::filesystem::create_directories(dir_ / "levels/sentence_edit_b.save/inside");
    press(entry(*m, "edit_b")->delete_button, 46);
    EXPECT_TRUE(entry(*m, "edit_b"));
    EXPECT_EQ(m->status_line.rfind("Not deleted: ", 0), 0u) << m->status_line;
    // A shipped level is refused.
    search("1.1");
    press(entry(*m, "1.1")->delete_button, 46);
    EXPECT_TRUE(entry(*m, "1.1"));
    EXPECT_EQ(m->status_line, "Not deleted: 1.1 is a shipped level (content/levels/)");
    // The editor's board is untouched throughout.
    EXPECT_EQ(dots_level_save(editor->grid_of_level_editor), board);
}

TEST_F(SaveManagerTest, DeletingAnEditedShippedLevelGivesTheShippedOneBack) {
    put("levels/sentence_1.1.save", level(50, 1));
    o_dots_save_manager* m = open();
    search("1.1");
    press(entry(*m, "1.1")->delete_button, 46);
    EXPECT_FALSE(exists("levels/sentence_1.1.save"));
    // The entry is looked up again after the deletion and has to exist before its fields are read.
    // The name stays in the list, now with the shipped file's exact bytes.
    ASSERT_TRUE(entry(*m, "1.1"));
    EXPECT_TRUE(entry(*m, "1.1")->shipped);
    EXPECT_EQ(entry(*m, "1.1")->save, shipped("1.1"));
}

TEST_F(SaveManagerTest, ExportShowsTheLevelTextWholeAndTheManagerStays) {
    // A 10 x 10 board of dots on iceblocks, some 7 KB.
    BoardGrid grid(10, 10);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            grid.at(x, y) = *level_cell_from_text(R"({"o":{"c":"r","t":1},"s":{"4":{"h":2,"t":4}}})", nullptr);
    LevelFile file = *dots_level_parse(level(6, 3), nullptr);
    const std::string text = dots_level_text(grid, file.settings, -1);
    // Makes sure the text is longer than 4096 bytes, so that an export cut at that size would fail
    // the comparison with the prompt's text.
    ASSERT_GT(text.size(), 4096u);
    put("levels/sentence_big.save", text);
    o_dots_save_manager* m = open();
    search("big");
    ASSERT_TRUE(entry(*m, "big")->decoded_save) << entry(*m, "big")->fault;
    press(entry(*m, "big")->export_button);
    ASSERT_TRUE(input.prompt().is_open());
    EXPECT_EQ(input.prompt().caption(), "Copy this string");
    EXPECT_EQ(input.prompt().text(), text);
    // The prompt has to be closed before checking that the same manager, not a new one, is still
    // there.
    input.prompt().cancel();
    frames(2);
    EXPECT_EQ(rt.first<o_dots_save_manager>(), m);
}

}  // namespace
}  // namespace tolvane
