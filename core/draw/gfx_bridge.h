// What the core's screen helpers take from the drawing layer's fonts and sprites: measuring and
// drawing one string in the current font, colour and opacity ("#" breaking the line), finding a
// font, prefetching a texture group. Without a drawing layer widths are 0 and nothing is drawn.
#pragma once

#include <string_view>

#include "engine/gfx/graphics.h"

namespace tolvane {

double gfx_text_width(std::string_view text, engine::FontId font);
double gfx_text_height(std::string_view text, engine::FontId font);
// At (x, y) with the current alignment.
void gfx_text_draw(double x, double y, std::string_view text);
// The font of that name, engine::no_asset when there is none.
engine::FontId gfx_font_find(std::string_view name);
// Loads the textures of a texture group.
void gfx_texture_prefetch(std::string_view group);

}  // namespace tolvane
