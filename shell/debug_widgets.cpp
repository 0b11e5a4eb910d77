#include "shell/debug_widgets.h"

#include "engine/runtime/runtime.h"

namespace tolvane {

engine::InstanceId ui_button_create(double x, double y, const std::string& text) {
    auto* button = engine::runtime().create<o_button>(x, y, -20);
    button->text = text;
    return button->id();
}

}  // namespace tolvane
