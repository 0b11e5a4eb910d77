// The time controller's debug panel, drawn in debug mode while T is held. Its lines come mostly from
// the story and the level lists, so the controller asks the game for them.
#pragma once

#include <string>
#include <vector>

#include "core/clock/time_controller.h"
#include "core/world.h"

namespace tolvane {

// What the panel asks of the game: its lines. The inert default has none, and no panel is drawn.
class TimeDebugPanelWorld {
  public:
    virtual ~TimeDebugPanelWorld() = default;
    virtual std::vector<std::string> lines(const o_time_controller&) { return {}; }
};
inline TimeDebugPanelWorld& time_debug_panel_world() {
    return WorldSlot<TimeDebugPanelWorld>::get();
}

}  // namespace tolvane
