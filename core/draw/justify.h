// Fully justified text: every line of a paragraph but its last is stretched from the left margin to
// the right one. A text is cut once into a word list with each word's measured width; the list is then
// drawn, every frame if need be, without measuring again.
//
// Measuring and drawing go through two small functions, backed by the drawing layer by default, so
// that the layout can be checked without a screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/graphics.h"

namespace tolvane {

// One entry of a word list: a word, or the paragraph mark "#" with width 0.
struct JustifyWord {
    std::string text;
    double width = 0;
    bool operator==(const JustifyWord&) const = default;
};
using JustifyWords = std::vector<JustifyWord>;

// The width and height of a text in a font; the default asks the drawing layer (0 without one).
using JustifyMeasure = std::function<double(std::string_view text, engine::FontId font)>;
// Draws a word with its top-left corner at (x, y), "#" breaking the line; the default draws it in the
// current colour and opacity through the drawing layer.
using JustifyDraw = std::function<void(double x, double y, std::string_view text)>;

struct JustifyBackend {
    JustifyMeasure width;
    JustifyMeasure height;
    JustifyDraw draw;
};
// The functions in use; tests replace them. justify_backend_reset puts the drawing layer back.
JustifyBackend& justify_backend();
void justify_backend_reset();

// The word list of `text`, measured in `font`. Each CR LF pair and each "#" followed by a non-space is a
// paragraph mark; the list always ends with one.
JustifyWords justify_create_words_list(std::string_view text, engine::FontId font);

// Draws the list from x_min to x_max starting at y and returns the height used. A negative optional
// value keeps its default: indent 50, word gap 4, line height the height of "1j" plus 5, paragraph
// gap 4.
double justify_draw_text(const JustifyWords& words, double x_min, double x_max, double y, engine::FontId font,
                         double indent = -1, double word_gap = -1, double line_height = -1,
                         double paragraph_gap = -1);

}  // namespace tolvane
