// The skip-time overlay: the screen blurs and turns white with "Some times later...", and once it has
// faded away again the real-time wait it skipped is over. With a text and an action of its own it is
// also the interstitial before the story first moves to owner 1's phone.
#pragma once

#include <string>

#include "core/values.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"

namespace tolvane {

class o_ui_skip_time : public engine::Instance {
  public:
    static constexpr int alarm_countdown = 0;
    static constexpr double countdown_frames = 240;

    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;
    void on_user_event(int number) override;
    void on_draw_gui() override;

    double opacity = 0;
    engine::TweenId move_tween = engine::no_tween;
    // Run once when the overlay starts to go; undefined for none.
    Value execute_script = undefined;
    // Shown instead of the two default lines; "" for them.
    std::string overwrite_text;

    // Starts the going (user event 0): the fade runs back and the action runs. Entered once; later
    // calls change nothing.
    void go();
    bool is_going() const { return is_going_; }

  private:
    bool runs_forward() const;
    bool is_going_ = false;
};

// The goal line of the answer panel while a plot blocker holds the chat: the text and one line break,
// centred on the view and on bottom − height / 2, wrapped at view width − 100. `second_text` is not
// drawn.
void draw_menu_speed_up(const std::string& text, const std::string& second_text, double bottom,
                        double height);

}  // namespace tolvane
