// The settings tab.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_menu_settings : public engine::Instance {};

}  // namespace tolvane
