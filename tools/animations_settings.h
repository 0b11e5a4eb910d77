// The debug switcher of the puzzle's animation sprite variants.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_dots_animations_settings : public engine::Instance {};

}  // namespace tolvane
