// What the core's debug tools read and write on the app shell's push button (made through the
// ui_button_create slot of screen_neighbours.h): the button derives from this state.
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
