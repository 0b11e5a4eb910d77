// The video's picture on a real GLES context (SDL's offscreen driver), read back from the screen.
#include "engine/video/video_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "engine/video/video_player.h"
#include "support/gl_test.h"

namespace tolvane::engine {
namespace {

// Plays a tiny clip over a game that paints itself white, then tells game, black bars and picture
// apart by the mean brightness of pixels read back. The fixture builds window, graphics, runtime,
// player and video screen in that order, since each is handed something made earlier. One stepped
// frame draws both the game and the video, so every check follows a step.
const std::string media_dir = std::string(TOLVANE_TEST_FIXTURES_DIR) + "/media";

// The game's own screen: white all over, so that anything else shows where the video drew.
struct WhiteScreen : Instance {
    void on_draw_gui() override {
        Graphics& g = Graphics::current();
        g.draw_set_colour(c_white);
        g.draw_rectangle(0, 0, 72, 128, false);
    }
};

class VideoScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock_set_fixed(45000);
        std::string error;
        window_ = Window::open({"video test", 72, 128, false, false}, &error);
        if (!window_)
            TOLVANE_GL_CONTEXT_MISSING(error);
        graphics_ = std::make_unique<Graphics>(window_.get());
        // Port and GUI match the window's size, so the white rectangle and the rectangles read
        // back share one coordinate system.
        runtime_.port = Port{72, 128};
        runtime_.gui_width = 72;
        runtime_.gui_height = 128;
        runtime_.set_renderer(graphics_.get());
        runtime_.create<WhiteScreen>(0, 0, 0);
        player_.attach(runtime_);
        screen_ = std::make_unique<VideoScreen>(player_);
        screen_->attach(runtime_);
    }
    void TearDown() override {
        // The screen refers to the player, and the runtime, which outlives this call, holds a
        // plain pointer to the graphics; users therefore go before what they use.
        screen_.reset();
        player_.detach();
        runtime_.set_renderer(nullptr);
        graphics_.reset();
        window_.reset();
        clock_use_system();
    }
    // Mean of red, green and blue over a rectangle of the screen.
    double brightness(int x, int y, int width, int height) {
        auto pixels = graphics_->screen_read_pixels(x, y, width, height);
        double sum = 0;
        // Four bytes per pixel, with alpha skipped: full white gives 765 a pixel, and dividing by
        // 3 returns 255.
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
        return sum / (3.0 * width * height);
    }

    Runtime runtime_;
    VideoPlayer player_{VideoOptions{media_dir}};
    std::unique_ptr<Window> window_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<VideoScreen> screen_;
};

TEST_F(VideoScreenTest, PictureCoversTheGameFittedOnBlackWhilePlaying) {
    runtime_.step_frame();
    EXPECT_NEAR(brightness(0, 0, 72, 128), 255, 1) << "no video: the game shows";

    InstanceId asker = runtime_.create<Instance>(0, 0, 0)->id();
    ASSERT_TRUE(player_.play("video_tiny", asker)) << player_.last_error();
    runtime_.step_frame();
    // 32 × 24 fitted into 72 × 128 is 72 × 54, from y = 37.
    EXPECT_LT(brightness(0, 0, 72, 30), 1) << "black above the picture";
    EXPECT_LT(brightness(0, 100, 72, 28), 1) << "black below the picture";
    // The picture fills rows 37 to 90; reading 40 to 87 keeps clear of its edges.
    double picture = brightness(0, 40, 72, 48);
    EXPECT_GT(picture, 20) << "the picture shows";
    EXPECT_LT(picture, 250) << "and it is not the game's white";

    runtime_.run_frames(70);
    EXPECT_FALSE(player_.is_playing());
    EXPECT_NEAR(brightness(0, 0, 72, 128), 255, 1) << "after the video the game shows again";
}

}  // namespace
}  // namespace tolvane::engine
