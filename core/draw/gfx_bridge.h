// What the core's screen helpers take from the drawing layer's fonts and sprites: measuring and
// drawing one string in the current font, colour and opacity ("#" breaking the line), finding a
// font, prefetching a texture group. Without a drawing layer the engine's text measure answers by its
// fixed rule (engine/gfx/text_measure.h) and nothing is drawn.
#pragma once

#include <string_view>

#include "engine/gfx/graphics.h"

namespace tolvane {

double gfx_text_width(std::string_view text, engine::FontId font);
double gfx_text_height(std::string_view text, engine::FontId font);
// At (x, y) with the current alignment.
void gfx_text_draw(double x, double y, std::string_view text);
// With (x, y) the top-left corner, whatever the alignment; the alignment is left so after it.
void gfx_text_draw_top_left(double x, double y, std::string_view text);
// The font of that name, engine::no_asset when there is none.
engine::FontId gfx_font_find(std::string_view name);
// Loads the textures of a texture group, or at most `most` of those not loaded yet; answers how many
// are still to load (0 without a drawing layer).
int gfx_texture_prefetch(std::string_view group, int most = -1);

}  // namespace tolvane
