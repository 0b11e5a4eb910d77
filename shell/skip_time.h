// The skip-time overlay.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_ui_skip_time : public engine::Instance {};

}  // namespace tolvane
