// Line breaking of text for drawing and measuring, apart from any font or GL so that the two can
// never disagree: both call layout_text with the font's advances.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::engine {

// UTF-8 to code points. A malformed byte becomes U+FFFD and decoding goes on at the next byte.
std::u32string utf8_decode(std::string_view text);

struct TextLine {
    std::size_t begin = 0;  // code point range [begin, end) of the decoded text, without the break
    std::size_t end = 0;
    double width = 0;
};

// Splits at "\n"; with `wrap_width` >= 0 also wraps: a line breaks at the last space that keeps it
// within the width (the space is dropped), and a word wider than the width alone is cut between
// characters. `advance` gives a code point's width.
std::vector<TextLine> layout_text(const std::u32string& text, double wrap_width,
                                  const std::function<double(char32_t)>& advance);

}  // namespace tolvane::engine
