#include "shell/header_buttons.h"

namespace tolvane {

int ui_header_button_new(int, const Value&, const Value&) {
    return 0;
}
void ui_header_button_step(double) {}
void ui_header_button_draw(double, double, double) {}
void ui_header_button_set_style(int, int) {}
void ui_header_button_set_label(int, const Value&) {}
void ui_header_button_set_event(int, const Value&) {}
void ui_header_button_set_visible(int, bool) {}
void ui_header_button_set_active(int, bool) {}
void ui_header_button_clean() {}

}  // namespace tolvane
