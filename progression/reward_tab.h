// The reward tab: a wheel of six rewards the player may turn once a day, for a rewarded video (a
// paying player turns it without one). The reward is drawn by weight before the wheel moves; a light
// then runs round the rim at full speed for three seconds and slows to rest on the drawn sector.
#pragma once

#include <array>
#include <vector>

#include "core/draw/tween_setters.h"
#include "core/values.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"

namespace tolvane {

inline constexpr int reward_sectors = 6;
inline constexpr double reward_sector_size = 60;
inline constexpr double reward_cooldown_seconds = 86399;
// How long a video may take to answer before the wheel gives up on it.
inline constexpr double reward_video_limit_seconds = 30;

// The sectors' weights as the tab takes them at its creation: 2, 2, 2, 1, 1, 2 with every booster
// unlocked, else all 1; the life weighs 0 while endless lives run.
std::array<double, reward_sectors> reward_weights(bool all_boosters_unlocked, bool endless_lives);
// The pile a draw shuffles: every sector as often as its weight, leaving out the locked boosters'
// sectors (1 shot, 3 colour hit, 5 shuffle).
std::vector<int> reward_pile(const std::array<double, reward_sectors>& weights,
                             const std::array<bool, 3>& unlocked);

// How far the wheel must still turn forward to reach the reward's angle, in [0, 360). Texts are read
// as numbers.
double reward_calc_angle(const Value& reward_angle, const Value& wheel_angle);
// The sector whose centre is nearest the angle.
int reward_lit_sector(double wheel_angle);

// The turning wheel, one frame at a time.
struct reward_spin {
    double wheel_angle = 0;
    double speed = 0;
    double time_of_rotation = 0;  // frames left at full speed
    double stop_acceleration = noone;
    double reward_angle = 0;
    double target_speed = 16;
};
// One frame of the spin; `turns` (2 or 3) are the full turns added once the slowing starts. True on the
// frame the wheel comes to rest.
bool reward_spin_step(reward_spin& spin, int turns);

class o_menu_reward : public engine::Instance, public tween_field_reward_product_jump {
  public:
    void on_create() override;
    void on_step() override;
    void on_user_event(int number) override;
    void on_draw() override;
    void on_destroy() override;

    // The video of kind 2 has ended: watched to its end or not.
    void video_ended(bool finished);

    int current_state = 0;
    std::vector<std::array<double, 2>> list_of_reward;  // [10 + i, weight]
    double sector_size = reward_sector_size;
    std::vector<int> pile_of_reward;
    double duration_of_rotation = 3;
    reward_spin spin;
    int reward = -1;
    double reward_wheel_angle = -1;
    int spin_turns = 2;
    bool is_was_rewarded = false;
    bool is_start_hovered = false;
    double weel_scale = 1;
    double weel_x = 0;
    double weel_y = 0;
    double weel_height = 608;
    double description_y = 0;
    double booster_y = 0;
    double counter = 100;
    engine::TweenId tween_view_zoom = engine::no_tween;
    engine::TweenId tween_jump = engine::no_tween;
    std::vector<int> unlocked_boosters;
    // Frames the wheel has waited for its video.
    int video_wait_frames = 0;

    double wheel_angle() const { return spin.wheel_angle; }

  private:
    bool on_spin_button(double px, double py) const;
    void view_reset();
    void zoom_start();
    void jump(double to, double up_seconds, engine::Ease up, double back_seconds, engine::Ease back,
              bool fade_after);
};

}  // namespace tolvane
