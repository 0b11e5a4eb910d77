// The chats tab over the real story engine: its borders, the tap that opens a chat by its tab name and
// the developer keys that act only in debug mode.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "localisation/language.h"
#include "messenger/messenger.h"
#include "narrative/story_engine_harness.h"
#include "services/services_globals.h"
#include "shell/screen_transitions.h"

namespace tolvane::testing {
namespace {

class ChatsTabTest : public StoryEngineTest {
  protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        setenv("TOLVANE_DATA_DIR", TOLVANE_TEST_FIXTURES_DIR "/messenger", 1);
        language_plot_init(language_plot_locale_en);
    }
    void TearDown() override {
        debug_is_debug_mode = false;
        StoryEngineTest::TearDown();
    }
    // A start with the port, the view and the GUI layer of one size, so that a tap lands where it is given.
    void start_on(const std::string& rows) {
        put("chat.kestel_save", R"({"current_player":2,"plot":[)" + rows + "]}");
        start();
        transition_scripts_register();
        rt->port = {view_w, view_h};
        rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt->gui_width = view_w;
        rt->gui_height = view_h;
        frames(2);
    }
    void tap(double x, double y) {
        input->press(x, y);
        frames(1);
        input->release(x, y);
        frames(1);
    }
    static std::string row(const std::string& tab, double track) {
        return R"({"tab":")" + tab + R"(","track":)" + number_to_text(track) + R"(,"messages":[1]})";
    }
};

TEST_F(ChatsTabTest, BordersCountOnlyTheCurrentOwnersRows) {
    // Four of owner 2 and one of owner 1: 4 x 140 - 15 = 545 fits the view, so the list only springs.
    start_on(row("Bot", 1) + "," + row("Bill_Jeremy", 1) + "," + row("Sara_Richard", 1) + "," +
             row("general_chat", 1) + "," + row("Vudi_Vuve", 1));
    const o_menu_chat_list* chats = menu_chat_list();
    ASSERT_NE(chats, nullptr);
    EXPECT_EQ(chat_list_get_number_of_chats(2), 4);
    EXPECT_EQ(chat_list_get_number_of_chats(1), 1);
    EXPECT_DOUBLE_EQ(chats->top_border_begin, 15);
    EXPECT_DOUBLE_EQ(chats->top_border_end, 515);
    EXPECT_DOUBLE_EQ(chats->bottom_border_begin, 15);
    EXPECT_DOUBLE_EQ(chats->bottom_border_end, -485);

    // Ten rows overflow: the bottom border lies at the view's height less the content and the bars.
    chat_room_characters_link_init();
    for (int i = 0; i < 6; ++i)
        db_chatroom_characters.push_back({"extra" + std::to_string(i), {{"Bot"}, false, 2}});
    chat_room_calc_border(chat_list_header_height(), chat_list_tab_bar_height());
    // Only the five records that exist count; six more links add no rows.
    EXPECT_DOUBLE_EQ(chats->bottom_border_begin, 15);
    for (int i = 0; i < 6; ++i)
        chat_room_new("extra" + std::to_string(i), {1}, 1, start_time, noone);
    chat_room_calc_border(chat_list_header_height(), chat_list_tab_bar_height());
    const double content = 10 * 140 - 15;
    EXPECT_DOUBLE_EQ(chats->bottom_border_begin,
                     view_h - content - chat_list_header_height() - chat_list_tab_bar_height());
    EXPECT_DOUBLE_EQ(chats->bottom_border_end, chats->bottom_border_begin - 500);
}

TEST_F(ChatsTabTest, ATapOpensTheShownRowsChatByName) {
    start_on(row("Bot", 1) + "," + row("Bill_Jeremy", 1) + "," + row("Sara_Richard", 11) + "," +
             row("general_chat", 1));
    const int taps = vibration_tap_count;
    // The third shown row is the fourth record: owner 1's "Bill_Jeremy" is neither shown nor counted.
    const double y = 2 * 140 + menu_chat_list()->scroll_draw + chat_list_header_height() + 50;
    tap(300, y);
    ASSERT_NE(chat_message_list(), nullptr);
    EXPECT_EQ(chat_message_list()->current_tab_name, "general_chat");
    EXPECT_EQ(vibration_tap_count, taps + 1);
    EXPECT_FALSE(menu_chat_list()->visible);
}

TEST_F(ChatsTabTest, DeveloperKeysActOnlyInDebugMode) {
    start_on(row("Bot", 1));
    int restarts = 0;
    rt->set_restart_hook([&] { ++restarts; });
    o_menu_chat_list* chats = menu_chat_list();
    for (const bool debug : {false, true}) {
        debug_is_debug_mode = debug;
        chats->bottom_border_begin = 999;
        input->key_down('u');
        frames(1);
        input->key_up('u');
        EXPECT_EQ(chats->bottom_border_begin == 999, !debug) << debug;
        input->key_down('r');
        frames(1);
        input->key_up('r');
        frames(1);
        EXPECT_EQ(restarts, debug ? 1 : 0) << debug;
        if (debug)
            break;
    }
}

}  // namespace
}  // namespace tolvane::testing
