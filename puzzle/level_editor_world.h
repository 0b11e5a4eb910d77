// What the board asks of the level editor that sits above it: whether an editor exists, whether its
// "Gray" switch is on, and where a test play returns. The inert default is the game without an editor.
#pragma once

#include "core/world.h"

namespace tolvane {

class LevelEditorWorld {
  public:
    virtual ~LevelEditorWorld() = default;
    virtual bool exists() const { return false; }
    virtual bool gray_mode() const { return false; }
    // A test play of the editor's level ended with the result (0 won, 1 lost, 2 left); the board's
    // controller is gone.
    virtual void test_play_ended(int /*result*/) {}
};

inline LevelEditorWorld& level_editor_world() {
    return WorldSlot<LevelEditorWorld>::get();
}

}  // namespace tolvane
