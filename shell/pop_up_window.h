// The pop-up window: every question, confirmation and notice of the game, a rounded panel in the
// middle of the screen over a veiled, blurred background, and the modal gate the interface asks
// before it reacts to input.
#pragma once

#include <string_view>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"

namespace tolvane::engine {
class Graphics;
}

namespace tolvane {

// Window style bits.
inline constexpr int pop_up_style_stacked = 8;
inline constexpr int pop_up_style_side_by_side = 16;
inline constexpr int pop_up_style_starburst = 1024;
inline constexpr int pop_up_style_narrow = 2048;

// Text style bits beside the scale bits of text_get_scale.
inline constexpr int text_style_bold = 4;
inline constexpr int text_style_reduced_spacing = 4096;

// Body line codes of an array body.
inline constexpr int pop_up_line_rule = 256;
inline constexpr int pop_up_line_spacer = 512;

// A screen of the levels above the shell that counts in the modal gate for as long as it exists (the
// start-up controller).
struct ModalGateScreen {};

class o_ui_pop_up_window : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;
    void on_draw_gui() override;

    Value header;
    int header_style = 64;
    Value text;
    Value choices_array = Value::array();
    int number_of_choices = 0;
    engine::InstanceId parent_instance = engine::noone;
    int button_style = pop_up_style_side_by_side;
    double delay = 0;
    double static_width = 500;
    double static_height = -1;
    double width = 0;
    double height = 0;
    double radius = 58;
    double button_height = 74;  // 48 port pixels at 420 wide, the least a finger hits
    double line_spacing = 20;
    double img_size = 76;
    engine::TweenId appear_tween = engine::no_tween;
    engine::TweenId disappear_tween = engine::no_tween;
    bool is_showed = false;
    int button_pressed_ind = -1;
    int button_activated_ind = -1;
    double angle = 0;
    double ray_length = 0;

    // True once a close was asked; the window goes within 33 frames.
    bool is_closing() const { return is_closing_; }
    bool has_appeared() const { return appear_tween != engine::no_tween; }
    // Starts the closing animation; a second call changes nothing.
    void close();
    // Fires choice `index` as a tap on its button does: the action, the haptic, then the close.
    void fire(int index);

    // One button's rectangle in GUI pixels, as drawn and hit-tested.
    struct ButtonRect {
        double x1, y1, x2, y2;
    };
    std::vector<ButtonRect> button_rects() const;

  private:
    static constexpr int alarm_delay = 0;
    static constexpr int alarm_close = 1;

    bool may_appear() const;
    void appear();
    void lay_out(engine::Graphics* gfx, bool drawing);
    // width and height from the static size and the current scale.
    void update_size();
    double panel_left() const;
    double panel_top() const;

    bool is_closing_ = false;
    std::vector<double> painter_heights_;
    engine::TweenId appear_scale_tween_ = engine::no_tween;
    engine::TweenId disappear_scale_tween_ = engine::no_tween;
};

// Opens a window with the header (a string, or [string, text style]), the body (a string or an array
// of lines) and the choices ([label, choice style, action] each). A style without bit 8 gets bit 16;
// the window waits `delay` seconds, then for every window before it to go, and for any transition.
o_ui_pop_up_window* ui_show_pop_up(const Value& header, const Value& text, const Value& choices,
                                   double style = pop_up_style_side_by_side, double delay = 0);

// One choice of a window: [label in the player's language, choice style (4 bold), action].
Value ui_pop_up_choice(std::string_view label, int style, const Value& action);

// The one "no internet" window of every screen that needs the network: its header, its line between
// spacers and a bold OK that only closes it.
o_ui_pop_up_window* ui_show_no_internet_pop_up();

// Closes the calling instance (a window closing itself).
void ui_close_pop_up();
// Closes that window; an id that was never set or whose window has gone does nothing.
void ui_close_pop_up(engine::InstanceId window);
// The pop-up kind itself: closes every window.
struct pop_up_every_window_t {};
inline constexpr pop_up_every_window_t pop_up_every_window{};
void ui_close_pop_up(pop_up_every_window_t);

// The modal gate: true while a pop-up window, call screen, consent screen, owner-switch screen,
// visible bottom sheet, skip-time overlay, credits, final result or the start-up controller exists.
// The owner-switch screen, pop-up windows and bottom sheets are left out when they are `except`;
// without `count_waiting_windows`, windows that have not begun to appear are left out too.
bool is_pop_up_showed();
bool is_pop_up_showed(engine::InstanceId except, bool count_waiting_windows = true);

}  // namespace tolvane
