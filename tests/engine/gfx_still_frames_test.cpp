// A window's still picture is not drawn again: a frame that repeats the last one's calls, with nothing
// else sent to the GPU, is left undrawn; anything that could change the picture draws it again.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/graphics.h"
#include "engine/gfx/stream_texture.h"
#include "support/gl_test.h"

namespace tolvane::engine {
namespace {

const std::string fixtures = std::string(TOLVANE_TEST_FIXTURES_DIR) + "/gfx";

class StillFramesTest : public tolvane::testing::GlTest {
  protected:
    void SetUp() override {
        open_graphics("still frames", 72, 128, fixtures);
        if (graphics_) {
            g().set_texture_filter(false);
            g().set_skip_unchanged_frames(true);
        }
    }
    // Draws one frame and answers whether it was drawn.
    bool frame(const std::function<void()>& draw) {
        const long long before = g().frames_left_undrawn();
        g().frame_begin();
        g().gui_begin(72, 128, Port{72, 128});
        draw();
        g().gui_end();
        g().frame_end();
        return g().frames_left_undrawn() == before;
    }
    void scene(double x) {
        g().draw_set_colour(c_red);
        g().draw_rectangle(x, 10, x + 20, 30, false);
        g().draw_set_colour(c_white);
    }
};

TEST_F(StillFramesTest, OnlyAFrameThatCouldLookDifferentIsDrawn) {
    StreamTexture video(2, 1);
    const std::uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    const SurfaceId layer = g().surface_create(16, 16);
    const ShaderId tint = g().shader_find("shd_test_tint");
    const int u_tint = g().shader_get_uniform(tint, "u_tint");
    ASSERT_GE(u_tint, 0);
    auto with_layer = [&](bool clear) {
        return [&, clear] {
            g().surface_set_target(layer);
            if (clear)
                g().draw_clear_alpha(c_black, 0);
            g().draw_rectangle(0, 0, 4, 4, false);
            g().surface_reset_target();
            g().draw_surface(layer, 40, 40);
        };
    };
    auto tinted = [&](float red) {
        return [&, red] {
            g().shader_set(tint);
            g().shader_set_uniform_f(u_tint, red, 0, 0, 1);
            g().draw_rectangle(0, 0, 9, 9, false);
            g().shader_reset();
        };
    };
    struct Step {
        const char* what;
        std::function<void()> before;
        std::function<void()> draw;
        bool drawn;
    };
    const std::vector<Step> steps = {
        {"the first frame", {}, [&] { scene(10); }, true},
        // Set-up sent textures and a shader: a texture changed after a draw that used it shows only
        // in the next frame, so the frame after any other GPU work is drawn too.
        {"the frame after set-up", {}, [&] { scene(10); }, true},
        {"the same calls", {}, [&] { scene(10); }, false},
        {"and again", {}, [&] { scene(10); }, false},
        {"a rectangle one pixel on", {}, [&] { scene(11); }, true},
        {"still there", {}, [&] { scene(11); }, false},
        {"a video frame uploaded", [&] { video.update(pixels, 8); }, [&] { scene(11); }, true},
        {"the frame after an upload", {}, [&] { scene(11); }, true},
        {"settled after the upload", {}, [&] { scene(11); }, false},
        {"a layer drawn over what it held", {}, with_layer(false), true},
        {"that layer again: it builds up", {}, with_layer(false), true},
        {"a layer cleared and drawn", {}, with_layer(true), true},
        {"the cleared layer again", {}, with_layer(true), false},
        {"a shader's uniform", {}, tinted(1), true},
        {"the same uniform", {}, tinted(1), false},
        {"another value", {}, tinted(0.5f), true},
        {"the window exposed",
         [&] {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             SDL_PushEvent(&e);
             SDL_PumpEvents();
             SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
         },
         tinted(0.5f), true},
        {"settled after it", {}, tinted(0.5f), false},
    };
    for (const Step& step : steps) {
        if (step.before)
            step.before();
        EXPECT_EQ(frame(step.draw), step.drawn) << step.what;
    }
}

TEST_F(StillFramesTest, AnUndrawnFrameLeavesThePictureItRepeats) {
    frame([&] { scene(10); });
    const std::vector<std::uint8_t> drawn = g().screen_read_pixels(0, 0, 72, 128);
    frame([&] { scene(10); });  // drawn: the read-back above was GPU work
    frame([&] { scene(10); });  // and the frame after it
    EXPECT_FALSE(frame([&] { scene(10); }));
    EXPECT_EQ(g().screen_read_pixels(0, 0, 72, 128), drawn);
    // The next change draws whole over the kept picture.
    EXPECT_TRUE(frame([&] { scene(30); }));
    const std::vector<std::uint8_t> moved = g().screen_read_pixels(40, 20, 1, 1);
    EXPECT_EQ(moved[0], 255);
    EXPECT_EQ(moved[1], 0);
}

// Overlapping half-transparent layers, so that a part drawn wrong shows in its blend.
void layered(Graphics& g, double x) {
    g.draw_set_colour(c_blue);
    g.draw_rectangle(0, 0, 72, 128, false);
    g.draw_set_alpha(0.5);
    g.draw_set_colour(make_colour_rgb(255, 255, 0));
    g.draw_circle(36, 64, 30, false);
    g.draw_set_colour(c_red);
    g.draw_rectangle(x, 50, x + 12, 62, false);
    g.draw_set_colour(c_white);
    g.draw_rectangle(20, 40, 50, 80, false);
    g.draw_set_alpha(1);
}

TEST_F(StillFramesTest, AFrameThatMovesOneThingIsDrawnOnlyWhereItWasAndIs) {
    g().display_reset(4, false);  // as the game draws: multisampled, resolved where it was drawn
    for (int i = 0; i < 3; ++i)
        frame([&] { layered(g(), 10); });
    ASSERT_FALSE(frame([&] { layered(g(), 10); }));
    const long long parts = g().frames_drawn_in_part();
    EXPECT_TRUE(frame([&] { layered(g(), 14); }));
    EXPECT_EQ(g().frames_drawn_in_part(), parts + 1);
    const std::vector<std::uint8_t> in_part = g().screen_read_pixels(0, 0, 72, 128);
    // The read-back was GPU work: the same frame is now drawn whole.
    EXPECT_TRUE(frame([&] { layered(g(), 14); }));
    EXPECT_EQ(g().frames_drawn_in_part(), parts + 1);
    EXPECT_EQ(g().screen_read_pixels(0, 0, 72, 128), in_part);

    // A shader given another value for one small draw: drawn around that draw only, the same pixels.
    const ShaderId tint = g().shader_find("shd_test_tint");
    const int u_tint = g().shader_get_uniform(tint, "u_tint");
    ASSERT_GE(u_tint, 0);
    auto tinted = [&](float red) {
        return [&, red] {
            layered(g(), 14);
            g().shader_set(tint);
            g().shader_set_uniform_f(u_tint, red, 0.5f, 0, 1);
            g().draw_rectangle(30, 90, 40, 100, false);
            g().shader_reset();
            g().draw_set_alpha(0.5);
            g().draw_rectangle(25, 85, 45, 95, false);  // over it, half transparent
            g().draw_set_alpha(1);
        };
    };
    for (int i = 0; i < 3; ++i)
        frame(tinted(1));
    ASSERT_FALSE(frame(tinted(1)));
    EXPECT_TRUE(frame(tinted(0.25f)));
    EXPECT_EQ(g().frames_drawn_in_part(), parts + 2);
    const std::vector<std::uint8_t> shaded_in_part = g().screen_read_pixels(0, 0, 72, 128);
    EXPECT_TRUE(frame(tinted(0.25f)));
    EXPECT_EQ(g().screen_read_pixels(0, 0, 72, 128), shaded_in_part);

    // A change inside another target is drawn whole.
    const SurfaceId layer = g().surface_create(16, 16);
    auto into_layer = [&](double x) {
        return [&, x] {
            layered(g(), 10);
            g().surface_set_target(layer);
            g().draw_clear_alpha(c_black, 0);
            g().draw_rectangle(x, 0, x + 4, 4, false);
            g().surface_reset_target();
            g().draw_surface(layer, 40, 40);
        };
    };
    for (int i = 0; i < 3; ++i)
        frame(into_layer(0));
    ASSERT_FALSE(frame(into_layer(0)));
    EXPECT_TRUE(frame(into_layer(3)));
    EXPECT_EQ(g().frames_drawn_in_part(), parts + 2);
}

// A circle's segments follow its radius, so a pulsing dot changes how many triangles its batch has.
// Such a frame is still drawn in part, around what changed (the triangles after the circle in the
// batch are matched from its end), with the pixels of the frame drawn whole.
TEST_F(StillFramesTest, ABatchThatChangesItsTriangleCountIsDrawnInPart) {
    g().display_reset(4, false);
    const auto dots = [&](double radius) {
        return [&, radius] {
            layered(g(), 10);
            g().draw_set_colour(c_green);
            g().draw_circle(20, 100, radius, false);
            g().draw_set_colour(c_white);
            g().draw_rectangle(50, 10, 60, 20, false);  // after it in the same batch
            g().draw_circle(60, 110, 6, false);
        };
    };
    // From one radius to another: 16 segments up to a radius of 10, then one more every 0.64.
    struct Step {
        double from, to;
    };
    for (const Step step : {Step{4, 13}, Step{13, 4}, Step{11, 11.5}, Step{4, 9}}) {
        SCOPED_TRACE(::testing::Message() << step.from << " -> " << step.to);
        for (int i = 0; i < 3; ++i)
            frame(dots(step.from));
        ASSERT_FALSE(frame(dots(step.from)));
        const long long parts = g().frames_drawn_in_part();
        EXPECT_TRUE(frame(dots(step.to)));
        EXPECT_EQ(g().frames_drawn_in_part(), parts + 1) << "drawn whole";
        const std::vector<std::uint8_t> in_part = g().screen_read_pixels(0, 0, 72, 128);
        EXPECT_TRUE(frame(dots(step.to)));  // drawn whole after the read-back
        EXPECT_EQ(g().frames_drawn_in_part(), parts + 1);
        EXPECT_EQ(g().screen_read_pixels(0, 0, 72, 128), in_part);
    }
}

TEST_F(StillFramesTest, WithoutTheSettingEveryFrameIsDrawn) {
    g().set_skip_unchanged_frames(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(frame([&] { scene(10); }));
}

}  // namespace
}  // namespace tolvane::engine

namespace tolvane::engine {
namespace {

// What a full-screen layer that starts with a clear leaves out: the screen's draws before that clear.
// Each scene is drawn with the skip and without it, and the pictures must be the same.
TEST_F(StillFramesTest, DrawsCoveredByALaterClearOfTheScreenAreLeftOutWithTheSamePicture) {
    g().display_reset(4, false);
    const SurfaceId layer = g().surface_create(16, 16);
    struct Case {
        const char* what;
        std::function<void()> draw;
        bool some_covered;
    };
    const auto under = [&] { layered(g(), 10); };
    frame(under);  // shaders compiled: their first use runs the frame's calls so far early
    const std::vector<Case> cases = {
        {"a layer cleared over the game and drawn on", [&] {
             under();
             g().draw_clear_alpha(make_colour_rgb(24, 28, 48), 1);
             g().draw_set_colour(c_red);
             g().draw_rectangle(10, 10, 30, 30, false);
             g().draw_set_colour(c_white);
         }, true},
        {"a full-screen draw that keeps the alpha is no clear: nothing left out", [&] {
             under();
             g().set_colour_write(true, true, true, false);
             g().draw_rectangle(0, 0, 72, 128, false);
             g().set_colour_write(true, true, true, true);
         }, false},
        {"another target's clear covers nothing on the screen", [&] {
             under();
             g().surface_set_target(layer);
             g().draw_clear_alpha(c_blue, 1);
             g().surface_reset_target();
             g().draw_surface(layer, 40, 40);
         }, false},
        {"a target drawn before the screen's clear is still drawn", [&] {
             g().surface_set_target(layer);
             g().draw_clear_alpha(c_black, 0);
             g().draw_set_colour(c_red);
             g().draw_rectangle(2, 2, 10, 10, false);
             g().draw_set_colour(c_white);
             g().surface_reset_target();
             under();
             g().draw_clear_alpha(c_black, 0.5);
             g().draw_surface(layer, 40, 40);
         }, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> pictures[2];
        for (int skip = 1; skip >= 0; --skip) {
            // The layer holds something else before each frame, so a draw into it left out shows.
            g().surface_set_target(layer);
            g().draw_clear_alpha(c_green, 1);
            g().surface_reset_target();
            g().set_skip_covered_draws(skip == 1);
            frame(c.draw);
            pictures[skip] = g().screen_read_pixels(0, 0, 72, 128);
            EXPECT_EQ(g().covered_draws_last_frame() > 0, skip == 1 && c.some_covered) << c.what;
        }
        EXPECT_EQ(pictures[0], pictures[1]) << c.what;
    }

    // Drawn in part: a ring that moves over the cleared layer is drawn around where it was and is, with
    // the game under the layer left out of each pass.
    const auto advert = [&](double x) {
        return [&, x] {
            under();
            g().draw_clear_alpha(make_colour_rgb(24, 28, 48), 1);
            g().draw_set_alpha(0.5);
            g().draw_circle(x, 64, 12, true);
            g().draw_set_alpha(1);
        };
    };
    g().set_skip_covered_draws(true);
    for (int i = 0; i < 3; ++i)
        frame(advert(30));
    ASSERT_FALSE(frame(advert(30)));
    const long long parts = g().frames_drawn_in_part();
    EXPECT_TRUE(frame(advert(34)));
    EXPECT_EQ(g().frames_drawn_in_part(), parts + 1);
    EXPECT_GT(g().covered_draws_last_frame(), 0);
    const std::vector<std::uint8_t> in_part = g().screen_read_pixels(0, 0, 72, 128);
    g().set_skip_covered_draws(false);
    frame(advert(34));  // drawn whole after the read-back, nothing left out
    EXPECT_EQ(g().covered_draws_last_frame(), 0);
    EXPECT_EQ(g().screen_read_pixels(0, 0, 72, 128), in_part);
    g().set_skip_covered_draws(true);

    // What changes only under the layer shows nowhere: the frame is not drawn again.
    const auto over_moving = [&](double x) {
        return [&, x] {
            layered(g(), x);
            g().draw_clear_alpha(make_colour_rgb(24, 28, 48), 1);
            g().draw_rectangle(30, 30, 40, 40, false);
        };
    };
    for (int i = 0; i < 3; ++i)
        frame(over_moving(10));
    const std::vector<std::uint8_t> still = g().screen_read_pixels(0, 0, 72, 128);
    for (int i = 0; i < 3; ++i)
        frame(over_moving(10));
    EXPECT_FALSE(frame(over_moving(20))) << "a change under the layer drew the frame again";
    EXPECT_EQ(g().screen_read_pixels(0, 0, 72, 128), still);
    EXPECT_TRUE(frame(over_moving(20)));  // the read-back was GPU work
    g().set_skip_covered_draws(false);
    for (int i = 0; i < 3; ++i)
        frame(over_moving(20));
    EXPECT_TRUE(frame(over_moving(10))) << "without the skip a change under the layer is drawn";
    EXPECT_EQ(g().screen_read_pixels(0, 0, 72, 128), still);
    g().set_skip_covered_draws(true);
}

}  // namespace
}  // namespace tolvane::engine
