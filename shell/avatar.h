// Portraits clipped to a circle.
#pragma once

#include "engine/gfx/colour.h"

namespace tolvane {

// Draws frame `frame` of the portrait sprite clipped to a circle in the box (x, y, width, height),
// blended with `blend` on the background colour `background` at `opacity`; with `use_shader` through
// the circle shader instead of the mask.
void ui_draw_avatar(int sprite, int frame, double x, double y, double width, double height,
                    engine::Colour blend, engine::Colour background, double opacity, bool use_shader = false);

// Draws frame `frame` of the portrait sprite in the square (left, top, side) cut to a circle with moving
// film grain (the grain shader, its noise texture repeated); without the shader the portrait is drawn
// square. A missing sprite draws nothing.
void ui_draw_grain_portrait(int sprite, int frame, double left, double top, double side);

}  // namespace tolvane
