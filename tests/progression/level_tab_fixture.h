// The level tab on the real dialogue controller: the port is the view, lists open and hacked as a
// case asks, and helpers for a finger on the view and for the pop-ups that stand.
#pragma once

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/player/player.h"
#include "core/save_files.h"
#include "narrative/story_engine_harness.h"
#include "progression/level_lists.h"
#include "progression/star_rewards.h"
#include "shell/pop_up_window.h"

namespace tolvane::testing {

class LevelTabTest : public StoryEngineTest {
  protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        start();
        rt->port = {view_w, view_h};
        rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt->gui_width = view_w;
        rt->gui_height = view_h;
        player_lives = 5;
        player_is_endless_lives = false;
        debug_is_debug_mode = false;
    }
    void TearDown() override {
        debug_is_debug_mode = false;
        StoryEngineTest::TearDown();
    }
    // n lists open, the last one hacked or not, and a fresh tab on the last page.
    o_menu_game& open_tab(int lists, bool hacked = true, int page = -1) {
        game_level_list_unlock(lists);
        game_set_hacked_status(hacked);
        selected_level_group = page >= 0 ? page : number_of_unlocked_groups - 1;
        close_windows();
        tab = rt->create<o_menu_game>(0, 0, 0);
        frames(1);
        return *tab;
    }
    void close_windows() {
        ui_close_pop_up(pop_up_every_window);
        frames(40);
    }
    // The headers of the pop-ups that exist, keys as they were asked for.
    std::vector<std::string> windows() {
        std::vector<std::string> headers;
        for (const o_ui_pop_up_window* window : rt->all<o_ui_pop_up_window>())
            if (!window->is_closing())
                headers.push_back(window->header.is_string() ? window->header.get<std::string>() : "");
        return headers;
    }
    // Whether a pop-up with that header key stands (texts without a table show the key's name).
    bool has_window(std::string header) {
        std::erase(header, '%');
        for (const std::string& h : windows())
            if (h == header)
                return true;
        return false;
    }
    // A finger pressed at (x, y), moved by dx over `steps` frames and lifted there.
    void drag(double x, double y, double dx, int steps) {
        input->press(x, y);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            input->move(x + dx * i / steps, y);
            frames(1);
        }
        input->release(x + dx, y);
        frames(1);
    }
    void tap(double x, double y) { drag(x, y, 0, 1); }

    o_menu_game* tab = nullptr;
};

}  // namespace tolvane::testing
