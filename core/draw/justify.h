// Fully justified text: every line of a paragraph but its last is stretched from the left margin to
// the right one. A text is cut once into a word list with each word's measured width; the list is then
// drawn, every frame if need be, without measuring again.
//
// Words are measured through the engine's text measure, which answers by a fixed rule without a
// window; the layout is worked out apart from drawing, so that it can be checked without a screen.
#pragma once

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

// The word list of `text`, measured in `font`. Each CR LF pair and each "#" followed by a non-space is a
// paragraph mark; the list always ends with one.
JustifyWords justify_create_words_list(std::string_view text, engine::FontId font);

// A word of a laid-out list with its top-left corner.
struct JustifyPlacedWord {
    double x = 0;
    double y = 0;
    std::string text;
    bool operator==(const JustifyPlacedWord&) const = default;
};
struct JustifyLayout {
    std::vector<JustifyPlacedWord> words;
    double height = 0;  // from y to below the last line
};

// Lays the list out from x_min to x_max starting at y. A negative optional value keeps its default:
// indent 50, word gap 4, line height the height of "1j" in `font` plus 5, paragraph gap 4.
JustifyLayout justify_layout_text(const JustifyWords& words, double x_min, double x_max, double y,
                                  engine::FontId font, double indent = -1, double word_gap = -1,
                                  double line_height = -1, double paragraph_gap = -1);

// Draws the list as justify_layout_text lays it out, in `font` and the current colour and opacity, and
// returns the height used.
double justify_draw_text(const JustifyWords& words, double x_min, double x_max, double y, engine::FontId font,
                         double indent = -1, double word_gap = -1, double line_height = -1,
                         double paragraph_gap = -1);

}  // namespace tolvane
