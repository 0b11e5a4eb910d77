// The game's wiring: its answers are in force while it lives, and the inert defaults after it.
#include "app/wiring.h"

#include <gtest/gtest.h>

#include "services/store_desktop.h"
#include "shell/pop_up_window.h"

#include <memory>
#include <string>

#include "core/audio/music.h"
#include "core/dates.h"
#include "core/fade/owner_switch.h"
#include "core/palette/palette.h"
#include "core/view/adaptive_view.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "messenger/messenger.h"
#include "shell/shell.h"
#include "support/gl_test.h"

namespace tolvane {
namespace {

class GameWiringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window = engine::Window::open({"wiring test", 405, 720, false, false}, &error);
        if (!window)
            TOLVANE_GL_CONTEXT_MISSING(error);
        color_init();
    }
    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    std::unique_ptr<engine::Window> window;
};

TEST_F(GameWiringTest, TheGameAnswersWhileTheWiringLivesAndTheInertDefaultsAfter) {
    {
        GameWiring wiring(*window);
        player_login(1);
        EXPECT_EQ(rt.count<o_menu_login>(), 1);  // the app shell's own switch screen
        EXPECT_EQ(music_world().chat_current_player_get(), chat_current_player_get());
        adaptive_view_init(2);
        EXPECT_EQ(window->drawable_width(), rt.port.width);
        EXPECT_EQ(window->drawable_height(), rt.port.height);
        // The desktop store's confirm screen is the shop's.
        store_world().confirm_screen_show("coins_1.kestel", "Coins", "$0.99");
        EXPECT_EQ(rt.count<o_ui_pop_up_window>(), 1);
    }
    for (o_ui_pop_up_window* window : rt.all<o_ui_pop_up_window>())
        rt.destroy(window);
    rt.step_frame();
    store_world().confirm_screen_show("coins_1.kestel", "Coins", "$0.99");
    EXPECT_EQ(rt.count<o_ui_pop_up_window>(), 0) << "no store screen without the game";
    player_login(1);
    EXPECT_EQ(rt.count<o_menu_login>(), 1);  // no screen without the shell
    EXPECT_EQ(music_world().chat_current_player_get(), 2);
    EXPECT_EQ(dates_world().interface_string("%friday%"), "%friday%");
    // The window is no longer the view's to size, even while it is still open.
    window->set_size(300, 500);
    adaptive_view_init(2);
    EXPECT_EQ(window->drawable_width(), 300);
}

}  // namespace
}  // namespace tolvane
