// The banner queue: new-message and reward banners slide down from the top of the screen one at a
// time, in the order they were asked for, and none starts while the photo viewer shows.
#pragma once

#include <deque>
#include <string>

#include "core/values.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"

namespace tolvane {

// What every banner of the queue has: it waits invisible in the queue, slides in when the controller
// makes it current, rests until its hide countdown ends, slides back up and is destroyed.
class ui_notification_banner : public engine::Instance {
  public:
    static constexpr int alarm_hide = 0;

    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;

    // Made current by the controller: visible, sliding in, hide countdown running, its sound played.
    void show();
    // Sets the hide countdown to one frame: a queued banner is then removed, a shown one slides out.
    void leave();
    bool is_current() const { return is_current_; }

    double hide_time = 1.7;  // seconds from the start of the slide-in to the start of the slide-out
    double banner_width = 640;
    double banner_height = 139;
    double height = 100;  // banner_height − 39
    double padding = 12;
    engine::TweenId move_tween = engine::no_tween;

  protected:
    // The banner picture's height, when it can be measured, gives the content height; then the slide.
    void size_from_sprite();
    // Places the banner above the screen, 2 × `padding` higher than its content height, and makes the
    // stopped slide down to the top inset.
    void slide_create();
    virtual void play_sound() = 0;

  private:
    bool is_current_ = false;
    bool is_leaving_ = false;
};

class o_ui_notification_controller : public engine::Instance {
  public:
    void on_step() override;
    void on_destroy() override;

    std::deque<engine::InstanceId> queue_of_notifications;
    engine::InstanceId current_notification = engine::noone;
};

class o_ui_reward_notification : public ui_notification_banner {
  public:
    void on_create() override;
    void on_draw_gui() override;

    std::string text;
    std::string image = "s_ui_placeholder";
    double image_ind = 0;
    double image_scale = 1;
    double image_padding = 10;

  protected:
    void play_sound() override;
};

// Queues a new-message banner for the chat: every new-message banner already made leaves first. None
// is made, and the call is logged, while no controller exists.
ui_notification_banner* ui_show_notification(const Value& tab_name, const Value& text);
// Queues a reward banner with the icon of the type (0 coins, 1 lives, 2 shot, 3 shuffle, 4 colour
// hit, any other the placeholder); none without a controller, logged.
o_ui_reward_notification* ui_show_reward_string(const Value& text, int type);
// True while a reward banner exists or the queue holds any banner.
bool is_ui_reward_string_showed();

}  // namespace tolvane
