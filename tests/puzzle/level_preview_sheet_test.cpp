// The preview sheet of every shipped level: each sub-level's board as the save manager previews it, a
// row of 18 a level list (levels 6 L + 1 to 6 L + 6, sub-levels 1 to 3), each labelled with its name,
// written to TOLVANE_PREVIEW_SHEET (else the build folder's level_previews.png) for the eye.
// scripts/level_previews makes it; the same levels make the same file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "puzzle/colours.h"
#include "puzzle/schematic.h"
#include "support/board_dump.h"
#include "support/gl_test.h"

namespace tolvane {
namespace {

constexpr int lists = 15;
constexpr int per_list = 18;
constexpr int preview = 200;  // the board's square
constexpr int label = 26;     // the name's strip below it
constexpr int gap = 8;
constexpr int pitch_x = preview + gap;
constexpr int pitch_y = preview + label + gap;

class LevelPreviewSheetTest : public testing::GlTest {
  protected:
    void SetUp() override {
        open_graphics("level previews", gap + per_list * pitch_x, gap + lists * pitch_y);
        if (!graphics_)
            return;
        dots_colors_list.clear();
        dots_dot_colors_init(1);
    }
};

TEST_F(LevelPreviewSheetTest, EveryShippedLevelShowsItsBoard) {
    const int width = gap + per_list * pitch_x;
    const int height = gap + lists * pitch_y;
    const engine::SurfaceId cell = g().surface_create(preview, preview);
    std::vector<engine::SpriteId> previews;
    std::vector<std::string> names;
    for (int level = 1; level <= lists * 6; ++level)
        for (int sub = 1; sub <= 3; ++sub) {
            const std::string name = std::to_string(level) + "." + std::to_string(sub);
            const std::string path = std::string(TOLVANE_SOURCE_DATA_DIR) + "/levels/sentence_" + name + ".save";
            const Value save = Value::parse(test::read_text_file(path), nullptr, false);
            previews.push_back(dots_level_generate_preview(save, cell));
            names.push_back(name);
            ASSERT_TRUE(g().sprite_exists(previews.back())) << name;
        }
    g().frame_begin();
    g().gui_begin(width, height, engine::Port{width, height});
    g().draw_clear(engine::make_colour_rgb(40, 40, 48));
    g().draw_set_font(g().font_find("f_work_sans"));
    g().draw_set_halign(engine::HAlign::centre);
    g().draw_set_valign(engine::VAlign::top);
    for (size_t i = 0; i < previews.size(); ++i) {
        const double x = gap + static_cast<double>(i % per_list) * pitch_x;
        const double y = gap + static_cast<double>(i / per_list) * pitch_y;
        g().draw_set_colour(engine::make_colour_rgb(60, 60, 70));
        g().draw_rectangle(x, y, x + preview - 1, y + preview - 1, false);
        g().draw_sprite(previews[i], 0, x, y);
        g().draw_set_colour(engine::make_colour_rgb(232, 232, 232));
        g().draw_text(x + preview / 2.0, y + preview + 2, names[i]);
    }
    g().gui_end();
    g().frame_end();
    // Every preview shows its board: some cell of it is drawn over the slot's own grey.
    for (size_t i = 0; i < previews.size(); ++i) {
        const int x0 = gap + static_cast<int>(i % per_list) * pitch_x;
        const int y0 = gap + static_cast<int>(i / per_list) * pitch_y;
        const auto pixels = g().screen_read_pixels(x0, y0, preview, preview);
        bool drawn = false;
        for (size_t p = 0; p + 3 < pixels.size() && !drawn; p += 4)
            drawn = pixels[p] != 60 || pixels[p + 1] != 60 || pixels[p + 2] != 70;
        EXPECT_TRUE(drawn) << names[i];
        g().sprite_delete(previews[i]);
    }
    const char* out = std::getenv("TOLVANE_PREVIEW_SHEET");
    const std::string path = out && *out ? out : std::string(TOLVANE_BINARY_DIR) + "/level_previews.png";
    EXPECT_TRUE(g().screenshot_save(path)) << path;
    g().surface_free(cell);
}

}  // namespace
}  // namespace tolvane
