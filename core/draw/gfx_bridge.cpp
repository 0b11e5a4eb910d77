#include "core/draw/gfx_bridge.h"

namespace tolvane {

namespace {

bool drawing() {
    return engine::Graphics::find() != nullptr;
}

}  // namespace

double gfx_text_width(std::string_view text, engine::FontId font) {
    if (!drawing())
        return 0;
    engine::Graphics& gfx = engine::graphics();
    gfx.draw_set_font(font);
    return gfx.string_width(engine::text_hash_to_newline(text));
}

double gfx_text_height(std::string_view text, engine::FontId font) {
    if (!drawing())
        return 0;
    engine::Graphics& gfx = engine::graphics();
    gfx.draw_set_font(font);
    return gfx.string_height(engine::text_hash_to_newline(text));
}

void gfx_text_draw(double x, double y, std::string_view text) {
    if (drawing())
        engine::graphics().draw_text(x, y, engine::text_hash_to_newline(text));
}

engine::FontId gfx_font_find(std::string_view name) {
    return drawing() ? engine::graphics().font_find(name) : engine::no_asset;
}

void gfx_texture_prefetch(std::string_view group) {
    if (drawing())
        engine::graphics().texture_prefetch(group);
}

}  // namespace tolvane
