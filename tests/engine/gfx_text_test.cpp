// Text layout (no GL) and drawn text measured against its pixels (offscreen GLES).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/drawn_text.h"
#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_layout.h"
#include "engine/gfx/text_measure.h"
#include "engine/gfx/window.h"
#include "support/gl_test.h"

namespace tolvane::engine {
namespace {

TEST(GfxTextLayout, DecodesUtf8ToCharacters) {
    EXPECT_EQ(utf8_decode("ё€₵a"), U"ё€₵a");
    // A byte that cannot begin a sequence costs one U+FFFD and decoding resumes at the next byte,
    // so the b survives. The literal is split because a hex escape swallows every hex digit after
    // it, and b is one.
    EXPECT_EQ(utf8_decode("a\xFF"
                          "b"),
              U"a\uFFFDb");
    // The lead byte announces three bytes and two are there. Each of the two is replaced on its
    // own, so the result has two characters, not one for the broken sequence.
    EXPECT_EQ(utf8_decode("\xE2\x82"), U"\uFFFD\uFFFD");  // cut short at the end
    EXPECT_EQ(utf8_decode("\xF0\x9F\x98\x80"), U"\U0001F600");
    // Overlong, surrogate and past-the-end forms: each byte is malformed on its own.
    EXPECT_EQ(utf8_decode("\xC0\x80"), U"\uFFFD\uFFFD");
    // This is the slash, U+002F, stretched to three bytes.
    EXPECT_EQ(utf8_decode("\xE0\x80\xAF"), U"\uFFFD\uFFFD\uFFFD");
    // These bytes would decode to U+D800, the first surrogate.
    EXPECT_EQ(utf8_decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
    // These would decode to U+110000, one past the last code point U+10FFFF.
    EXPECT_EQ(utf8_decode("\xF4\x90\x80\x80"), U"\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(GfxTextLayout, WrapsAtSpacesAndCutsOverlongWords) {
    struct Case {
        std::u32string text;
        double width;
        std::vector<std::u32string> lines;
    };
    // A negative width turns wrapping off, and only line breaks in the text split it. The limit is
    // inclusive: "aa bb" is 5 wide and stays whole at 5, but splits at 4. The space a line breaks
    // at belongs to neither line. A word wider than the limit is cut at it, so eight letters at 3
    // give 3, 3 and 2. "\r\n" counts as one break, and the empty line after it is kept.
    const Case cases[] = {
        {U"", -1, {U""}},
        {U"aa bb cc", -1, {U"aa bb cc"}},
        {U"aa bb cc", 5, {U"aa bb", U"cc"}},
        {U"aa bb cc", 4, {U"aa", U"bb", U"cc"}},
        {U"abcdefgh", 3, {U"abc", U"def", U"gh"}},
        {U"ab\ncd", 10, {U"ab", U"cd"}},
        {U"ab\r\n\ncd", -1, {U"ab", U"", U"cd"}},
        {U"Ёлка ёж", 4, {U"Ёлка", U"ёж"}},
    };
    for (const Case& c : cases) {
        // Every character measures 1, so a width is also a character count and the expected lines
        // can be worked out by hand.
        const auto lines = layout_text(c.text, c.width, [](char32_t) { return 1.0; });
        std::vector<std::u32string> got;
        // A line is a half-open range of character indexes into the text, not a copy of it.
        for (const auto& l : lines)
            got.push_back(c.text.substr(l.begin, l.end - l.begin));
        EXPECT_EQ(got, c.lines) << "width " << c.width;
        // The width covers just the characters in the range, so a space dropped at a break must
        // not be counted.
        for (const auto& l : lines)
            EXPECT_EQ(l.width, static_cast<double>(l.end - l.begin));
    }
}

TEST(GfxTextLayout, HashBreaksOnlyWhenAsked) {
    // Every hash becomes a break of its own. Two in a row leave an empty line and do not stand for
    // a literal hash.
    EXPECT_EQ(text_hash_to_newline("a#b##c"), "a\nb\n\nc");
}

TEST(GfxTextMeasure, WithoutAWindowTextIsMeasuredByTheFixedRule) {
    // With graphics open the text would be measured by a real font and the numbers below would not
    // hold, so this has to run while none exists.
    ASSERT_EQ(Graphics::find(), nullptr);
    struct Case {
        std::string text;
        double separation, width;
        TextSize size;
    };
    const Case cases[] = {
        {"", -1, -1, {0, 20}},
        {"abc", -1, -1, {30, 20}},
        {"abc", -1, 100, {30, 20}},
        {"abcdefghijk", -1, 50, {50, 60}},  // 110 wide at 50: three lines
        {"abcdefghij", -1, 50, {50, 40}},   // exactly two lines
        {"ab\nabcd\n", -1, -1, {40, 60}},   // each break starts a line, the last one empty
        {"ab\nabcdef", 30, 50, {50, 90}},   // one line, then two, at the given separation
        {"ab", 0, -1, {20, 0}},
    };
    for (const Case& c : cases) {
        const TextSize size = text_measure(no_asset, c.text, c.separation, c.width);
        EXPECT_EQ(size.width, c.size.width) << c.text << " at " << c.width;
        EXPECT_EQ(size.height, c.size.height) << c.text << " at " << c.width;
    }
}

class GfxTextTest : public tolvane::testing::GlTest {
  protected:
    // The window can stay small because the pixels these tests check are read back from surfaces,
    // which may be larger than it.
    void SetUp() override { open_graphics("gfx text test", 64, 64); }
};

struct Box {
    // The box starts inside out, so the first inked pixel sets all four edges through min and max.
    // As the edges are inclusive, right - left is one less than the number of columns.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive; right < 0 when empty
};

// Finds the ink by alpha alone, so the surface must have been cleared to alpha 0 first. Pixels are
// four bytes each in rows without padding: in a 10 wide picture the alpha of (2, 1) is at (1 * 10
// + 2) * 4 + 3 = 51. The threshold of 40 out of 255 leaves out the faintest edge pixels.
Box ink_box(const std::vector<std::uint8_t>& rgba, int width, int height) {
    Box b;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] > 40) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

TEST_F(GfxTextTest, WithAWindowTheFontMeasuresAndStaysCurrent) {
    const FontId font = g().font_find("f_sf_ui_text_regular_mid");
    ASSERT_NE(font, no_asset);
    const std::string text = "Falsches Üben von Xylophonmusik quält jeden größeren Zwerg";
    const TextSize size = text_measure(font, text, -1, 300);
    // The measuring call leaves its font selected. The two comparisons below rely on that, since
    // they measure with the current font.
    EXPECT_EQ(g().draw_get_font(), font);
    EXPECT_EQ(size.width, g().string_width_ext(text, -1, 300));
    EXPECT_EQ(size.height, g().string_height_ext(text, -1, 300));
    // An unwrapped measurement must differ, or the limit of 300 would have had no effect and the
    // comparisons above would prove little.
    EXPECT_NE(size.width, text_measure(font, text, -1, -1).width);
}

TEST_F(GfxTextTest, WrappedTextMeasuresWhatItDraws) {
    const FontId font = g().font_find("f_sf_ui_text_regular_mid");
    ASSERT_NE(font, no_asset);
    g().draw_set_font(font);
    const int w = 600, h = 600;
    const SurfaceId s = g().surface_create(w, h);
    const double wrap = 300;
    for (const std::string text : {"Съешь же ещё этих мягких французских булок, да выпей же чаю",
                                   "Falsches Üben von Xylophonmusik quält jeden größeren Zwerg",
                                   "Où ça ? Déjà l'été, à Noël : 5 ₽, 6 €, 7 $, 8 £, 9 ₵"}) {
        const double width = g().string_width_ext(text, -1, wrap);
        const double height = g().string_height_ext(text, -1, wrap);
        // The height of one line serves below as the unit for how far the ink may fall short of
        // the measured box.
        const double line = g().string_height("A");
        EXPECT_LE(width, wrap) << text;
        // These two checks make sure the sample really wraps. A text that fitted on one line would
        // pass the pixel checks without testing any wrapping.
        EXPECT_GE(height, 2 * line) << text << ": wraps onto several lines";
        EXPECT_GT(g().string_width(text), wrap) << text << ": one line unwrapped";

        g().frame_begin();
        g().surface_set_target(s);
        // Clearing to alpha 0 also removes the previous text, as all three samples share the
        // surface.
        g().draw_clear_alpha(c_black, 0);
        g().draw_text_ext(10, 10, text, -1, wrap);
        g().surface_reset_target();
        g().frame_end();
        // The pixels are read after the target is reset and the frame has ended, so the drawing is
        // complete.
        const Box ink = ink_box(g().surface_read_pixels(s, 0, 0, w, h), w, h);
        // An empty box has right at -1 and left at 1 << 30, which would satisfy some of the bounds
        // below by accident.
        ASSERT_GE(ink.right, 0) << text << ": something drawn";
        // Two pixels of slack at the sides allow for glyphs that reach slightly past their advance
        // and for smoothed edges.
        EXPECT_GE(ink.left, 10 - 2) << text;
        EXPECT_LE(ink.right, 10 + width + 2) << text;
        // With the upper bound above, this holds the ink to the measurement from both sides: for a
        // width of 290 the right edge must lie between 300 - line and 302.
        EXPECT_GE(ink.right, 10 + width - line) << text << ": the widest line reaches the measured width";
        EXPECT_GE(ink.top, 10) << text;
        EXPECT_LE(ink.bottom, 10 + height) << text;
        EXPECT_GT(ink.bottom, 10 + height - line) << text << ": the last line is drawn";
    }
    // A missing glyph is logged and drawing carries on, so the log has to be searched for it.
    for (const auto& e : gfx_errors())
        EXPECT_EQ(e.find("no glyph"), std::string::npos) << e;
}

TEST_F(GfxTextTest, AlignmentScaleAndRotationMoveTheInk) {
    g().draw_set_font(g().font_find("f_sf_ui_text_bold_mid"));
    const int w = 400, h = 400;
    const SurfaceId s = g().surface_create(w, h);
    const std::string text = "Привет";
    const double tw = g().string_width(text), th = g().string_height(text);
    // Draws one picture on a cleared surface and returns its ink. Alignment is drawing state that
    // outlasts the frame, so each picture starts with what the one before it set.
    auto draw = [&](auto&& how) {
        g().frame_begin();
        g().surface_set_target(s);
        g().draw_clear_alpha(c_black, 0);
        how();
        g().surface_reset_target();
        g().frame_end();
        return ink_box(g().surface_read_pixels(s, 0, 0, w, h), w, h);
    };
    const Box centred = draw([&] {
        g().draw_set_halign(HAlign::centre);
        g().draw_set_valign(VAlign::middle);
        g().draw_text(200, 200, text);
    });
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 200, 3);
    // The vertical tolerance is looser because the ink does not fill the line's height evenly: the
    // room above and below the letters differs.
    EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 200, th / 4);
    const Box right = draw([&] {
        g().draw_set_halign(HAlign::right);
        g().draw_set_valign(VAlign::top);
        g().draw_text(300, 50, text);
    });
    EXPECT_NEAR(right.right, 300, 3);
    // The vertical alignment is still top from the picture before. Only the horizontal one is
    // changed.
    const Box doubled = draw([&] {
        g().draw_set_halign(HAlign::left);
        g().draw_text_transformed(20, 20, text, 2, 2, 0);
    });
    // Widths are compared with the centred picture, not with the measured width, so that the side
    // bearings scale along with the ink.
    EXPECT_NEAR(doubled.right - doubled.left, 2 * (centred.right - centred.left), 4);
    // This uses the left and top alignment left by the doubled picture, which makes (100, 300) the
    // corner the text turns about.
    const Box turned = draw([&] { g().draw_text_transformed(100, 300, text, 1, 1, 90); });
    // Turned a quarter counter-clockwise, the line runs up the screen from (100, 300).
    EXPECT_NEAR(turned.bottom - turned.top, tw, 6);
    EXPECT_LE(turned.bottom, 300 + 2);
    // The turn carries the text's downward direction to the right, so the line's height extends
    // rightwards from x = 100.
    EXPECT_GE(turned.left, 100 - 2);
}

// Every font of the game with every text of its interface tables, and the signs the code writes
// itself: no character falls back to "?" (a box on a phone).
TEST_F(GfxTextTest, EveryCharacterOfTheGamesTextsHasAGlyphInEveryFont) {
    std::ifstream fonts_file(gfx_data_dir() + "/fonts/fonts.json");
    // With exceptions off, a missing or broken file gives a discarded value, which the assertion
    // below reports as a failure.
    const nlohmann::json fonts = nlohmann::json::parse(fonts_file, nullptr, false);
    ASSERT_TRUE(fonts.is_object());
    std::string texts = " \u221e   \u20b530 + 5/5 + ~~:~~:~~";
    for (const char* language : {"en", "ru", "de", "fr"}) {
        std::ifstream table_file(gfx_data_dir() + "/localisation/interface_" + language + ".json");
        const nlohmann::json table = nlohmann::json::parse(table_file, nullptr, false);
        ASSERT_TRUE(table.is_object()) << language;
        // Values that are not strings are passed over. The texts of all four languages are pooled,
        // so each font is tried with every one of them.
        for (const auto& [key, text] : table.items())
            if (text.is_string())
                texts += text.get<std::string>();
    }
    for (const auto& [name, entry] : fonts.items()) {
        const FontId font = g().font_find(name);
        ASSERT_NE(font, no_asset) << name;
        g().draw_set_font(font);
        // Nothing is drawn here. Measuring is what makes each font look up the characters, and so
        // what would log the errors searched for below.
        EXPECT_GT(g().string_width(texts), 0) << name;
    }
    for (const auto& e : gfx_errors())
        EXPECT_EQ(e.find("no glyph"), std::string::npos) << e;
}

// A font's first glyph opens its atlas page in the middle of a frame; the frame's drawing goes on into
// the target it was drawing into, with the same colour write mask.
TEST_F(GfxTextTest, AFontsFirstPageIsMadeMidFrameWithoutDisturbingTheDrawing) {
    const FontId font = g().font_find("f_sf_ui_text_regular_mid");
    ASSERT_NE(font, no_asset);
    const SurfaceId canvas = g().surface_create(40, 40);
    g().frame_begin();
    g().gui_begin(64, 64, Port{64, 64});
    ASSERT_TRUE(g().surface_set_target(canvas));
    // Half alpha is stored as 128, a value that neither a cleared nor an opaque pixel has.
    g().draw_clear_alpha(c_black, 0.5);
    // With alpha writes off, the 128 must survive both the glyph and the rectangle. Had making the
    // page switched them back on, opaque drawing would change it.
    g().set_colour_write(true, true, true, false);
    g().draw_set_font(font);
    g().draw_text(0, 0, "W");  // the font's first glyph: its page is made now
    // The rectangle comes after the glyph on purpose: it shows that later drawing still reaches
    // the canvas and not the new page.
    g().draw_rectangle(28, 28, 36, 36, false);
    // The mask is state like the target, so it is put back before the surface and the frame are
    // closed in the reverse of the order they were opened.
    g().set_colour_write(true, true, true, true);
    g().surface_reset_target();
    g().gui_end();
    g().frame_end();
    const std::vector<std::uint8_t> rectangle = g().surface_read_pixels(canvas, 32, 32, 1, 1);
    EXPECT_EQ(rectangle, (std::vector<std::uint8_t>{255, 255, 255, 128})) << "drawn after the page was made";
    const std::vector<std::uint8_t> pixels = g().surface_read_pixels(canvas, 0, 0, 40, 40);
    int inked = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        EXPECT_EQ(pixels[i + 3], 128) << "alpha kept at pixel " << i / 4;
        // Pixel i / 4 lies at column (i / 4) % 40 and row (i / 4) / 40, so pixel 1312 is (32, 32).
        // The corner holding the rectangle is left out, or its white would count as glyph ink.
        const bool in_rectangle = (i / 4) % 40 >= 28 && (i / 4) / 40 >= 28;
        if (!in_rectangle && pixels[i] > 40)
            ++inked;
    }
    EXPECT_GT(inked, 10) << "the glyph is drawn";
}

