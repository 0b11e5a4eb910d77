// The banner queue: new-message and reward banners, one at a time.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_ui_notification_controller : public engine::Instance {};

}  // namespace tolvane
