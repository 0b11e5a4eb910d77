// The intro's first frames on a real GLES context (SDL's offscreen driver), read back as pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/view/adaptive_view.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "game/startup/intro.h"
#include "support/gl_test.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

class IntroDrawTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        setenv("TOLVANE_OS", "other", 1);
        setenv("TOLVANE_LANGUAGE", "en", 1);
        std::string error;
        window_ = engine::Window::open({"intro test", 180, 320, false, false}, &error);
        if (!window_)
            TOLVANE_GL_CONTEXT_MISSING(error);
        graphics_ = std::make_unique<engine::Graphics>(window_.get());
        rt.set_renderer(graphics_.get());
    }
    void TearDown() override {
        rt.set_renderer(nullptr);
        graphics_.reset();
        window_.reset();
        unsetenv("TOLVANE_OS");
        unsetenv("TOLVANE_LANGUAGE");
        SaveDirTest::TearDown();
    }
    // Counts the light pixels of the finished frame.
    int light_pixels() {
        const int w = graphics_->screen_width(), h = graphics_->screen_height();
        const auto rgba = graphics_->screen_read_pixels(0, 0, w, h);
        int light = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            light += rgba[i] > 128 && rgba[i + 1] > 128;
        return light;
    }

    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Graphics> graphics_;
};

TEST_F(IntroDrawTest, DisclaimerIsWhiteTextOnBlack) {
    rt.create<o_intro_controller>(0, 0, 0);
    rt.step_frame();
    const int w = graphics_->screen_width(), h = graphics_->screen_height();
    ASSERT_GT(w, 0);
    EXPECT_EQ(w, rt.port.width);
    const int text = light_pixels();
    EXPECT_GT(text, 200);        // the disclaimer is drawn
    EXPECT_LT(text, w * h / 4);  // as text, over black
    const auto corner = graphics_->screen_read_pixels(w - 2, h - 2, 1, 1);
    EXPECT_LT(corner[0], 10);
}

// The first screens' textures are not decoded before the first frame: they load a few a frame after it,
// and every one is loaded, every shader compiled and every font warmed before the disclaimer can take
// its first tap.
TEST_F(IntroDrawTest, TheFirstScreensTexturesLoadOverTheFramesBeforeTheFirstTap) {
    auto left = [&] {
        int n = 0;
        for (const char* group : intro_texture_groups)
            n += graphics_->texture_prefetch(group, 0);
        return n;
    };
    const int total = left();
    ASSERT_GT(total, 3 * o_intro_controller::prefetch_per_frame);
    rt.create<o_intro_controller>(0, 0, 0);
    rt.step_frame();
    EXPECT_EQ(left(), total);  // the first frame loads none
    rt.step_frame();
    EXPECT_GE(left(), total - 2 * o_intro_controller::prefetch_per_frame);
    for (int frame = 2; frame < o_intro_controller::tap_lock_frames; ++frame)
        rt.step_frame();
    EXPECT_EQ(left(), 0);
    // Then, still before the tap, every shader is compiled and every font holds the language's letters.
    EXPECT_EQ(graphics_->shaders_warm(0), 0);
    EXPECT_EQ(graphics_->fonts_warm(U"", 0), 0);
}

// The disclaimer is laid out in its own font; drawn in another (a monospaced one left set by earlier
// drawing), its words would run together or gape.
TEST_F(IntroDrawTest, DisclaimerIsDrawnInItsOwnFontWhateverFontWasSetBefore) {
    rt.create<o_intro_controller>(0, 0, 0);
    auto frame_after = [&](const char* font) {
        const engine::FontId set = graphics_->font_find(font);
        graphics_->draw_set_font(set);
        rt.step_frame();
        EXPECT_EQ(graphics_->draw_get_font(), set);  // the caller's font is kept
        return graphics_->screen_read_pixels(0, 0, graphics_->screen_width(), graphics_->screen_height());
    };
    const auto own = frame_after("f_sf_ui_text_regular_mid");
    const auto after_mono = frame_after("f_mono");
    EXPECT_TRUE(own == after_mono);
}

TEST_F(IntroDrawTest, LaterLaunchIsFullyCoveredWhenTheGameStarts) {
    put("chat.kestel_save", "{}");
    rt.create<o_intro_controller>(0, 0, 0);
    for (int frame = 0; frame < 62; ++frame)
        rt.step_frame();  // the game runs under a cover of 59/60
    EXPECT_EQ(light_pixels(), 0);
}

}  // namespace
}  // namespace tolvane
