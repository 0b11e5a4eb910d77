/*
 * Drives the debug object by keys, by a clicked button and by direct calls, and checks what
 * reaches the dialogue controller and the save file. Both the plot jump and the skip end in the
 * controller's pending chat, which the tests read as tab, id and delay. That state stays until it
 * is cleared, so tests expecting no change clear it first. Debug and night mode are globals shared
 * between tests, and teardown switches them off.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "game/debug/debug_object.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_graph.h"
#include "shell/shell.h"
#include "support/chat_checks.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// Tab Sara_Richard: an answer (1) leads through a phrase (2) to a topic start (3) of Vudi_Vuve's "b_start"; 5
// and 6 loop; 7 ends. Tab Vudi_Vuve: 20 "b_start" in two parts, 1 in one part, 3 in three.
constexpr const char* project =
    R"({"tabs": [{"name": "Sara_Richard", "id": 1}, {"name": "Vudi_Vuve", "id": 2}]})";
// Node 3 names its target by tab id 2 and "b_start", which has to match the tab list above and the
// short_name of node 20 in the other tab.
constexpr const char* tab_a = R"({"nodes": [
  {"id": 1, "type_of_node": 0, "text": "Yes"}, {"id": 2, "type_of_node": 0, "text": "Fine"},
  {"id": 3, "type_of_node": 3, "topic_start": {"tab_id": 2, "name": "b_start"}},
  {"id": 5, "type_of_node": 0, "text": "Round"}, {"id": 6, "type_of_node": 0, "text": "And round"},
  {"id": 7, "type_of_node": 0, "text": "End"}],
 "links": [{"begin_node_id": 1, "end_node_id": 2, "begin_socket_id": 1},
           {"begin_node_id": 2, "end_node_id": 3, "begin_socket_id": 1},
           {"begin_node_id": 5, "end_node_id": 6, "begin_socket_id": 1},
           {"begin_node_id": 6, "end_node_id": 5, "begin_socket_id": 1}]})";
// In the raw string \n stays a JSON escape, so the parser produces the line breaks around "---"
// that split a text into parts. A split node is addressed by a fraction: the first part of 20 is
// 20.01, while the unsplit node 1 stays 1.
constexpr const char* tab_b = R"({"nodes": [
  {"id": 20, "type_of_node": 0, "short_name": "b_start", "text": "One\n---\nTwo"},
  {"id": 1, "type_of_node": 0, "text": "Single"},
  {"id": 3, "type_of_node": 0, "text": "A\n---\nB\n---\nC"}], "links": []})";

// The debug object over the real story engine: a dialogue controller on the two tabs above and an
// answer panel whose answers and wait the test sets; no chat is open, so the story itself stays still.
class DebugTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        // The plot files and the data folder variable have to be in place before the controller is
        // created, because plot_loaded is checked straight after.
        put("data/plot/kestel.quelt", project);
        put("data/plot/Sara_Richard.dialog", tab_a);
        put("data/plot/Vudi_Vuve.dialog", tab_b);
        // Track 1 is the baseline for the skip tests: a successful skip moves it to 3, a fruitless
        // one leaves it.
        put("chat.kestel_save", R"({"plot":[{"tab":"Sara_Richard","track":1,"messages":[]}]})");
        setenv("TOLVANE_DATA_DIR", (dir_ / "data").c_str(), 1);
        color_init();
        dc = rt.create<o_dialogue_controller>(0, 0, 0);
        ASSERT_TRUE(dc->plot_loaded);
        bar = rt.first<o_menu_top_and_bottom>();
        ASSERT_NE(bar, nullptr);
        answers = rt.create<o_chat_answers>(0, 0, 0);
        chat_message_record answer;
        // Node 1 starts the chain 1 → 2 → 3, so skipping from this answer can reach a topic start.
        answer.db_message_index = message_get_by_id("Sara_Richard", 1);
        answers->list_of_answers = {answer};
        debug = rt.create<o_debug>(0, 0, 0);
    }
    void TearDown() override {
        for (engine::Instance* instance : rt.all<engine::Instance>())
            rt.destroy(instance);
        unsetenv("TOLVANE_DATA_DIR");
        debug_is_debug_mode = false;
        is_night_mode = false;
        SaveDirTest::TearDown();
    }
    // Down and up each get a frame of their own, so pressing the same key again counts as a new
    // press.
    void press(int key) {
        input.key_down(key);
        rt.step_frame();
        input.key_up(key);
        rt.step_frame();
    }
    // The dialogue controller's pending chat and its delay in seconds.
    std::tuple<std::string, double, double> pending() const {
        return {dc->new_pending_chat.tab, dc->new_pending_chat.id, dc->new_pending_chat_delay};
    }
    void forget_pending() { dc->new_pending_chat = message_ref_none; }

    engine::Runtime rt;
    engine::Input input{rt};
    o_dialogue_controller* dc = nullptr;
    o_menu_top_and_bottom* bar = nullptr;
    o_chat_answers* answers = nullptr;
    o_debug* debug = nullptr;
};

TEST_F(DebugTest, KeysActOnlyInDebugModeAndDTurnsItOff) {
    press(SDLK_n);
    press(SDLK_d);
    EXPECT_FALSE(is_night_mode);
    EXPECT_FALSE(debug_is_debug_mode);
    EXPECT_FALSE(debug->visible);

    // The flag is set directly, as the D press above did not turn the mode on.
    debug_is_debug_mode = true;
    press(SDLK_n);
    EXPECT_TRUE(is_night_mode);
    EXPECT_TRUE(debug->visible);
    press(SDLK_d);
    EXPECT_FALSE(debug_is_debug_mode);
    EXPECT_FALSE(debug->visible);
    // Night mode is still on from the earlier press; a second toggle would turn it off, so staying
    // true shows the key was ignored.
    press(SDLK_n);
    EXPECT_TRUE(is_night_mode);
    is_night_mode = false;
}

TEST_F(DebugTest, PlotJumpTakesTheFirstPartAndIgnoresBadRequests) {
    struct Case {
        const char* request;
        const char* tab;  // "" when the request changes nothing
        double id;
    };
    // The four rejected requests are one without a comma, an empty one, one with a tab the project
    // lacks and one whose id is not a number.
    const Case cases[] = {
        {"Vudi_Vuve,1", "Vudi_Vuve", 1},
        {"Vudi_Vuve,3", "Vudi_Vuve", 3.01},
        {"Vudi_Vuve", "", 0},
        {"", "", 0},
        {"T_X,1", "", 0},
        {"Vudi_Vuve,x", "", 0},
    };
    for (const Case& c : cases) {
        forget_pending();
        // Starts from a menu other than 0, so a jump that switches to the chats can be told from a
        // request that leaves the bar alone.
        bar->active_menu = 2;
        debug_plot_jump(c.request);
        if (*c.tab == '\0') {
            EXPECT_TRUE(dc->new_pending_chat.is_none()) << c.request;
            EXPECT_EQ(bar->active_menu, 2) << c.request;
            continue;
        }
        const auto [tab, id, delay] = pending();
        EXPECT_EQ(tab, c.tab) << c.request;
        // 3.01 has no exact binary form, hence the tolerance.
        EXPECT_NEAR(id, c.id, 1e-9) << c.request;
        EXPECT_EQ(delay, 4) << c.request;             // the messenger's default for the owner's own chat
        EXPECT_EQ(bar->active_menu, 0) << c.request;  // the chats tab shows
    }
}

TEST_F(DebugTest, SkipButtonShowsOnlyWhileWaitingAndJumpsToTheNextTopic) {
    auto* skip = rt.find_as<o_button>(debug->skip_button);
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->text, "SKIP");
    debug_is_debug_mode = true;
    rt.step_frame();
    EXPECT_FALSE(skip->visible);  // a message is still being typed

    forget_pending();
    answers->is_wait_answer = true;
    rt.step_frame();
    EXPECT_TRUE(skip->visible);
    // The skip takes the open chat's tab for the answer.
    rt.create<o_chat_message_list>(0, 0, 0)->current_tab_name = "Sara_Richard";
    skip->is_clicked = true;
    rt.step_frame();
    // From answer 1 the first links lead through 2 to topic start 3, which points at node 20 of
    // the other tab; its text has two parts, so the pending id is 20.01.
    const auto [tab, id, delay] = pending();
    EXPECT_EQ(tab, "Vudi_Vuve");
    EXPECT_NEAR(id, 20.01, 1e-9);
    EXPECT_EQ(delay, 1);
    // The chat that was left is saved at the topic start itself, node 3, not at the answer.
    EXPECT_EQ(tolvane::testing::saved_chat_track("Sara_Richard"), 3);
}

TEST_F(DebugTest, SkipWithoutATopicStartChangesNothing) {
    forget_pending();
    debug_story_skip(*message_get_by_id("Sara_Richard", 7));  // the chain ends
    // 5 links to 6 and 6 back to 5, so the walk has to notice the loop for this call to return.
    debug_story_skip(*message_get_by_id("Sara_Richard", 5));  // first links go round
    EXPECT_TRUE(dc->new_pending_chat.is_none());
    EXPECT_EQ(tolvane::testing::saved_chat_track("Sara_Richard"), 1);
}

TEST_F(DebugTest, SaveDumpIsOneMinifiedLine) {
    std::filesystem::remove(dir_ / "chat.kestel_save");
    EXPECT_EQ(debug_get_savefile(), "{}");
    // 2.50 comes back as 2.5, so the dump is parsed and written anew, not merely stripped of
    // spaces.
    put("chat.kestel_save", "{\n  \"plot\": [ {\"tab\": \"Sara_Richard\", \"track\": 2.50} ]\n}");
    EXPECT_EQ(debug_get_savefile(), R"({"plot":[{"tab":"Sara_Richard","track":2.5}]})");
    EXPECT_EQ(debug_get_relationship(), "");
}

}  // namespace
}  // namespace tolvane