TEST_F(GfxTextTest, AGlyphTheFontLacksIsDrawnFromTheFallbackOnTheFontsBaseline) {
    const FontId font = g().font_find("f_sf_ui_text_regular_mid_2");
    ASSERT_NE(font, no_asset);
    g().draw_set_font(font);
    const int w = 200, h = 100;
    const SurfaceId s = g().surface_create(w, h);
    // Draws every text at the same position, so the boxes of different glyphs can be compared edge
    // by edge.
    auto ink = [&](const std::string& text) {
        g().frame_begin();
        g().surface_set_target(s);
        g().draw_clear_alpha(c_black, 0);
        g().draw_text(10, 10, text);
        g().surface_reset_target();
        g().frame_end();
        return ink_box(g().surface_read_pixels(s, 0, 0, w, h), w, h);
    };
    const Box infinity = ink("\u221e");
    const Box question = ink("?");
    const Box letter = ink("o");
    ASSERT_GE(infinity.right, 0);
    // Wider than tall, unlike the question mark it would otherwise be.
    EXPECT_GT(infinity.right - infinity.left, infinity.bottom - infinity.top);
    // This confirms that the shape test tells the two glyphs apart: a question mark drawn in place
    // of the infinity sign would fail the check above.
    EXPECT_LT(question.right - question.left, question.bottom - question.top);
    // Measuring has to use the fallback's glyph too, or text laid out around the sign would not
    // match what is drawn.
    EXPECT_NE(g().string_width("\u221e"), g().string_width("?"));
    // It sits on the line of the font's own lower-case letters.
    EXPECT_NEAR(infinity.bottom, letter.bottom, 3);
    // The sign is about as tall as a small o, so a fallback glyph of the wrong size shows here
    // even when its bottom edge is right.
    EXPECT_NEAR(infinity.top, letter.top, 4);
    for (const auto& e : gfx_errors())
        EXPECT_EQ(e.find("no glyph"), std::string::npos) << e;
}

