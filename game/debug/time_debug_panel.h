// The time controller's debug panel: its lines, from the clock, the network, the dialogue controller,
// the plot blockers, the level lists and the plot keys.
#pragma once

#include <string>
#include <vector>

#include "core/clock/time_debug_panel.h"

namespace tolvane {

// The panel's lines, labels padded so that the values line up, then the plot keys.
std::vector<std::string> time_controller_debug_lines(const o_time_controller& controller);

// The game's answer to the panel's world: the lines above.
class GameTimeDebugPanelWorld : public TimeDebugPanelWorld {
  public:
    std::vector<std::string> lines(const o_time_controller& controller) override {
        return time_controller_debug_lines(controller);
    }
};

}  // namespace tolvane
