#include "shell/avatar.h"

namespace tolvane {

void ui_draw_avatar(int, int, double, double, double, double, engine::Colour, engine::Colour, double, bool) {}

}  // namespace tolvane
