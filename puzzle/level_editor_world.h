// What the board asks of the level editor that sits above it: whether an editor exists and whether its
// "Gray" switch is on. The inert default is the game without an editor.
#pragma once

#include "core/world.h"

namespace tolvane {

class LevelEditorWorld {
  public:
    virtual ~LevelEditorWorld() = default;
    virtual bool exists() const { return false; }
    virtual bool gray_mode() const { return false; }
};

inline LevelEditorWorld& level_editor_world() {
    return WorldSlot<LevelEditorWorld>::get();
}

}  // namespace tolvane
