/*
 * Turns "#" into line breaks before a text is measured or drawn, so that its size and its picture
 * agree on where lines end. Measuring needs no drawing layer, whereas drawing, font lookup and
 * prefetching test for one first and otherwise do nothing or answer with no_asset or 0.
 */
#include "core/draw/gfx_bridge.h"

#include "engine/gfx/text_measure.h"

namespace tolvane {

namespace {

// Each use of engine::graphics() below stands behind this test.
bool drawing() {
    return engine::Graphics::find() != nullptr;
}

}  // namespace

double gfx_text_width(std::string_view text, engine::FontId font) {
    return engine::text_measure(font, engine::text_hash_to_newline(text)).width;
}

double gfx_text_height(std::string_view text, engine::FontId font) {
    return engine::text_measure(font, engine::text_hash_to_newline(text)).height;
}

void gfx_text_draw(double x, double y, std::string_view text) {
    if (drawing())
        engine::graphics().draw_text(x, y, engine::text_hash_to_newline(text));
}

void gfx_text_draw_top_left(double x, double y, std::string_view text) {
    if (!drawing())
        return;
    engine::Graphics& gfx = engine::graphics();
    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_valign(engine::VAlign::top);
    gfx.draw_text(x, y, engine::text_hash_to_newline(text));
}

engine::FontId gfx_font_find(std::string_view name) {
    return drawing() ? engine::graphics().font_find(name) : engine::no_asset;
}

int gfx_texture_prefetch(std::string_view group, int most) {
    return drawing() ? engine::graphics().texture_prefetch(group, most) : 0;
}

}  // namespace tolvane
