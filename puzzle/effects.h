// The board's effect objects and the HUD layer: the ring around a selected or contour-taken piece, the
// blast of a charge bomb, the white veil of the colour hit.
#pragma once

#include <vector>

#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"
#include "puzzle/animation.h"
#include "puzzle/tutorial.h"

namespace tolvane {

// Scales the instance down to nothing over `seconds`, then destroys it.
void dots_shrink_away(engine::Instance& instance, double seconds = 0.2);

// A ring that grows from 0.35 to 1 while it fades from 0.8 to 0 over 0.8 s; when its piece is destroyed
// first it shrinks away in 0.2 s.
class o_effect_select_dot : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    engine::InstanceId parent_dot = engine::noone;
    int colour = 0xFFFFFF;

  private:
    engine::TweenId grow_ = engine::no_tween;
    bool shrinking_ = false;
};

// A charge bomb's blast in one cell of its row or column: shows nothing ("IDLE") until its delayed
// "EXPLOSION", drawn a cell wide and turned to its direction, and goes once "EXPLOSION" is complete.
class o_effect_blowing_up : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void animation_start_delay(double seconds);
    void animation_set_angle(double degrees);
    AnimationState animation;
};

// The HUD layer; its opacity is that of a white veil over the board.
class o_layer_labels : public engine::Instance {
  public:
    void on_create() override { image_alpha = 0; }
    void on_draw() override;
};

// The layer of the running board, created on first use.
o_layer_labels& dots_layer_labels();

}  // namespace tolvane
