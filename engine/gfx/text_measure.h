// Text measured whether or not a window is open, for layout code that runs in both.
//
// With a Graphics alive its fonts answer, exactly as drawing lays the text out, and `font` becomes its
// current font (as draw_set_font would make it), so the text drawn next is drawn in the measured font.
//
// Without one (pure-logic tests, headless tools) a fixed rule answers, so layout runs the same there:
// "\n" breaks a line, every byte is no_window_char_width wide, and with a positive `width` a line of
// n bytes takes ceil(n * no_window_char_width / width) lines (at least one) of at most `width`. A line
// is `separation` high, or no_window_line_height for a negative separation. The font is not used.
#pragma once

#include <string_view>

namespace tolvane::engine {

using FontId = int;

inline constexpr double no_window_char_width = 10;
inline constexpr double no_window_line_height = 20;

struct TextSize {
    double width = 0;
    double height = 0;
};

// `separation` is the distance between line tops and `width` the wrap width, each negative for the
// font's own and for no wrapping, as for Graphics::draw_text_ext.
TextSize text_measure(FontId font, std::string_view text, double separation = -1, double width = -1);

}  // namespace tolvane::engine
