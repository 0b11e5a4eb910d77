// Checks of the drawing data the game ships (data/sprites, data/fonts, data/shaders) and of the demo
// scene drawn from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/gfx/gfx_demo.h"
#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "support/gl_test.h"

namespace tolvane::engine {
namespace {

namespace fs = std::filesystem;
const fs::path data_dir = TOLVANE_SOURCE_DATA_DIR;

class GfxDataTest : public tolvane::testing::GlTest {
  protected:
    // No asset folder is passed, so the one open_graphics takes by default is used.
    void SetUp() override { open_graphics("gfx data test", 64, 64); }
};

TEST_F(GfxDataTest, EveryShippedShaderCompiles) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(data_dir / "shaders"))
        if (entry.path().extension() == ".fsh") {
            ++count;
            const std::string name = entry.path().stem().string();
            EXPECT_TRUE(g().shader_is_compiled(g().shader_find(name))) << name;
        }
    // With no shader found, the loop would check nothing and still pass.
    EXPECT_GT(count, 0);
    // Each logged error becomes a failure of its own, so one run names them all.
    for (const auto& e : gfx_errors())
        ADD_FAILURE() << e;
}

TEST_F(GfxDataTest, EverySpriteLoadsAndEveryFontOpens) {
    for (const auto& entry : fs::directory_iterator(data_dir / "sprites")) {
        const std::string ext = entry.path().extension().string();
        // Other files in the folder are skipped. A description and an image with the same stem ask
        // for the same sprite twice.
        if (ext != ".json" && ext != ".png" && ext != ".jpg")
            continue;
        const std::string name = entry.path().stem().string();
        const SpriteId s = g().sprite_find(name);
        EXPECT_GT(g().sprite_get_width(s), 0) << name;
    }
    for (const char* name :
         {"f_sf_ui_text_regular_mid", "f_sf_ui_text_medium_mid", "f_sf_ui_text_italic", "f_mono"})
        EXPECT_NE(g().font_find(name), no_asset) << name;
    for (const auto& e : gfx_errors())
        ADD_FAILURE() << e;
}

// Every font of the table has every letter of the four languages and the currency signs.
TEST_F(GfxDataTest, EveryFontCoversTheGamesAlphabets) {
    const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;!?'\"()-–—…«»%+*/=#@&"
        "ÄÖÜäöüß ÀÂÆÇÈÉÊËÎÏÔŒÙÛŸàâæçèéêëîïôœùûÿ"
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
        "₽€$£₵";
    // A missing or malformed table makes parse throw, which gtest reports as a failure of this
    // test.
    nlohmann::json table = nlohmann::json::parse(std::ifstream(data_dir / "fonts" / "fonts.json"));
    for (const auto& [name, entry] : table.items()) {
        const FontId font = g().font_find(name);
        ASSERT_NE(font, no_asset) << name;
        // string_width measures with the current font, so the font has to be set first.
        g().draw_set_font(font);
        // The width stays above 0 even if one letter is missing, so a gap in the alphabet has to
        // show up in the error log read after the loop.
        EXPECT_GT(g().string_width(alphabet), 0) << name;
    }
    for (const auto& e : gfx_errors())
        ADD_FAILURE() << e;
}

TEST_F(GfxDataTest, DemoSceneDrawsFromTheShippedData) {
    const std::string path = std::string(TOLVANE_BINARY_DIR) + "/gfx_demo.png";
    ASSERT_TRUE(gfx_demo_render_png(g(), path));
    // More than one draw call means the scene is not just a single batch of one texture.
    EXPECT_GT(g().draw_calls_last_frame(), 1);
    EXPECT_TRUE(fs::file_size(path) > 0);
    for (const auto& e : gfx_errors())
        ADD_FAILURE() << e;
}

}  // namespace
}  // namespace tolvane::engine
