// The goal dot.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

class o_dots_goal_dot : public o_dots_physics_dot {
  public:
    // At 0 hit points and at rest: counted, slid down, then faded away with its record leaving.
    void on_step() override;
    bool is_goal_dot() const override { return true; }
    bool is_destroy_shifting = true;

  private:
    bool collected_ = false;
    engine::TweenId slide_tween_ = engine::no_tween;

  protected:
    int draw_sprite_code() const override { return 9; }
};

}  // namespace tolvane
