// The app shell as the story engine sees it: the tab bar, the strips under the header, pop-ups, the
// interface tutorial, the switch screen, the epilogue and the credits.
//
// The objects exist under their names with the fields the story reads and writes; of them only the
// pop-up window (shell/pop_up_window.h), the background blur and the screen transitions
// (shell/screen_transitions.h) draw.
#pragma once

#include <string>
#include <vector>

#include "core/draw/ui_button.h"
#include "core/fade/owner_switch.h"
#include "core/values.h"
#include "engine/runtime/instance.h"
#include "shell/background_blur.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/shell_globals.h"

namespace tolvane {

class o_menu_top_and_bottom : public engine::Instance {
  public:
    void on_create() override;
    int current_tab = -1;
    double bottom_height = 120;
};

class o_ui_collect_to_continue : public engine::Instance {};
class o_ui_no_internet : public engine::Instance {};
class o_ui_continue_story : public engine::Instance {
  public:
    std::string continue_tab;
    double continue_id = noone;
};
class o_ui_notification_controller : public engine::Instance {};

class o_tutorial_controller : public engine::Instance {
  public:
    void on_create() override;
    double current_tutorial = noone;
    int step = 0;
};

// The phone-owner switch screen.
class o_menu_login : public engine::Instance, public MenuLoginState {};

// The epilogue: lines chosen by three plot keys, each shown after a fade.
class o_ui_game_final_result : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;
    std::vector<std::string> strings_arr;
    int current_string_index = -1;
    double next_string_time = 330;
    engine::InstanceId music_id = engine::noone;
    bool is_fade_asked = false;
};

class o_ui_credits : public engine::Instance {
  public:
    bool is_end_game = false;
    engine::InstanceId music_id = engine::noone;
    double Y = 0;
    double logo_alpha_appear_delay = 0;
    double logo_alpha_appear_duration = 0;
    double mask_grow_seconds = 0;
    double time_to_logo = 6;
    double time_to_credits = 43;
};

class o_ui_skip_time : public engine::Instance {};

// The debug push button. This least version is a record of its text and click: it draws nothing and
// takes no input of its own.
class o_button : public engine::Instance, public UiButtonState {};

// A debug push button at (x, y), depth -20, with the text.
engine::InstanceId ui_button_create(double x, double y, const std::string& text);

// Whether the photo viewer shows.
bool is_ui_photo_showed();

// Switches the tab bar to the tab (0 chats, 1 calls, 2 levels, 3 wheel, 4 settings); false when it is
// already active.
bool menu_go_to(int tab);

bool tutorial_is_active(double id);
void tutorial_start(double id);
void tutorial_done();

void ui_info_banner_show();
void ui_header_button_clean();
void ui_link_info_init();

}  // namespace tolvane
