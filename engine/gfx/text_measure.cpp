/*
 * Measures text with the current Graphics when there is one, and otherwise by fixed character and
 * line sizes.
 */
#include "engine/gfx/text_measure.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/graphics.h"

namespace tolvane::engine {
namespace {

TextSize measure_by_rule(std::string_view text, double separation, double width) {
    const double line_height = separation >= 0 ? separation : no_window_line_height;
    double widest = 0;
    double lines = 0;
    std::size_t start = 0;
    for (;;) {
        // Without a further line feed, find returns npos and min turns it into the end of the
        // text, which ends the loop below. "ab\ncdefg" at width 30 has lengths 20 and 50, giving 1
        // + 2 lines and a size of 30 by 60.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const double length = static_cast<double>(end - start) * no_window_char_width;
        if (width > 0) {
            lines += std::max(1.0, std::ceil(length / width));
            widest = std::max(widest, std::min(length, width));
        } else {
            lines += 1;
            widest = std::max(widest, length);
        }
        if (end == text.size())
            break;
        start = end + 1;
    }
    return {widest, lines * line_height};
}

}  // namespace

TextSize text_measure(FontId font, std::string_view text, double separation, double width) {
    Graphics* gfx = Graphics::find();
    if (!gfx)
        return measure_by_rule(text, separation, width);
    // Must come before the measuring calls, which read the current font.
    gfx->draw_set_font(font);
    return {gfx->string_width_ext(text, separation, width), gfx->string_height_ext(text, separation, width)};
}

}  // namespace tolvane::engine
