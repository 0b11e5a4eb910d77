// The clock's view of the game as the game answers it: whether a level is being played comes from the
// puzzle's own test; the first-launch flag and the two "special" values keep the clock's default.
#pragma once

#include "core/clock/time_controller.h"

namespace tolvane {

class GameTimeControllerWorld : public TimeControllerWorld {
  public:
    bool is_in_mini_game() override;
};

}  // namespace tolvane
