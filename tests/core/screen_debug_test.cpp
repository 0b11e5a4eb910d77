/*
 * Drives the debug object through a real runtime and input, with recording lambdas in place of the
 * screens around it. Each test starts from a small plot project written to disk and loaded into a
 * database that is made current. A key press, a jump request or a click on the skip button then
 * ends as entries in pending, tracks or menus, which the tests compare. The hooks, the current
 * database and the debug flag are global, so TearDown puts them back.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/debug/debug_object.h"
#include "core/debug/ui_button.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/startup/screen_neighbours.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "narrative/plot_graph.h"
#include "save_dir.h"

namespace tolvane {
namespace {

// Carries the button's state only: a click here is the test setting is_clicked, not a pointer
// event.
struct FakeButton : engine::Instance, UiButtonState {};

// Tab T_A: an answer (1) leads through a phrase (2) to a topic start (3) of T_B's "b_start"; 5 and 6
// loop; 7 ends. Tab T_B: 20 "b_start" in two parts, 1 in one part, 3 in three.
constexpr const char* project = R"({"tabs": [{"name": "T_A", "id": 1}, {"name": "T_B", "id": 2}]})";
// Node 3 names its target by short_name, not by id, so a skip has to search T_B for "b_start" to
// arrive at node 20.
constexpr const char* tab_a = R"({"nodes": [
  {"id": 1, "type_of_node": 0, "text": "Yes"}, {"id": 2, "type_of_node": 0, "text": "Fine"},
  {"id": 3, "type_of_node": 3, "topic_start": {"tab_id": 2, "name": "b_start"}},
  {"id": 5, "type_of_node": 0, "text": "Round"}, {"id": 6, "type_of_node": 0, "text": "And round"},
  {"id": 7, "type_of_node": 0, "text": "End"}],
 "links": [{"begin_node_id": 1, "end_node_id": 2, "begin_socket_id": 1},
           {"begin_node_id": 2, "end_node_id": 3, "begin_socket_id": 1},
           {"begin_node_id": 5, "end_node_id": 6, "begin_socket_id": 1},
           {"begin_node_id": 6, "end_node_id": 5, "begin_socket_id": 1}]})";
// A line of three dashes splits a text into parts. A jump shows this in the id it asks for: nodes
// 20 and 3 become 20.01 and 3.01, while the one-part node 1 stays 1.
constexpr const char* tab_b = R"({"nodes": [
  {"id": 20, "type_of_node": 0, "short_name": "b_start", "text": "One\n---\nTwo"},
  {"id": 1, "type_of_node": 0, "text": "Single"},
  {"id": 3, "type_of_node": 0, "text": "A\n---\nB\n---\nC"}], "links": []})";

class DebugTest : public SaveDirTest {
  protected:
    // The files must exist before load reads them, and ui_button_create must be set before o_debug
    // is created, because the debug object gets its skip button through that hook.
    void SetUp() override {
        SaveDirTest::SetUp();
        put("plot/kestel.quelt", project);
        put("plot/T_A.dialog", tab_a);
        put("plot/T_B.dialog", tab_b);
        ASSERT_TRUE(database.load((dir_ / "plot").string()).ok);
        plot_database_set_current(&database);
        color_init();
        ScreenNeighbours& n = screen_neighbours();
        // Hands back the id, which is what the debug object keeps in skip_button; the test turns
        // it into a FakeButton again with find_as.
        n.ui_button_create = [this](double x, double y, const std::string& text) {
            auto* button = rt.create<FakeButton>(x, y, 0);
            button->text = text;
            return button->id();
        };
        n.chat_set_pending_chat = [this](const std::string& tab, double id, double delay) {
            pending.emplace_back(tab, id, delay);
        };
        n.chat_room_set_track = [this](const std::string& tab, double track) {
            tracks.emplace_back(tab, track);
        };
        n.menu_go_to = [this](int tab) { menus.push_back(tab); };
        n.chat_answers_is_wait_answer = [this] { return waits; };
        // Relies on T_A being loaded. A skip starts from this node and walks 1, 2, 3.
        n.chat_answers_first_answer = [this]() -> std::optional<plot_node> {
            plot_node answer = *message_get_by_id("T_A", 1);
            return answer;
        };
        debug = rt.create<o_debug>(0, 0, 0);
    }
    void TearDown() override {
        // The database dies with the fixture and the hooks capture this, so neither may stay
        // reachable after the test.
        plot_database_set_current(nullptr);
        screen_neighbours_reset();
        debug_is_debug_mode = false;
        SaveDirTest::TearDown();
    }
    // One step sees the key down and another sees it up, so pressing the same key twice counts as
    // two presses and not as one held key.
    void press(int key) {
        input.key_down(key);
        rt.step_frame();
        input.key_up(key);
        rt.step_frame();
    }

    // Declared before input, which is built on it; members are destroyed in reverse order, so
    // input goes first.
    engine::Runtime rt;
    engine::Input input{rt};
    PlotDatabase database;
    o_debug* debug = nullptr;
    bool waits = false;
    std::vector<std::tuple<std::string, double, double>> pending;
    std::vector<std::pair<std::string, double>> tracks;
    std::vector<int> menus;
};

TEST_F(DebugTest, KeysActOnlyInDebugModeAndDTurnsItOff) {
    press(SDLK_n);
    press(SDLK_d);
    EXPECT_FALSE(is_night_mode);
    EXPECT_FALSE(debug_is_debug_mode);
    EXPECT_FALSE(debug->visible);

    debug_is_debug_mode = true;
    press(SDLK_n);
    EXPECT_TRUE(is_night_mode);
    EXPECT_TRUE(debug->visible);
    press(SDLK_d);
    EXPECT_FALSE(debug_is_debug_mode);
    EXPECT_FALSE(debug->visible);
    press(SDLK_n);
    EXPECT_TRUE(is_night_mode);
    // The flag is global and TearDown leaves it alone, so the test clears it itself.
    is_night_mode = false;
}

TEST_F(DebugTest, PlotJumpTakesTheFirstPartAndIgnoresBadRequests) {
    debug_plot_jump("T_B,1");
    debug_plot_jump("T_B,3");
    debug_plot_jump("T_B");
    debug_plot_jump("");
    debug_plot_jump("T_X,1");
    debug_plot_jump("T_B,x");
    // Only the first two requests get through. No comma, an empty string, an unknown tab and an id
    // that is no number are each dropped, and they must not switch the menu either, hence just two
    // entries in menus.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0], std::make_tuple(std::string("T_B"), 1.0, -1.0));
    EXPECT_EQ(std::get<0>(pending[1]), "T_B");
    EXPECT_NEAR(std::get<1>(pending[1]), 3.01, 1e-9);
    EXPECT_EQ(menus, (std::vector<int>{0, 0}));
}

TEST_F(DebugTest, SkipButtonShowsOnlyWhileWaitingAndJumpsToTheNextTopic) {
    auto* skip = rt.find_as<FakeButton>(debug->skip_button);
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->text, "SKIP");
    debug_is_debug_mode = true;
    rt.step_frame();
    EXPECT_FALSE(skip->visible);  // a message is still being typed

    waits = true;
    rt.step_frame();
    EXPECT_TRUE(skip->visible);
    skip->is_clicked = true;
    rt.step_frame();
    // The walk stops at node 3, whose topic start leads to node 20 in two parts, so the id is
    // 20.01. The track is set on the tab being left: T_A at node 3.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(std::get<0>(pending[0]), "T_B");
    EXPECT_NEAR(std::get<1>(pending[0]), 20.01, 1e-9);
    EXPECT_EQ(std::get<2>(pending[0]), 1);
    EXPECT_EQ(tracks, (std::vector<std::pair<std::string, double>>{{"T_A", 3}}));
}

// Returning at all is part of the check: 5 and 6 link to each other, so a walk that only follows
// first links would never end.
TEST_F(DebugTest, SkipWithoutATopicStartChangesNothing) {
    debug_story_skip(*message_get_by_id("T_A", 7));  // the chain ends
    debug_story_skip(*message_get_by_id("T_A", 5));  // first links go round
    EXPECT_TRUE(pending.empty());
    EXPECT_TRUE(tracks.empty());
}

TEST_F(DebugTest, SaveDumpIsOneMinifiedLine) {
    EXPECT_EQ(debug_get_savefile(), "{}");
    put("chat.kestel_save", "{\n  \"plot\": [ {\"tab\": \"T_A\", \"track\": 2.50} ]\n}");
    // Spaces and line breaks go and 2.50 becomes 2.5, so the number is written anew, not copied as
    // text.
    EXPECT_EQ(debug_get_savefile(), R"({"plot":[{"tab":"T_A","track":2.5}]})");
    EXPECT_EQ(debug_get_relationship(), "");
}

}  // namespace
}  // namespace tolvane
