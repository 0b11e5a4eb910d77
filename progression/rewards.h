// The rewards as the shell sees them: the stars that fly to their counter after a won level.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

// Exists while won stars fly to their counter; the collect-to-continue strip waits for it.
class o_ui_reward_stars : public engine::Instance {};

}  // namespace tolvane
