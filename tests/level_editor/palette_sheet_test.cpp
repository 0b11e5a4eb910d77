// The palette's 27 pictures on one contact sheet, each entry with its first values, drawn by GL and held
// to the committed picture. The sheet is written to the build folder to be looked at; when a picture
// changes on purpose, look at it there and copy it over the golden.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/draw/gfx_bridge.h"
#include "puzzle/colours.h"
#include "puzzle/puzzle_globals.h"
#include "shell/debug_widgets.h"
#include "support/gl_test.h"
#include "tools/level_editor/level_editor.h"
#include "tools/level_editor/palette.h"

namespace tolvane {
namespace {

constexpr int columns = 9;
constexpr int cell_w = 170;
constexpr int cell_h = 120;
constexpr int sheet_w = columns * cell_w + 10;
constexpr int sheet_h = 3 * cell_h + 10;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A picture's pixels row by row; empty when it cannot be read.
std::vector<Rgb> png_pixels(const std::string& path) {
    std::vector<Rgb> out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    for (int y = 0; rgba && y < rgba->h; ++y) {
        const auto* line = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            out.push_back({line[4 * x], line[4 * x + 1], line[4 * x + 2]});
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return out;
}

class PaletteSheetTest : public testing::GlTest {
  protected:
    void SetUp() override {
        open_graphics("palette sheet", sheet_w, sheet_h);
        if (!graphics_)
            return;
        dots_colors_list.clear();
        dots_dot_colors_init(1);
    }
    // Draws every entry as the editor shows it once chosen: its first values, and 20 from the Value
    // field where the second value comes from there; the label under it.
    void draw_sheet() {
        g().frame_begin();
        g().gui_begin(sheet_w, sheet_h, engine::Port{sheet_w, sheet_h});
        g().draw_clear(engine::make_colour_rgb(245, 245, 245));
        const auto& palette = level_editor_objects_array();
        for (size_t i = 0; i < palette.size(); ++i) {
            const double x = 10 + static_cast<double>(i % columns) * cell_w;
            const double y = 10 + static_cast<double>(i / columns) * cell_h;
            PaletteChoice choice;
            level_editor_choose(choice, palette[i].type);
            level_editor_step_properties(choice, false, false, false, false);
            if (palette[i].second_from_field)
                choice.property_two_value = 20;
            level_editor_draw_entry(choice, x + (cell_w - 90) / 2.0, y);
            g().draw_set_font(gfx_font_find(debug_widget_font));
            g().draw_set_colour(engine::c_black);
            g().draw_set_halign(engine::HAlign::centre);
            g().draw_text(x + (cell_w - 10) / 2.0, y + 86, palette[i].label);
            g().draw_set_halign(engine::HAlign::left);
        }
        g().gui_end();
        g().frame_end();
    }
};

TEST_F(PaletteSheetTest, TheTwentySevenPicturesMatchTheGolden) {
    if (!graphics_)
        return;
    ASSERT_EQ(level_editor_objects_array().size(), 27U);
    draw_sheet();
    const std::string sheet = std::string(TOLVANE_BINARY_DIR) + "/level_editor_palette.png";
    ASSERT_TRUE(g().screenshot_save(sheet));
    const std::string golden = std::string(TOLVANE_TEST_FIXTURES_DIR) + "/level_editor/palette_sheet.png";
    const std::vector<Rgb> want = png_pixels(golden);
    const std::vector<Rgb> got = png_pixels(sheet);
    ASSERT_EQ(want.size(), static_cast<size_t>(sheet_w * sheet_h)) << "no golden at " << golden;
    ASSERT_EQ(got.size(), want.size());
    // Drivers may round a soft edge differently: a pixel counts as changed past 24 in a channel, and
    // the sheet as changed past 0.2 % of its pixels, a glyph's worth.
    size_t changed = 0;
    int first_x = -1, first_y = -1;
    for (size_t p = 0; p < got.size(); ++p) {
        const bool same = std::abs(got[p].r - want[p].r) <= 24 && std::abs(got[p].g - want[p].g) <= 24 &&
                          std::abs(got[p].b - want[p].b) <= 24;
        if (!same && changed++ == 0) {
            first_x = static_cast<int>(p % sheet_w);
            first_y = static_cast<int>(p / sheet_w);
        }
    }
    EXPECT_LE(changed, got.size() / 500) << changed << " pixels differ, the first at (" << first_x << ", "
                                         << first_y << "); the sheet is " << sheet;
}

}  // namespace
}  // namespace tolvane
