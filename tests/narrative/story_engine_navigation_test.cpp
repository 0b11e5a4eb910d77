// Navigation, the owner switch, the back key, and the game end into the epilogue and the credits.
#include <cstdlib>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/save_files.h"
#include "engine/input/input.h"
#include "narrative/dialogue_controller.h"
#include "services/platform_services.h"
#include "shell/shell.h"
#include "story_engine_harness.h"
#include "support/chat_checks.h"

namespace tolvane::testing {
namespace {

TEST_F(StoryEngineTest, TheGameEndWritesItsMarkAndFadesIntoTheEpilogueAndTheCredits) {
    put_chat("Bill_Jeremy", -1);
    start();
    open("Bill_Jeremy");
    ASSERT_TRUE(
        run_until([&] { return file_get_value("game_statistic", "is_end_game", false) == true; }, 600));
    EXPECT_EQ(saved_chat_track("Bill_Jeremy"), 2);
    EXPECT_TRUE(delivered("Bill here"));
    EXPECT_FALSE(rt->exists_kind<o_ui_game_final_result>());
    ASSERT_TRUE(run_until([&] { return rt->exists_kind<o_ui_game_final_result>(); }, 400));
    auto* epilogue = rt->first<o_ui_game_final_result>();
    const std::size_t lines = epilogue->strings_arr.size();
    ASSERT_GT(lines, 0u);
    // Each line comes through a fade; after the last the credits take over in end-game mode.
    int calls = 0;
    int last_index = -1;
    ASSERT_TRUE(run_until(
        [&] {
            if (auto* screen = rt->first<o_ui_game_final_result>();
                screen && screen->current_string_index != last_index) {
                last_index = screen->current_string_index;
                ++calls;
            }
            return rt->exists_kind<o_ui_credits>();
        },
        5000));
    EXPECT_EQ(calls, static_cast<int>(lines));  // plus the one that made the credits
    auto* credits = rt->first<o_ui_credits>();
    EXPECT_TRUE(credits->is_end_game);
    EXPECT_EQ(credits->time_to_credits, 38);
    frames(1);
    EXPECT_FALSE(rt->exists_kind<o_ui_game_final_result>());
}

TEST_F(StoryEngineTest, ReloginTakesTheChosenOwnerAndTheChatListTop) {
    start();
    save_set_value("is_need_change_player", 1);
    go_to_login(1);
    frames(61);
    EXPECT_TRUE(is_night_mode);  // the theme changes while the screen is black
    auto* login = rt->first<o_menu_login>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->login_to_user, 1);
    EXPECT_EQ(dc->current_player, 2);  // only a tap on the switch screen changes the owner
    menu_chat_list()->top_border_begin = 40;
    chat_relogin();
    EXPECT_EQ(dc->current_player, 1);
    EXPECT_EQ(saved("current_player"), 1);
    EXPECT_EQ(saved("is_need_change_player"), 0);
    EXPECT_TRUE(login->is_destroyed());
    frames(1);
    ASSERT_NE(menu_chat_list(), nullptr);
    EXPECT_EQ(rt->first<o_menu_top_and_bottom>()->active_menu, 0);
}

TEST_F(StoryEngineTest, TheBackKeyIsSpentOnAPopUpAndNeverReportedOnIos) {
    start();
    // The tab bar answers the key with its own exit question; here only the hook asks.
    rt->destroy(rt->first<o_menu_top_and_bottom>());
    engine::Input input{*rt};
    std::vector<bool> answers;
    rt->add_hook(engine::FrameStage::after_step, [&] { answers.push_back(is_back_button_pressed()); });
    const auto press_back = [&] {
        input.key_down(SDLK_ESCAPE);
        frames(1);
        input.key_up(SDLK_ESCAPE);
        frames(1);
    };
    setenv("TOLVANE_OS", "other", 1);
    ui_show_pop_up("header", "body", Value::array());
    answers.clear();
    press_back();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    const o_ui_pop_up_window* window = rt->first<o_ui_pop_up_window>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->is_closing());
    frames(33);
    EXPECT_FALSE(rt->exists_kind<o_ui_pop_up_window>());
    answers.clear();
    press_back();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    setenv("TOLVANE_OS", "ios", 1);
    answers.clear();
    press_back();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    unsetenv("TOLVANE_OS");
}

TEST_F(StoryEngineTest, ARotationEndsDebugModeOnlyWhenItIsOn) {
    start();
    engine::Input input(*rt);
    // Two fingers, the second turned a quarter round the first, then lifted.
    auto rotate = [&] {
        input.press(300, 600, engine::pointer_first);
        input.press(400, 600, engine::pointer_second);
        input.move(370, 530, engine::pointer_second);
        input.move(300, 500, engine::pointer_second);
        rt->step_frame();
        input.release(300, 500, engine::pointer_second);
        input.release(300, 600, engine::pointer_first);
        rt->step_frame();
    };
    rotate();
    EXPECT_EQ(vibration_long_count, 0);
    debug_is_debug_mode = true;
    rotate();
    EXPECT_FALSE(debug_is_debug_mode);
    EXPECT_EQ(vibration_long_count, 1);
}

}  // namespace
}  // namespace tolvane::testing
