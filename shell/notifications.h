// The banner queue: new-message and reward banners, one at a time.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_ui_notification_controller : public engine::Instance {};

// The banners that slide down over the header; touches above a banner's bottom edge (y + height) are
// its own.
class o_ui_new_message_notification : public engine::Instance {
  public:
    double height = 0;
};
class o_ui_reward_notification : public engine::Instance {
  public:
    double height = 0;
};

}  // namespace tolvane
