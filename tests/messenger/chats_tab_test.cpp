// The chats tab over the real story engine: its borders, the taps read off the painted rows with each
// strip out under the header, and the developer keys that act only in debug mode.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "localisation/language.h"
#include "messenger/messenger.h"
#include "narrative/story_engine_harness.h"
#include "services/services_globals.h"
#include "shell/screen_transitions.h"
#include "shell/strips.h"
#include "support/gl_test.h"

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

// Which strip stands under the header while the rows are read off the screen and tapped.
struct StripCase {
    const char* name;
    void (*bring_out)(o_dialogue_controller&, engine::Input&);
};

const StripCase strip_cases[] = {
    {"none", [](o_dialogue_controller&, engine::Input&) {}},
    {"no internet",
     [](o_dialogue_controller&, engine::Input& in) {
         debug_is_debug_mode = true;
         in.key_down(SDLK_u);
     }},
    {"collect to continue",
     [](o_dialogue_controller&, engine::Input& in) {
         debug_is_debug_mode = true;
         in.key_down(SDLK_x);
     }},
    {"continue story", [](o_dialogue_controller& dc, engine::Input&) { dc.is_need_change_player = 1; }},
};

TEST_F(ChatsTabTest, ATapOnAPaintedRowOpensItsChatAndATapOnAStripOpensNone) {
    std::string error;
    std::unique_ptr<engine::Window> window =
        engine::Window::open({"chats", view_w, view_h, false, false}, &error);
    if (!window)
        TOLVANE_GL_CONTEXT_MISSING(error);
    auto gfx = std::make_unique<engine::Graphics>(window.get());
    const double rows_bottom = view_h - chat_list_tab_bar_height();
    // The online dot's column: the avatar's centre plus its radius at 315 degrees.
    const int dot_x = static_cast<int>(25 + 55 + 55 * std::cos(M_PI / 4));
    const auto blank = [](const std::vector<std::uint8_t>& px, int y) {
        const std::uint8_t* p = &px[static_cast<std::size_t>(y) * 4];
        return std::min({p[0], p[1], p[2]}) >= 235;
    };

    for (const StripCase& strip : strip_cases) {
        SCOPED_TRACE(strip.name);
        start_on(row("Bot", 1) + "," + row("Bill_Jeremy", 1) + "," + row("Sara_Richard", 11) + "," +
                 row("general_chat", 1));
        rt->set_renderer(gfx.get());
        rt->set_draw_enabled(false);
        strip.bring_out(*dc, *input);
        frames(320);
        rt->set_draw_enabled(true);
        frames(1);
        rt->set_draw_enabled(false);
        ASSERT_GT(ui_banner_get_height(), strip.name == std::string("none") ? -1 : 0);

        // Read the painted column: the strip (when one is out) from the header down to the first blank
        // pixel, then one dot for each row.
        const std::vector<std::uint8_t> column = gfx->screen_read_pixels(dot_x, 0, 1, view_h);
        // The header band is painted over the strips' hidden places: the strip starts where it ends.
        int y = static_cast<int>(chat_list_header_height()) - 5;
        const auto same = [&](int a, int b) {
            return std::equal(&column[static_cast<std::size_t>(a) * 4],
                              &column[static_cast<std::size_t>(a) * 4 + 3],
                              &column[static_cast<std::size_t>(b) * 4]);
        };
        const int header_row = y;
        while (y < rows_bottom && same(y, header_row))
            ++y;
        const int strip_top = y;
        while (y < rows_bottom && !blank(column, y))
            ++y;
        const int strip_bottom = y;
        std::vector<double> dots;
        while (y < rows_bottom) {
            if (blank(column, y)) {
                ++y;
                continue;
            }
            const int top = y;
            while (y < rows_bottom && !blank(column, y))
                ++y;
            if (y < rows_bottom)
                dots.push_back((top + y) / 2.0);
        }
        EXPECT_EQ(strip_bottom > strip_top, strip.name != std::string("none"));

        // Owner 1's "Bill_Jeremy" is neither painted nor tapped.
        const std::vector<std::string> shown = {"Bot", "Sara_Richard", "general_chat"};
        ASSERT_EQ(dots.size(), shown.size());
        for (std::size_t v = 0; v < dots.size(); ++v) {
            // The caption's line near the row's top, and the dot's line near its bottom.
            for (const double at : {dots[v] - 80, dots[v] + 20}) {
                SCOPED_TRACE(shown[v] + " at " + std::to_string(at));
                tap(300, at);
                frames(60);
                ASSERT_NE(chat_message_list(), nullptr);
                EXPECT_EQ(chat_message_list()->current_tab_name, shown[v]);
                go_to_chat_list();
                frames(60);
                ASSERT_EQ(chat_message_list(), nullptr);
            }
        }
        if (strip_bottom > strip_top) {
            const int taps = vibration_tap_count;
            tap(300, (strip_top + strip_bottom) / 2.0);
            frames(60);
            EXPECT_EQ(chat_message_list(), nullptr) << "the strip's tap is the strip's";
            EXPECT_EQ(vibration_tap_count, taps);
        }
        input->key_up(SDLK_u);
        input->key_up(SDLK_x);
        debug_is_debug_mode = false;
        rt->set_renderer(nullptr);
        stop();
    }
}

