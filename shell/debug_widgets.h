// The debug widgets: push buttons, text fields and radio buttons.
#pragma once

#include <string>

#include "core/draw/ui_button.h"
#include "engine/runtime/instance.h"

namespace tolvane {

// The debug push button. This least version is a record of its text and click: it draws nothing and
// takes no input of its own.
class o_button : public engine::Instance, public UiButtonState {};

// A debug push button at (x, y), depth -20, with the text.
engine::InstanceId ui_button_create(double x, double y, const std::string& text);

}  // namespace tolvane
