/*
 * Cuts a text into measured words and paragraph marks, then places the words line by line,
 * spreading the spare width of each full line over its gaps. The word list must come from the same
 * font that is later passed for drawing, because the layout trusts the stored widths. Drawing
 * works out the whole layout first and then draws the placed words one at a time.
 */
#include "core/draw/justify.h"

#include <cmath>

#include "core/draw/gfx_bridge.h"

namespace tolvane {

JustifyWords justify_create_words_list(std::string_view source, engine::FontId font) {
    std::string text;
    text.reserve(source.size() + 1);
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\r' && i + 1 < source.size() && source[i + 1] == '\n') {
            text += '#';
            ++i;
        } else {
            text += source[i];
        }
    }
    // The appended space gives the last real character a following one to look at. An empty source
    // leaves just this space, so the loop does not run and the list is a single mark.
    text += ' ';

    JustifyWords words;
    std::string word;
    const std::size_t last = text.size() - 2;  // the last character before the appended space
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const char current = text[i];
        const char following = text[i + 1];
        const bool is_last = i == last;
        // A word ends at the last space of a run, so "a  b" yields "a " and "b": the extra space
        // stays with the word before it and widens it.
        const bool ends = (following != ' ' && (current == ' ' || current == '#')) || is_last;
        if (!ends) {
            word += current;
            continue;
        }
        if (is_last)
            word += current;
        const bool was_empty = word.empty();
        if (!was_empty)
            words.push_back({word, word == "#" ? 0.0 : gfx_text_width(word, font)});
        // In "a##b" the second "#" finds no word collected and adds just its mark, which gives an
        // empty paragraph between the two words.
        if (current == '#' || was_empty)
            words.push_back({"#", 0});
        word.clear();
    }
    words.push_back({"#", 0});
    return words;
}

JustifyLayout justify_layout_text(const JustifyWords& words, double x_min, double x_max, double y,
                                  engine::FontId font, double indent, double word_gap, double line_height,
                                  double paragraph_gap) {
    JustifyLayout layout;
    auto place = [&layout](double x, double y, const std::string& text) {
        layout.words.push_back({x, y, text});
    };
    if (indent < 0)
        indent = 50;
    if (word_gap < 0)
        word_gap = 4;
    if (line_height < 0)
        line_height = gfx_text_height("1j", font) + 5;
    if (paragraph_gap < 0)
        paragraph_gap = 4;

    const double start_y = y;
    const double line_width = x_max - x_min;
    double current_indent = indent;
    double words_width = 0;
    double used = indent;
    int count = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const JustifyWord& entry = words[i];
        const JustifyWord& next = words[i + 1];
        // A mark adds only the paragraph gap, since the line before it has already added its own
        // height. The final mark is never reached as an entry, so the height has no gap after the
        // last paragraph.
        if (entry.text == "#") {
            y += paragraph_gap;
            current_indent = indent;
            used = indent;
            words_width = 0;
            first = i + 1;
            continue;
        }
        if (next.text == "#") {
            // The last line of a paragraph is left-aligned, without the first-line indent.
            double x = x_min;
            for (std::size_t k = first; k <= i; ++k) {
                place(x, y, words[k].text);
                x += words[k].width + word_gap;
            }
            y += line_height;
            count = 0;
            continue;
        }
        // The line goes on while the next word fits; a word wider than the line fits nowhere, so the
        // line ends before it and again after it.
        if (words_width + used + entry.width + word_gap + next.width <= line_width) {
            // `words_width` sums the words and `used` the indent and gaps, kept apart because the
            // fixed gap only decides what fits and is replaced when the line is stretched.
            words_width += entry.width;
            ++count;
            used += word_gap;
            continue;
        }
        words_width += entry.width;
        ++count;
        // With width 200, indent 50, gap 4 and words of 40, the third word ends the line, as a
        // fourth would need 222. The gap becomes (200 - 50 - 120) / 2 = 15 and the words start at
        // 50, 105 and 160. A single word has no gap to divide by.
        if (count >= 2) {
            const double gap = (x_max - x_min - current_indent - words_width) / (count - 1);
            double x = x_min + current_indent;
            for (std::size_t k = first; k < i; ++k) {
                place(std::round(x), y, words[k].text);
                x += words[k].width + gap;
            }
            // Placed back from the right margin, so rounding of the earlier words cannot leave the
            // edge ragged.
            place(x_max - entry.width, y, entry.text);
        } else {
            place(x_min + current_indent, y, entry.text);
        }
        y += line_height;
        words_width = 0;
        used = 0;
        count = 0;
        current_indent = 0;
        first = i + 1;
    }
    layout.height = y - start_y;
    return layout;
}

double justify_draw_text(const JustifyWords& words, double x_min, double x_max, double y, engine::FontId font,
                         double indent, double word_gap, double line_height, double paragraph_gap) {
    const JustifyLayout layout =
        justify_layout_text(words, x_min, x_max, y, font, indent, word_gap, line_height, paragraph_gap);
    // Drawn in the font it was measured in, whatever font was set before; the caller's font is kept.
    engine::Graphics* gfx = engine::Graphics::find();
    const engine::FontId before = gfx ? gfx->draw_get_font() : engine::no_asset;
    if (gfx)
        gfx->draw_set_font(font);
    for (const JustifyPlacedWord& word : layout.words)
        gfx_text_draw_top_left(word.x, word.y, word.text);
    if (gfx)
        gfx->draw_set_font(before);
    return layout.height;
}

}  // namespace tolvane
