// STAND-IN for the dialogue controller, limited to what start-up needs until the narrative engine's
// own controller replaces this file: the intro creates `o_dialogue_controller`, which here only sets
// up the palette, the event bus and the saved music, and keeps them running each frame. No story is
// delivered.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_dialogue_controller : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
};

}  // namespace tolvane
