#include "core/draw/gfx_text.h"

namespace tolvane {

// The drawing layer's text measuring has not landed yet: until it does, text measures 0 and draws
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

}  // namespace tolvane
