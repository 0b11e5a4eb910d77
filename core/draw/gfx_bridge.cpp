#include "core/draw/gfx_bridge.h"

namespace tolvane {

// The drawing layer's fonts and sprites have not landed yet: until they do, text measures 0 and draws
// nothing, which keeps every layout computable headless.
double gfx_text_width(std::string_view text, engine::FontId font) {
    (void)text, (void)font;
    return 0;
}

double gfx_text_height(std::string_view text, engine::FontId font) {
    (void)text, (void)font;
    return 0;
}

void gfx_text_draw(double x, double y, std::string_view text) {
    (void)x, (void)y, (void)text;
}

engine::FontId gfx_font_find(std::string_view name) {
    (void)name;
    return engine::no_asset;
}

void gfx_texture_prefetch(std::string_view group) {
    (void)group;
}

}  // namespace tolvane
