// The photo and video viewer of the open chat.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_ui_photo_controller : public engine::Instance {
  public:
    bool is_showed = false;
    bool is_video = false;
};

// Whether the photo viewer shows.
bool is_ui_photo_showed();

}  // namespace tolvane
