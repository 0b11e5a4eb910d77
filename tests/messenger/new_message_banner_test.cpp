// The new-message banner over the real story engine: where a tap on it is taken and what it opens, the
// release it consumes, and the one line it shows beside the portrait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/gfx/text_measure.h"
#include "localisation/language.h"
#include "messenger/messenger.h"
#include "narrative/story_engine_harness.h"
#include "puzzle/dots_core.h"
#include "shell/screen_transitions.h"

namespace tolvane::testing {
namespace {

// Made after the banner, so it steps after it: notes whether a release was still there for it.
class ReleaseProbe : public engine::Instance {
  public:
    void on_step() override {
        if (engine::Input* in = engine::Current<engine::Input>::find(); in && in->released())
            ++releases_seen;
    }
    int releases_seen = 0;
};

class NewMessageBannerTest : public StoryEngineTest {
  protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        setenv("TOLVANE_DATA_DIR", TOLVANE_TEST_FIXTURES_DIR "/messenger", 1);
        language_plot_init(language_plot_locale_en);
        put("chat.kestel_save", R"({"current_player":2,"plot":[{"tab":"Bot","track":1,"messages":[1]},)"
                                R"({"tab":"Sara_Richard","track":1,"messages":[1]}]})");
        begin();
    }
    // A fresh run on the chats tab, with the port, the view and the GUI layer of one size, so that a tap
    // lands where it is given.
    void begin() {
        restart();
        transition_scripts_register();
        rt->port = {view_w, view_h};
        rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt->gui_width = view_w;
        rt->gui_height = view_h;
        frames(2);
    }
    // A banner for "Sara_Richard" slid in and resting, with the probe made after it.
    o_ui_new_message_notification* banner_resting() {
        auto* banner =
            dynamic_cast<o_ui_new_message_notification*>(ui_show_notification("Sara_Richard", "Hi"));
        EXPECT_NE(banner, nullptr);
        if (!banner)
            return nullptr;
        probe = rt->create<ReleaseProbe>(0, 0, 0);
        frames(62);
        EXPECT_TRUE(banner->is_current());
        EXPECT_EQ(banner->y, screen_shift_top);
        return banner;
    }
    void tap(double x, double y) {
        input->press(x, y);
        frames(1);
        input->release(x, y);
        frames(1);
    }
    std::string open_tab() {
        const o_chat_message_list* list = chat_message_list();
        return list ? list->current_tab_name : "";
    }

    ReleaseProbe* probe = nullptr;
};

TEST_F(NewMessageBannerTest, ATapOpensTheAnnouncedChatUnlessItIsOpenAndAlwaysDismisses) {
    struct Case {
        const char* name;
        const char* open_before;  // "" for the chats tab
        double tap_y;             // relative to the banner's top edge
        bool reopened;            // the chat screen is made anew for the announced chat
    };
    for (const Case& c :
         {Case{"on the chats tab", "", 60, true}, Case{"in another chat", "Bot", 60, true},
          Case{"in its own chat", "Sara_Richard", 60, false},
          Case{"in the status bar above it", "Bot", -30, true}, Case{"on its bottom edge", "", 125, true}}) {
        SCOPED_TRACE(c.name);
        begin();
        if (*c.open_before)
            open(c.open_before);
        const engine::InstanceId list_before =
            chat_message_list() ? chat_message_list()->id() : engine::noone;
        o_ui_new_message_notification* banner = banner_resting();
        ASSERT_NE(banner, nullptr);
        const engine::InstanceId id = banner->id();
        ASSERT_GE(banner->y + c.tap_y, 0);
        tap(200, banner->y + c.tap_y);
        EXPECT_EQ(probe->releases_seen, 0) << "the release was consumed";
        ASSERT_TRUE(run_until([&] { return !rt->exists(id); }, 70)) << "the banner leaves at once";
        frames(30);
        EXPECT_EQ(open_tab(), "Sara_Richard");
        ASSERT_NE(chat_message_list(), nullptr);
        EXPECT_EQ(chat_message_list()->id() != list_before, c.reopened);
    }
}

// In another chat, where a taken tap would open the announced one.
TEST_F(NewMessageBannerTest, NoTapBelowItNorDuringThePuzzle) {
    struct Case {
        const char* name;
        double tap_y;
        bool in_puzzle;
    };
    for (const Case& c : {Case{"below its bottom edge", 126, false}, Case{"during the puzzle", 60, true}}) {
        SCOPED_TRACE(c.name);
        begin();
        open("Bot");
        const engine::InstanceId list_before = chat_message_list()->id();
        o_ui_new_message_notification* banner = banner_resting();
        ASSERT_NE(banner, nullptr);
        engine::Instance* board = c.in_puzzle ? rt->create<o_dots_core>(0, 0, 0) : nullptr;
        EXPECT_EQ(is_in_mini_game(), c.in_puzzle);
        tap(200, banner->y + c.tap_y);
        EXPECT_EQ(probe->releases_seen, 1) << "the release was left to others";
        EXPECT_TRUE(banner->is_current());
        frames(30);
        EXPECT_TRUE(rt->exists(banner->id())) << "still resting";
        ASSERT_NE(chat_message_list(), nullptr);
        EXPECT_EQ(chat_message_list()->id(), list_before);
        if (board)
            rt->destroy(board);
    }
}

TEST_F(NewMessageBannerTest, ABannerWithoutATabIsAnErrorThatRemovesIt) {
    o_ui_new_message_notification* banner = banner_resting();
    ASSERT_NE(banner, nullptr);
    banner->tab_name.clear();
    const engine::InstanceId id = banner->id();
    open("Bot");
    tap(200, banner->y + 60);
    EXPECT_TRUE(has_error_with("tab_name empty!"));
    EXPECT_FALSE(rt->exists(id));
    frames(30);
    EXPECT_EQ(open_tab(), "Bot");
}

// Without a window every byte measures no_window_char_width, so a Cyrillic character is twice as wide
// as a Latin one: the clip is worked out in characters of the measured line.
TEST_F(NewMessageBannerTest, TheShownLineIsTheFirstLineClippedToTheRoomByCharacters) {
    o_ui_new_message_notification* banner = banner_resting();
    ASSERT_NE(banner, nullptr);
    // view width − (x0 + 137) − 24, x0 = view width / 2 − 320.
    const double room = view_w - (view_w / 2.0 - 320 + 137) - 24;
    const int latin_fit = static_cast<int>(room / engine::no_window_char_width);
    const std::string fits(static_cast<std::size_t>(latin_fit), 'a');
    std::string cyrillic;
    for (int i = 0; i < latin_fit; ++i)
        cyrillic += "ж";
    std::string cyrillic_half;
    for (int i = 0; i < latin_fit / 2 - 3; ++i)
        cyrillic_half += "ж";
    struct Case {
        std::string text, shown;
    };
    for (const Case& c : std::vector<Case>{
             {"New message", "New message"},
             {"First line\nsecond line", "First line"},
             {fits, fits},
             {fits + "b", fits.substr(0, static_cast<std::size_t>(latin_fit) - 3) + "..."},
             {cyrillic, cyrillic_half + "..."},
             {"\nhidden", ""},
         }) {
        banner->text = c.text;
        EXPECT_EQ(banner->shown_line(), c.shown) << c.text;
    }
    // No room at all still gives "..." and never a negative cut.
    banner->padding = 600;
    banner->text = "A line too long for any room";
    EXPECT_EQ(banner->shown_line(), "...");
}

}  // namespace
}  // namespace tolvane::testing
