#include "messenger/photo_viewer.h"

#include "engine/runtime/runtime.h"

namespace tolvane {

bool is_ui_photo_showed() {
    const o_ui_photo_controller* photo = engine::runtime().first<o_ui_photo_controller>();
    return photo && photo->is_showed;
}

}  // namespace tolvane
