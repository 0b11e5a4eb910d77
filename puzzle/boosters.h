// The three boosters of a level (0 shuffle, 1 shot, 2 colour hit): which are unlocked, their bar at the
// bottom of the board, selection, targeting on the board, the selection rings and the free unlocks of
// the tutorial levels.
#pragma once

#include <optional>
#include <utility>

#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"

namespace tolvane::engine {
class Graphics;
class Input;
// A burst where a shot lands: from a third of its size at full opacity to full size, faded, in 0.8 s,
// then gone.
class o_effect_booster_shot : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;

  private:
    engine::TweenId tween_ = engine::no_tween;
};

}  // namespace tolvane::engine

namespace tolvane {

class o_dots_core;

inline constexpr const char* booster_hint_keys[3] = {"%game_booster_hint_shuffle%", "%game_booster_hint_shot%",
                                                     "%game_booster_hint_color_hit%"};
inline constexpr double booster_gap = 133;
inline constexpr double booster_circle_size = 88;
inline constexpr double booster_icon_size = 66;

// Refreshes the controller's unlocked_boosters from the player's marks; nothing without a controller.
void dots_booster_update_lock_status();
// The free unlocks of the tutorial levels: the shuffle on "9.1" once 2 turns are used, the shot on
// "11.1" at 0, the colour hit on "12.1" at 5; each once, with 3 of it given.
void dots_booster_unlock_controller();

// One frame of the bar in the controller's begin step: the buttons' places, pressing progress and the
// cancel button's opacity; a press on a button selects, deselects or opens its shop page; a release in
// the cancel strip deselects; a release on the board fires the selected booster where it qualifies.
void dots_booster_step(o_dots_core& core, const engine::Input& input);
// The cell under a world point, by floor division of the cell squares; nothing outside the board.
std::optional<std::pair<int, int>> dots_booster_target_cell(const o_dots_core& core, double x, double y);
// Fires the selected booster on a cell; false (and the booster stays selected) where it does not qualify.
bool dots_booster_fire(o_dots_core& core, int x, int y);
// The stamp's frame for a count: 2 above 99, 1 above 9, else 0.
int dots_booster_stamp_frame(double count);
// The selection rings of the colour hit, on or off.
void dots_booster_select_effect_enable(bool on);
// The shuffle's wobble, on or off: every dot stops trembling, and when on, each dot whose cell has no
// lock trembles.
void dots_booster_shuffle_effect_enable(bool on);
// The purchase bounce of a button, its count rolling from the old to the new number as the shop adds
// the bought boosters right after; nothing without a puzzle.
void dots_booster_bounce(int booster);
// The board's half of a new booster's greeting: its button shrunk to nothing (the others slide apart as
// the unlocked list is refreshed), and grown again by the greeting pop-up's choice.
void dots_booster_unlock_shrink(int booster);
void dots_booster_unlock_grow(int booster);
// The script the greeting pop-up's choice runs ("dots_booster_unlock_grow", the booster).
void dots_booster_scripts_register();
// The y of the cancel button.
double dots_booster_cancel_y();

// A ring on a piece the colour hit can take, pulsing with the controller's ring scale.
class o_effect_booster_select : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;
    void on_draw() override;
    engine::InstanceId parent_dot = engine::noone;
};

// A burst where a shot lands: from a third of its size at full opacity to full size, faded, in 0.8 s,
// then gone.
class o_effect_booster_shot : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;

  private:
    engine::TweenId tween_ = engine::no_tween;
};

}  // namespace tolvane
