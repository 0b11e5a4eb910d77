// Text through the drawing layer for the core's screen helpers: measuring and drawing one string in
// the current font, colour and opacity, "#" breaking the line. Without a drawing layer widths are 0
// and nothing is drawn.
#pragma once

#include <string_view>

#include "engine/gfx/graphics.h"

namespace tolvane {

double gfx_text_width(std::string_view text, engine::FontId font);
double gfx_text_height(std::string_view text, engine::FontId font);
// At (x, y) with the current alignment.
void gfx_text_draw(double x, double y, std::string_view text);

}  // namespace tolvane