TEST_F(GfxTextTest, AnObserverSeesEveryDrawnTextInOrderUntilItStops) {
    std::vector<std::string> seen;
    drawn_text_observe([&](std::string_view text) { seen.emplace_back(text); });
    g().draw_set_font(g().font_find("f_sf_ui_text_regular_mid"));
    g().frame_begin();
    g().draw_text(0, 0, "plain");
    // An empty text is not reported, so it is absent from the expected list.
    g().draw_text(0, 0, "");
    // The observer receives the text whole and once, even though a limit of 20 would break it into
    // lines.
    g().draw_text_ext(0, 0, "%chat_online%", -1, 20);
    g().draw_text_transformed(0, 0, "scaled", 2, 2, 30);
    g().draw_set_font(no_asset);  // asked to draw with no font: nothing shows, the text is still seen
    g().draw_text(0, 0, "~$#ERROR#$~");
    // An empty function removes the observer. The lambda refers to a local of this test, so it
    // must not stay installed after the test ends.
    drawn_text_observe({});
    g().draw_text(0, 0, "after");
    g().frame_end();
    EXPECT_EQ(seen, (std::vector<std::string>{"plain", "%chat_online%", "scaled", "~$#ERROR#$~"}));
}

TEST_F(GfxTextTest, AnObserverMayStopOrReplaceItselfWhileItIsCalled) {
    std::vector<std::string> seen;
    drawn_text_observe([&](std::string_view text) {
        seen.emplace_back(text);
        // The replacement is installed while the outer lambda is still running, so the caller must
        // keep the running function alive until it returns. The new one is not called for the text
        // being reported.
        drawn_text_observe([&](std::string_view next) {
            seen.push_back("second:" + std::string(next));
            drawn_text_observe({});
        });
    });
    g().frame_begin();
    for (const char* text : {"one", "two", "three"})
        g().draw_text(0, 0, text);
    g().frame_end();
    // "one" reaches the first observer, "two" the second, which then removes itself, so nobody
    // hears "three".
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "second:two"}));
}

}  // namespace
}  // namespace tolvane::engine
