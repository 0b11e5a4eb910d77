// Drawing tests on a real GLES context (SDL's offscreen driver), reading pixels back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gfx/graphics.h"
#include "engine/gfx/stream_texture.h"
#include "engine/gfx/window.h"

namespace tolvane::engine {
namespace {

struct Pixel {
    int r, g, b, a;
};

class GfxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window_ = Window::open({"gfx test", 72, 128, false, false}, &error);
        if (!window_)
            GTEST_SKIP() << "no GL context can be made here: " << error;
        graphics_ = std::make_unique<Graphics>(window_.get());
    }
    void TearDown() override {
        graphics_.reset();
        window_.reset();
    }
    // Starts a frame whose GUI pass maps units to port pixels one to one.
    void begin(int width = 72, int height = 128) {
        g().frame_begin();
        g().gui_begin(width, height, Port{width, height});
    }
    void end() {
        g().gui_end();
        g().frame_end();
    }
    Pixel screen_pixel(int x, int y) {
        const auto p = g().screen_read_pixels(x, y, 1, 1);
        return {p[0], p[1], p[2], p[3]};
    }
    Pixel surface_pixel(SurfaceId s, int x, int y) {
        const auto p = g().surface_read_pixels(s, x, y, 1, 1);
        return {p[0], p[1], p[2], p[3]};
    }
    Graphics& g() { return *graphics_; }

    std::unique_ptr<Window> window_;
    std::unique_ptr<Graphics> graphics_;
};

#define EXPECT_PIXEL_NEAR(pixel, R, G, B, A) \
    do {                                     \
        const Pixel p_ = (pixel);            \
        EXPECT_NEAR(p_.r, R, 2) << "red";    \
        EXPECT_NEAR(p_.g, G, 2) << "green";  \
        EXPECT_NEAR(p_.b, B, 2) << "blue";   \
        EXPECT_NEAR(p_.a, A, 2) << "alpha";  \
    } while (0)

TEST_F(GfxTest, StreamTextureShowsTheUploadedFrameStretched) {
    StreamTexture video(2, 1);
    const std::uint8_t frame[8] = {255, 0, 0, 255, 0, 0, 255, 255};  // red | blue
    video.update(frame, 8);
    begin();
    g().set_texture_filter(false);
    video.draw_stretched(g(), 0, 0, 72, 128);
    end();
    EXPECT_PIXEL_NEAR(screen_pixel(10, 64), 255, 0, 0, 255);
    EXPECT_PIXEL_NEAR(screen_pixel(60, 64), 0, 0, 255, 255);
}

}  // namespace
}  // namespace tolvane::engine
