// The frame of the phone: the header band with the active tab's caption and header buttons, and the
// tab bar at the bottom with its five tabs (messages, calls, Internet, reward, settings). Exactly one
// tab screen exists at a time; menu_go_to switches between them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/draw/tween_setters.h"
#include "core/values.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"
#include "shell/header_buttons.h"

namespace tolvane {

inline constexpr int menu_tab_count = 5;

// One row of the tab table: the label under the icon, the first of the icon's two frames (the next is
// the filled one), the tab number menu_go_to receives, the caption's key and the tab's screen.
struct menu_tab_entry {
    std::string label_key;
    int icon_base = 0;
    int target_menu = 0;
    std::string full_label_key;
    engine::Instance* (*create)(double x, double y, double depth) = nullptr;
};

// Created once by the dialogue controller at depth -6, over the strips; opens the messages tab while it
// is made. Hidden, and deaf, while a chat screen shows or a puzzle level runs.
class o_menu_top_and_bottom : public engine::Instance,
                              public tween_field_red_dot_scale,
                              public HeaderButtonTexts {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    // 0 opens the coin shop, 1 the lives shop.
    void on_user_event(int number) override;
    std::string header_button_text(std::string_view variable) const override;

    int active_menu = noone;
    std::string active_menu_label;
    int hovered_menu = noone;
    double height = 142;
    double bottom_height = 100;
    double icon_size = 55;
    std::array<menu_tab_entry, menu_tab_count> menu_array;
    int number_of_buttons = menu_tab_count;
    double icon_padding = 0;
    double button_width = 0;
    std::string player_lives_string;
    std::string player_coins_string;
    double player_coins_smooth = 0;
    int header_button_demi_right = -1;
    int header_button_right = -1;
    bool is_mouse_pressed = false;
    engine::TweenId red_dot_tween = engine::no_tween;

    // The tab whose touch column holds x, clamped to the five.
    int tab_at(double x) const;
    // The top of the drawn bar, and the touch zone's top and bottom: one bottom inset higher than drawn.
    double bar_top() const;
    double touch_zone_top() const;
    double touch_zone_bottom() const;

  private:
    void take_tab_input();
};

// Switches to tab 0 to 4 (messages, calls, Internet, reward, settings) as the tab bar: destroys the
// tab screens, dresses the header buttons and makes the tab's screen. False, changing nothing, when the
// tab is already active, there is no tab bar or the tab is none of the five (logged).
bool menu_go_to(int tab);
// The caption key of the last row whose target is the tab; "" when none or without a tab bar.
std::string menu_get_label(int tab);
// Paints the header band, the tab bar and the header buttons of the tab bar, wherever it is called
// from (its own draw, the swipe's picture of the chats tab); nothing without one.
void draw_menu_top_and_bottom();

// The left edges of the header's two life timers, for a coin text `coins` wide: the next life's mm:ss
// and the endless lives' hh:mm:ss. With both running the endless one moves left as far as it must to
// keep a gap before the other, so they never overlap.
struct LifeTimerLefts {
    double restore = 0;
    double endless = 0;
};
LifeTimerLefts ui_life_timer_lefts(double coins, bool restore_shown, double endless_width);
// Whether the tab carries a red dot for the active tab: owner 2 only; messages while no plot blocker
// waits for a list or stars, Internet while one does, reward while the reward can be taken; never on the
// active tab, calls or settings.
bool menu_red_dot_is_shown(int tab, int active_menu);

// The version block of the settings tab.
inline constexpr const char* menu_version_line = "Tolvane v1.52.57";
inline constexpr double menu_build_datetime = 45129.483006009876;
std::string menu_runtime_line();

}  // namespace tolvane
