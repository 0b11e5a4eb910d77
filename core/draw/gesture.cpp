/*
 * Keeps the tap flag on the first gesture controller, looked up anew at each check or reset, so
 * that without a controller a check answers false and a reset does nothing.
 */
#include "core/draw/gesture.h"

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

namespace {

o_gesture_controller* gesture_controller() {
    return engine::runtime().first<o_gesture_controller>();
}

}  // namespace

void o_gesture_controller::on_begin_step() {
    is_gesture_tap = engine::input().tapped();
}

bool gesture_check_tap() {
    const o_gesture_controller* gesture = gesture_controller();
    return gesture && gesture->is_gesture_tap;
}

void gesture_reset_tap() {
    if (o_gesture_controller* gesture = gesture_controller())
        gesture->is_gesture_tap = false;
}

}  // namespace tolvane
