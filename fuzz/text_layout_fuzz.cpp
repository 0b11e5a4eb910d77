// UTF-8 decoding and line layout of any bytes. The first byte picks the wrap width (255: no wrap), the
// second the advances of a made-up font (some characters have no width); the rest is the text.
// Decoding valid UTF-8 gives back its code points exactly; layout loses no character: between two
// lines there is only the space it broke at, a line break, or nothing.
#include <cmath>
#include <string>
#include <vector>

#include "core/strings.h"
#include "engine/gfx/text_layout.h"
#include "fuzz/fuzz_support.h"

using namespace tolvane;

namespace {

void decode_check(std::string_view text, const std::u32string& decoded) {
    FUZZ_CHECK(decoded.size() <= text.size());
    if (decoded.find(U'\uFFFD') != std::u32string::npos)
        return;
    std::string encoded;
    for (const char32_t code_point : decoded)
        utf8_append(encoded, code_point);
    FUZZ_CHECK(encoded == text);
}

void characters_check(std::string_view text) {
    const std::vector<std::string_view> characters = utf8_characters(text);
    FUZZ_CHECK(characters.size() == utf8_length(text));
    std::string joined;
    for (const std::string_view character : characters) {
        FUZZ_CHECK(!character.empty());
        joined += character;
        utf8_code_point(character);
    }
    FUZZ_CHECK(joined == text);
}

bool is_gap(const std::u32string& text, std::size_t from, std::size_t to) {
    const std::u32string_view gap = std::u32string_view(text).substr(from, to - from);
    return gap.empty() || gap == U" " || gap == U"\n" || gap == U"\r\n";
}

void layout_check(const std::u32string& text, double wrap_width,
                  const std::function<double(char32_t)>& advance) {
    const std::vector<engine::TextLine> lines = engine::layout_text(text, wrap_width, advance);
    FUZZ_CHECK(!lines.empty());
    FUZZ_CHECK(lines.front().begin == 0);
    std::size_t previous_end = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const engine::TextLine& line = lines[i];
        FUZZ_CHECK(line.begin <= line.end && line.end <= text.size());
        if (i > 0)
            FUZZ_CHECK(previous_end <= line.begin && is_gap(text, previous_end, line.begin));
        double width = 0;
        for (std::size_t k = line.begin; k < line.end; ++k)
            width += advance(text[k]);
        FUZZ_CHECK(line.width == width);
        previous_end = line.end;
    }
    // The last line ends the text, but for a carriage return that closed it.
    FUZZ_CHECK(previous_end == text.size() || (previous_end + 1 == text.size() && text.back() == U'\r'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const double wrap_width = data[0] == 255 ? -1 : data[0];
    const unsigned salt = data[1];
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    // Whole-number advances, so that widths add up exactly whatever the order.
    const auto advance = [salt](char32_t code_point) {
        return static_cast<double>(((code_point * (salt | 1u)) >> 2) % 13u);
    };

    const std::u32string decoded = engine::utf8_decode(text);
    decode_check(text, decoded);
    characters_check(text);
    layout_check(decoded, wrap_width, advance);
    return 0;
}
