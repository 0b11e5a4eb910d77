// The reward tab, as the tab bar makes it.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

// The reward wheel's tab; made by menu_go_to at (0, 0), depth 0, and destroyed by the next switch.
class o_menu_reward : public engine::Instance {};

}  // namespace tolvane
