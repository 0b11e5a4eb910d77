/*
 * Joins the lines that time_debug_panel_world() gives for this controller into one text and draws
 * it black on a mostly opaque white box at the top left. Nothing is drawn outside debug mode,
 * without a graphics object, while T is up or when there are no lines.
 */
#include "core/clock/time_debug_panel.h"

#include "core/draw/gfx_bridge.h"
#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"

namespace tolvane {

void o_time_controller::on_draw_gui() {
    engine::Graphics* drawing = engine::Graphics::find();
    if (!debug_is_debug_mode || !drawing)
        return;
    if (!engine::input().key_held(SDLK_t))
        return;
    const std::vector<std::string> lines = time_debug_panel_world().lines(*this);
    if (lines.empty())
        return;
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    engine::Graphics& g = *drawing;
    const engine::FontId mono = gfx_font_find("f_mono");
    if (mono != engine::no_asset)
        g.draw_set_font(mono);
    // Measured once the font is chosen, so the box fits the glyphs drawn; the extra 20 leaves a
    // margin of 10 around text placed at (10, 10).
    const double width = g.string_width(text);
    const double height = g.string_height(text);
    const engine::Colour colour = g.draw_get_colour();
    const double alpha = g.draw_get_alpha();
    g.draw_set_halign(engine::HAlign::left);
    g.draw_set_valign(engine::VAlign::top);
    g.draw_set_colour(engine::make_colour_rgb(255, 255, 255));
    g.draw_set_alpha(0.8);
    g.draw_rectangle(0, 0, width + 20, height + 20, false);
    g.draw_set_colour(engine::make_colour_rgb(0, 0, 0));
    g.draw_set_alpha(1);
    g.draw_text(10, 10, text);
    g.draw_set_colour(colour);
    g.draw_set_alpha(alpha);
}

}  // namespace tolvane