TEST_F(ChatsTabTest, TheListScrollsWithTheChatsRubberBandFlingAndSpring) {
    start_on(row("Bot", 1) + "," + row("Sara_Richard", 11) + "," + row("general_chat", 1));
    o_menu_chat_list* chats = menu_chat_list();
    const double border = chats->top_border_begin;
    // Pulled 100 px down: the crossing frame follows the finger, then the band and the spring keep
    // 100 x 0.6 x 0.82 = 49.2 of it; let go, 18 % of the overshoot goes back each frame.
    input->press(300, 600);
    frames(1);
    input->move(300, 700);
    frames(1);
    EXPECT_NEAR(chats->scroll - border, 100, 1e-9);
    for (int frame = 0; frame < 3; ++frame) {
        frames(1);
        EXPECT_NEAR(chats->scroll - border, 49.2, 1e-9) << frame;
    }
    input->release(300, 700);
    double overshoot = chats->scroll - border;
    for (int frame = 0; frame < 5; ++frame) {
        frames(1);
        EXPECT_NEAR(chats->scroll - border, overshoot * 0.82, 1e-9) << frame;
        overshoot = chats->scroll - border;
    }
    EXPECT_EQ(chat_message_list(), nullptr) << "a drag opens no chat";

    // A list longer than the view: a fling continues with 1.2 x the lag and keeps 96.5 % of its speed
    // a frame; once it carries the list past the top border, 85 % a frame and no more.
    chat_room_characters_link_init();
    for (int i = 0; i < 8; ++i) {
        db_chatroom_characters.push_back({"extra" + std::to_string(i), {{"Bot"}, false, 2}});
        chat_room_new("extra" + std::to_string(i), {1}, 1, start_time, noone);
    }
    chat_room_calc_border(chat_list_header_height(), chat_list_tab_bar_height());
    ASSERT_LT(chats->bottom_border_begin, border - 400);
    chats->scroll = chats->scroll_draw = border - 200;
    frames(1);
    input->press(300, 600);
    frames(1);
    input->move(300, 640);
    frames(1);
    const double lag = chats->scroll - chats->scroll_draw;
    const double before = chats->scroll;
    input->release(300, 640);
    frames(1);
    EXPECT_NEAR(chats->scroll - before, 1.2 * lag, 1e-9);
    EXPECT_NEAR(chats->scroll_velocity, 1.2 * lag * 0.965, 1e-9);
    for (int frame = 0; frame < 30 && chats->scroll <= border; ++frame)
        frames(1);
    ASSERT_GT(chats->scroll, border);
    const double velocity = chats->scroll_velocity;
    frames(1);
    EXPECT_NEAR(chats->scroll_velocity, velocity * 0.85, 1e-9);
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
