/*
 * Decodes UTF-8 into code points and breaks them into lines described by index ranges, without
 * copying text. layout_text cuts at line feeds and hands each paragraph to wrap_paragraph, which
 * appends at least one line. The ranges refer to the decoded string, so a caller must keep that
 * string to read the characters.
 */
#include "engine/gfx/text_layout.h"

namespace tolvane::engine {

std::u32string utf8_decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            // The lead byte gives the number of continuation bytes and the top bits of the value.
            // E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC, the euro sign.
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Checked before any continuation byte is read, so a sequence cut off by the end of the
        // text is not read past it. E2 82 alone gives two U+FFFD, one per byte.
        bool ok = i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k)
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (s[i + k] & 0x3F);
        // Overlong forms (a hidden NUL), surrogates and code points past U+10FFFF are malformed too.
        constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        // `least` is indexed by the number of continuation bytes: C0 80 decodes to 0, below the
        // 0x80 a two-byte form must reach.
        if (cp < least[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

// Wraps one paragraph [begin, end) into lines.
void wrap_paragraph(const std::u32string& text, std::size_t begin, std::size_t end, double wrap_width,
                    const std::function<double(char32_t)>& advance, std::vector<TextLine>& lines) {
    std::size_t line_begin = begin;
    double width = 0;
    std::size_t last_space = std::u32string::npos;  // index of the last space on this line
    double width_before_space = 0;
    std::size_t i = begin;
    while (i < end) {
        const char32_t cp = text[i];
        const double w = advance(cp);
        if (cp == U' ') {
            last_space = i;
            width_before_space = width;
        }
        // A space never starts a break, so trailing spaces may hang over the width. Requiring i >
        // line_begin leaves at least one character on each line, without which a width below one
        // character would loop forever. At 10 per character and a width of 40, "aa bb" breaks at
        // the second b into [0, 2) and [3, 5), both 20 wide.
        if (wrap_width >= 0 && width + w > wrap_width && i > line_begin && cp != U' ') {
            if (last_space != std::u32string::npos) {
                lines.push_back({line_begin, last_space, width_before_space});
                line_begin = last_space + 1;
            } else {
                lines.push_back({line_begin, i, width});
                line_begin = i;
            }
            last_space = std::u32string::npos;
            width = 0;
            // The characters between the break and i move to the new line, so their width is
            // summed again.
            for (std::size_t k = line_begin; k < i; ++k)
                width += advance(text[k]);
            continue;  // look at the same character again on the new line
        }
        width += w;
        ++i;
    }
    lines.push_back({line_begin, end, width});
}

}  // namespace

std::vector<TextLine> layout_text(const std::u32string& text, double wrap_width,
                                  const std::function<double(char32_t)>& advance) {
    std::vector<TextLine> lines;
    std::size_t begin = 0;
    // Runs one past the last character, so the end of the text closes the last paragraph just as a
    // line feed would.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            std::size_t end = i;
            if (end > begin && text[end - 1] == U'\r')
                --end;
            wrap_paragraph(text, begin, end, wrap_width, advance, lines);
            begin = i + 1;
        }
    }
    return lines;
}

}  // namespace tolvane::engine
