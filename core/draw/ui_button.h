// What the core's debug tools read and write on the app shell's debug push button (`ui_button_create`,
// shell/shell.h): the button derives from this state.
#pragma once

#include <string>

namespace tolvane {

struct UiButtonState {
    // True in the frame in which the button was clicked.
    bool is_clicked = false;
    std::string text;
    double height = 40;
};

}  // namespace tolvane
