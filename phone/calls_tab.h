// The calls tab: the phone's dial pad.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

// Made by menu_go_to(1) at (0, 0), depth 0, and destroyed by the next switch.
class o_menu_calls : public engine::Instance {};

}  // namespace tolvane
