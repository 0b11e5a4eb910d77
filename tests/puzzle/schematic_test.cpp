// The schematic drawn on a real GL context, and the contact sheet of every level's preview, saved beside
// the build as previews.png for a look.
#include "puzzle/schematic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/data/files.h"
#include "puzzle/colours.h"
#include "puzzle/sprite_settings.h"
#include "support/board_dump.h"
#include "support/gl_test.h"

namespace tolvane {
namespace {

// Frames are worked out from record fields that a level file may set to anything, so the lookup
// has to hold them within the sprite.
TEST(Schematic, FramesFromRecordFieldsStayInsideTheirSprite) {
    struct Case {
        const char* name;
        double frame;
        int frames;
        double expected;
    };
    // The first column of numbers repeats the sum made from the field h. For a bomb with h 0 it is
    // 3 - 0 = 3, one past the last of three frames, so 2 is used; h 4 gives -1, which becomes 0. A
    // sprite without frames gives 0.
    const Case cases[] = {
        {"bomb h 3", 3 - 3, 3, 0},
        {"bomb h 1", 3 - 1, 3, 2},
        {"bomb h 0", 3 - 0, 3, 2},
        {"bomb h 4", 3 - 4, 3, 0},
        {"colour block h 5", std::min(5.0 - 1, 1.0), 2, 1},
        {"colour block h 2", 1, 2, 1},
        {"colour block h 0", std::min(0.0 - 1, 1.0), 2, 0},
        {"stone h 3", 3 - 1, 2, 1},
        {"chain h 3", 3 - 1, 2, 1},
        {"twin colour off the list", 6 - 1, 11, 5},
        {"no frames", 4, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dots_sprite_frame(c.frame, c.frames), c.expected) << c.name;
}

TEST(Schematic, PreviewCellsFitTheWidthAndCentreAcross) {
    // Six cells across 190 px: 190 / 6 - 1 = 30.67 each. They take 184 px together, and half of
    // the remaining 6 is the shift of 3.
    EXPECT_NEAR(dots_level_preview_cell_side(190, 6, 6), 30.67, 0.01);
    EXPECT_NEAR(dots_level_preview_shift_x(190, 6, 6), 3, 1e-9);
    // The longer side decides. Nine rows give 190 / 9 - 1 = 20.11 even though there are only three
    // columns, and the wide margin left over is split evenly between both sides.
    const double side = dots_level_preview_cell_side(190, 3, 9);
    EXPECT_NEAR(side, 190.0 / 9 - 1, 1e-9);
    EXPECT_NEAR(dots_level_preview_shift_x(190, 3, 9) * 2 + 3 * side, 190, 1e-9);
}

class SchematicDrawTest : public testing::GlTest {
  protected:
    void SetUp() override {
        open_graphics("schematic", 200, 200);
        // Without a graphics object there is nothing to draw on, so the set-up stops here.
        if (!graphics_)
            return;
        dots_colors_list.clear();
        dots_dot_colors_init(1);
    }
    struct Pixel {
        int r, g, b, a;
    };
    // The four bytes are red, green, blue and opacity. They are widened to int so that the checks
    // can compare them with a tolerance.
    Pixel at(engine::SurfaceId s, int x, int y) {
        const auto p = g().surface_read_pixels(s, x, y, 1, 1);
        return {p[0], p[1], p[2], p[3]};
    }
    // The grid drawn cell by cell at 76 px into a cleared surface.
    engine::SurfaceId draw(const BoardGrid& grid, bool numbers = true) {
        const engine::SurfaceId s = g().surface_create(200, 200);
        g().frame_begin();
        g().surface_set_target(s);
        // Cleared to opacity 0, so a pixel that nothing was drawn on can be told from a black one.
        g().draw_clear_alpha(engine::c_black, 0);
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                dots_level_draw(grid, x, y, 0, 0, 76, 19, numbers);
        g().surface_reset_target();
        g().frame_end();
        return s;
    }
};

TEST_F(SchematicDrawTest, AnEmptyCellIsAGreyOutlineASpaceAGreySquareAndIceACyanVeil) {
    BoardGrid grid(2, 2);
    grid.at(1, 0).o = ObjectRecord(piece::space);
    // The ice is a special laid on a cell without a piece, so the colour read there is the veil's
    // alone.
    grid.at(0, 1).s.emplace(piece::ice_block, SpecialRecord(piece::ice_block));
    grid.at(1, 1).o = ObjectRecord(piece::turn_block);
    const engine::SurfaceId s = draw(grid, false);
    // The outline is read on the left edge of the first cell, halfway between no corners in
    // particular: x is 0 and y lies inside the cell's 76 px.
    const Pixel edge = at(s, 0, 30);
    EXPECT_EQ(edge.r, 128);
    EXPECT_EQ(edge.a, 255);
    EXPECT_EQ(at(s, 38, 38).a, 0);  // inside an empty cell: nothing
    const Pixel space = at(s, 76 + 38, 38);
    EXPECT_EQ(space.r, 128);
    EXPECT_EQ(space.g, 128);
    const Pixel ice = at(s, 38, 76 + 38);
    // Cyan at an opacity of 0.2 over cleared black gives 255 * 0.2 = 51 for green and nothing for
    // red.
    EXPECT_NEAR(ice.g, 255 * 0.2, 2);
    EXPECT_EQ(ice.r, 0);
    const Pixel teal = at(s, 76 + 10, 76 + 10);
    EXPECT_EQ(teal.r, 0);
    EXPECT_EQ(teal.g, 128);
    EXPECT_EQ(teal.b, 128);
}

TEST_F(SchematicDrawTest, ANumbersOutlineIsInItsOwnFontWhateverFontWasSetBefore) {
    // A pacman's number is outlined even with the numbers off; the cell drawn first with the board's
    // font already set is the picture every other starting font must give.
    BoardGrid grid(1, 1);
    grid.at(0, 0).o = ObjectRecord(piece::pacman);
    // Sets the starting font, draws the cell and copies its pixels out before freeing the surface,
    // so each picture is independent of the one before.
    const auto cell = [&](engine::FontId before) {
        g().draw_set_font(before);
        const engine::SurfaceId s = draw(grid, false);
        const std::vector<std::uint8_t> pixels = g().surface_read_pixels(s, 0, 0, 76, 76);
        g().surface_free(s);
        return pixels;
    };
    const std::vector<std::uint8_t> expected = cell(g().font_find("f_work_sans"));
    // The two vectors are compared inside EXPECT_TRUE, so a failure prints this short message and
    // not the more than twenty thousand bytes of each picture.
    EXPECT_TRUE(cell(engine::no_asset) == expected) << "no font before";
    EXPECT_TRUE(cell(g().font_find("f_mono")) == expected) << "the debug font before";
}

TEST_F(SchematicDrawTest, APreviewOfASaveThatDoesNotLoadIsEmpty) {
    const engine::SurfaceId s = g().surface_create(190, 190);
    // A save without a level still gives a valid sprite, which the caller must delete, and the
    // surface is left fully transparent.
    const engine::SpriteId sprite = dots_level_generate_preview(Value::object(), s);
    EXPECT_TRUE(g().sprite_exists(sprite));
    EXPECT_EQ(at(s, 5, 5).a, 0);
    EXPECT_EQ(at(s, 95, 95).a, 0);
    g().sprite_delete(sprite);
}

class ContactSheetTest : public SchematicDrawTest {
  protected:
    // Opens its own larger window in place of the base's 200 px one: seven previews of 200 px need
    // 1400 px each way.
    void SetUp() override {
        open_graphics("contact sheet", 1400, 1400);
        if (!graphics_)
            return;
        dots_colors_list.clear();
        dots_dot_colors_init(1);
    }
};

TEST_F(ContactSheetTest, EveryLevelHasAPreview) {
    std::vector<std::filesystem::path> files;
    for (const auto& dir :
         {engine::files_data_dir() / "levels", std::filesystem::path(TOLVANE_TEST_FIXTURES_DIR) / "puzzle"})
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".save")
                files.push_back(entry.path());
    // A directory is listed in no fixed order, so sorting keeps each level at the same place on
    // the sheet from run to run.
    std::sort(files.begin(), files.end());
    // Pages of seven by seven previews of 200 px; the first page is kept as a picture to look at.
    const engine::SurfaceId cell = g().surface_create(190, 190);
    // The last page may be short: 100 files would make pages of 49, 49 and 2.
    for (std::size_t first = 0; first < files.size(); first += 49) {
        const std::size_t count = std::min<std::size_t>(49, files.size() - first);
        std::vector<engine::SpriteId> previews;
        for (std::size_t i = 0; i < count; ++i) {
            const std::filesystem::path& file = files[first + i];
            // The false turns exceptions off, so a file that does not parse reaches the preview as
            // a value and does not stop the test.
            const Value save = Value::parse(test::read_text_file(file.string()), nullptr, false);
            previews.push_back(dots_level_generate_preview(save, cell));
            ASSERT_TRUE(g().sprite_exists(previews.back())) << file;
        }
        g().frame_begin();
        g().gui_begin(1400, 1400, engine::Port{1400, 1400});
        g().draw_clear(engine::make_colour_rgb(40, 40, 48));
        // Preview 9 goes to column 2 and row 1, at 405, 205. The 5 px margin centres 190 px in a
        // square of 200.
        for (size_t i = 0; i < previews.size(); ++i)
            g().draw_sprite(previews[i], 0, static_cast<double>(i % 7) * 200 + 5,
                            static_cast<double>(i / 7) * 200 + 5);
        g().gui_end();
        g().frame_end();
        // Every preview shows its board: a grey outline crosses the middle of its top row of cells.
        for (size_t i = 0; i < previews.size(); ++i) {
            const int x0 = static_cast<int>(i % 7) * 200 + 5;
            const int y0 = static_cast<int>(i / 7) * 200 + 5;
            bool grey = false;
            for (int x = x0; x < x0 + 190 && !grey; ++x) {
                const auto p = g().screen_read_pixels(x, y0 + 8, 1, 1);
                grey = p[0] == 128 && p[1] == 128 && p[2] == 128;
            }
            EXPECT_TRUE(grey) << files[first + i];
            // The sprites have to live until the page is drawn, so they are deleted only here,
            // before the next page makes its own.
            g().sprite_delete(previews[i]);
        }
        if (first == 0) {
            EXPECT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/previews.png"));
        }
    }
}

}  // namespace
}  // namespace tolvane
