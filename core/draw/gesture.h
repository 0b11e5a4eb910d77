// The single-tap flag: the gesture controller sets it when the player taps (a touch released without
// a drag), and the control that acts on the tap clears it, so that exactly one control reacts to it.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_gesture_controller : public engine::Instance {
  public:
    // Reads the tap at the start of the frame, so that every step of the frame sees it; a tap that no
    // control consumed is gone in the next frame.
    void on_begin_step() override;

    bool is_gesture_tap = false;
};

// True while a tap of this frame has not been consumed; false without a gesture controller.
bool gesture_check_tap();
// Clears the flag for the rest of the frame.
void gesture_reset_tap();

}  // namespace tolvane
