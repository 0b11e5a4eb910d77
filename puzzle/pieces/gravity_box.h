// The gravity box.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

// A falling piece: the piece it holds falls with it, out of play, until the box breaks.
class o_dots_gravity_box : public o_dots_physics_dot {
  public:
    // Keeps the held piece out of play and in the box's cell; before drawing, at the box.
    void on_step() override;
    void on_end_step() override;
    // User event 15 releases the held piece; the destructions of user events 1 and 2 end in it.
    void on_user_event(int number) override;
    void on_draw() override;
    void hit_reaction() override;
    engine::TweenId destroy_tween_start() override;
    void delete_own_record() override;
    // Puts the held piece into the box's cell with its record, active and at full size.
    void release();
    // The piece made from the held record, kept inside the box.
    engine::InstanceId inner_piece = engine::noone;
};

}  // namespace tolvane
