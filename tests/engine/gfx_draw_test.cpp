// Drawing tests on a real GLES context (SDL's offscreen driver), reading pixels back.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/stream_texture.h"
#include "engine/gfx/window.h"
#include "engine/runtime/runtime.h"
#include "support/gl_test.h"

namespace tolvane::engine {
namespace {

// Sprites and shaders come from this folder, so the expected pixels below do not depend on the
// game's own art.
const std::string fixtures = std::string(TOLVANE_TEST_FIXTURES_DIR) + "/gfx";

struct Pixel {
    int r, g, b, a;
};

// Finds the text anywhere in a logged message. The tests pass just an asset's name or a short key
// phrase, so the rest of a message can be reworded freely.
bool any_error_mentions(const std::string& text) {
    for (const auto& e : gfx_errors())
        if (e.find(text) != std::string::npos)
            return true;
    return false;
}

class GfxTest : public tolvane::testing::GlTest {
  protected:
    void SetUp() override {
        open_graphics("gfx test", 72, 128, fixtures);
        // open_graphics can return without having made graphics_, so it is tested before the
        // filter is set.
        if (graphics_)
            g().set_texture_filter(false);  // exact texels for exact pixel checks
    }
    // A frame whose GUI pass maps units to port pixels one to one.
    void begin() {
        g().frame_begin();
        g().gui_begin(72, 128, Port{72, 128});
    }
    // Closes the passes in the reverse order of begin. Tests that use the pair read their pixels
    // after this call, when the frame is finished.
    void end() {
        g().gui_end();
        g().frame_end();
    }
    // Coordinates count from the top-left corner, as they do for drawing, so a test can read back
    // at the position it drew to.
    Pixel screen_pixel(int x, int y) {
        const auto p = g().screen_read_pixels(x, y, 1, 1);
        return {p[0], p[1], p[2], p[3]};
    }
    Pixel surface_pixel(SurfaceId s, int x, int y) {
        const auto p = g().surface_read_pixels(s, x, y, 1, 1);
        return {p[0], p[1], p[2], p[3]};
    }
};

// Allows two steps either way for rounding: half of 255 is 127.5 and may come back as 127 or 128.
// The label tells which of a test's pixels was wrong.
void expect_pixel(Pixel p, int r, int g, int b, int a, const std::string& where) {
    EXPECT_NEAR(p.r, r, 2) << where << " red";
    EXPECT_NEAR(p.g, g, 2) << where << " green";
    EXPECT_NEAR(p.b, b, 2) << where << " blue";
    EXPECT_NEAR(p.a, a, 2) << where << " alpha";
}

TEST_F(GfxTest, StreamTextureShowsTheUploadedFrameStretched) {
    StreamTexture video(2, 1);
    const std::uint8_t frame[8] = {255, 0, 0, 255, 0, 0, 255, 255};  // red | blue
    // The 8 is the length of a row in bytes: two pixels of four bytes each.
    video.update(frame, 8);
    begin();
    video.draw_stretched(g(), 0, 0, 72, 128);
    end();
    // Stretched over 72 pixels, the two texels have their centres at x 18 and 54. Both samples lie
    // outside that span, so even linear filtering, with the edges clamped, would leave them
    // unmixed.
    expect_pixel(screen_pixel(10, 64), 255, 0, 0, 255, "left");
    expect_pixel(screen_pixel(60, 64), 0, 0, 255, 255, "right");
}

TEST_F(GfxTest, SpriteFrameLandsAtItsOriginWithBlendColourAndAlpha) {
    const SpriteId pair = g().sprite_find("s_test_pair");
    ASSERT_NE(pair, no_asset);
    EXPECT_EQ(g().sprite_get_number(pair), 2);
    EXPECT_EQ(g().sprite_get_width(pair), 4);
    begin();
    // Frame 1 is green; scale 2 about the origin (2, 2) puts it over x 16..23, y 26..33.
    g().draw_sprite_ext(pair, 1, 20, 30, 2, 2, 0, make_colour_rgb(255, 128, 0), 0.5);
    end();
    // Green × orange = (0, 128, 0), at half opacity over opaque black.
    expect_pixel(screen_pixel(16, 26), 0, 64, 0, 255, "top-left texel");
    // Four texels at scale 2 end at 16 + 4 * 2 - 1 = 23. The pixels just left, right and below
    // must stay black, which shows a shift of a single pixel.
    expect_pixel(screen_pixel(23, 33), 0, 64, 0, 255, "bottom-right texel");
    expect_pixel(screen_pixel(15, 26), 0, 0, 0, 255, "left of it");
    expect_pixel(screen_pixel(24, 33), 0, 0, 0, 255, "right of it");
    expect_pixel(screen_pixel(20, 34), 0, 0, 0, 255, "below it");
}

TEST_F(GfxTest, SpriteFramesWrapRound) {
    const SpriteId pair = g().sprite_find("s_test_pair");
    struct Case {
        double frame;
        int green;
    };
    // The frame is rounded down and wrapped by the count of 2: 3.7 becomes 3 and then 1, and -1
    // becomes 1, both the green frame; 2 wraps back to the red frame 0.
    for (const Case c : {Case{0, 0}, Case{1, 255}, Case{2, 0}, Case{3.7, 255}, Case{-1, 255}}) {
        begin();
        g().draw_sprite(pair, c.frame, 10, 10);
        end();
        expect_pixel(screen_pixel(10, 10), 255 - c.green, c.green, 0, 255,
                     "frame " + std::to_string(c.frame));
    }
}

TEST_F(GfxTest, FrameListsOddJsonAndTextureGroups) {
    const SpriteId list = g().sprite_find("s_test_list");  // frame 0 is the image's right half
    const SpriteId odd = g().sprite_find("s_test_odd");    // wrong types: defaults, no crash
    ASSERT_NE(list, no_asset);
    ASSERT_NE(odd, no_asset);
    EXPECT_EQ(g().sprite_get_number(odd), 1);
    g().texture_prefetch("test");
    g().texture_flush("test");  // dropped textures come back on the next draw
    begin();
    // The list shows green first and then red, the reverse of s_test_pair, so the order given in
    // the list decides, not the place in the image.
    g().draw_sprite(list, 0, 10, 10);
    g().draw_sprite(list, 1, 20, 10);
    g().draw_sprite(odd, 0, 30, 10);
    end();
    expect_pixel(screen_pixel(11, 11), 0, 255, 0, 255, "frame 0 of the list");
    expect_pixel(screen_pixel(21, 11), 255, 0, 0, 255, "frame 1 of the list");
    expect_pixel(screen_pixel(31, 11), 0, 0, 0, 255, "nothing for the odd one");
    EXPECT_TRUE(any_error_mentions("s_test_odd"));  // its image "s_test_odd.png" is not there
}

TEST_F(GfxTest, PrimitivesFromVertexLists) {
    begin();
    // The second triangle joins the last three vertices, across the line x + y = 10. Pixel (9, 9)
    // lies beyond that line, so it is white only if the strip goes on after its first triangle.
    g().primitive_begin(PrimitiveKind::triangle_strip);  // a 10 × 10 square from four vertices
    g().primitive_vertex(0, 0);
    g().primitive_vertex(10, 0);
    g().primitive_vertex(0, 10);
    g().primitive_vertex(10, 10);
    g().primitive_end();
    g().primitive_begin(PrimitiveKind::triangle_list);
    g().primitive_vertex_colour(20, 0, c_red, 1);
    g().primitive_vertex_colour(30, 0, c_red, 1);
    g().primitive_vertex_colour(20, 10, c_red, 1);
    g().primitive_vertex_colour(99, 99, c_red, 1);  // an incomplete triangle is dropped
    g().primitive_end();
    g().primitive_begin(PrimitiveKind::line_strip);
    // y 20.5 runs through the centres of pixel row 20, so the row that is lit does not depend on
    // how a tie is rounded.
    g().primitive_vertex(0, 20.5);
    g().primitive_vertex(40, 20.5);
    g().primitive_end();
    // A fan takes its vertices in order round the outline, unlike the strip above, which goes from
    // side to side.
    const Graphics::PrimitiveVertex fan[] = {
        {50, 0, c_green, 1}, {60, 0, c_green, 1}, {60, 10, c_green, 1}, {50, 10, c_green, 1}};
    g().draw_primitive(PrimitiveKind::triangle_fan, fan);
    g().draw_set_colour(c_blue);
    // A width of 6 about y 40 covers 37 to 43, so row 42 is coloured and row 44 is not.
    g().draw_line_width(0, 40, 40, 40, 6);
    end();
    expect_pixel(screen_pixel(9, 9), 255, 255, 255, 255, "strip's second triangle");
    expect_pixel(screen_pixel(21, 1), 255, 0, 0, 255, "list");
    expect_pixel(screen_pixel(29, 9), 0, 0, 0, 255, "outside the list's triangle");
    expect_pixel(screen_pixel(51, 9), 0, 255, 0, 255, "fan from an array");
    expect_pixel(screen_pixel(30, 20), 255, 255, 255, 255, "line");
    expect_pixel(screen_pixel(30, 22), 0, 0, 0, 255, "beside the line");
    expect_pixel(screen_pixel(20, 42), 0, 0, 255, 255, "wide line, 2 below its axis");
    expect_pixel(screen_pixel(20, 44), 0, 0, 0, 255, "past the wide line");
}

TEST_F(GfxTest, RuntimeDrawsWorldThroughTheViewAndGuiThroughItsSize) {
    struct Painter : Instance {
        // The view starts at x 100, so world x 100 to 104 lands on screen columns 0 to 4.
        void on_draw() override { graphics().draw_rectangle(100, 0, 104, 4, false); }
        void on_draw_gui() override {
            graphics().draw_set_colour(c_red);
            // Both corners are included, so the rectangle covers 30 to 36 by 60 to 64 in GUI
            // units. At two pixels a unit that is 60 to 72 by 120 to 128 on the screen.
            graphics().draw_rectangle(30, 60, 35, 63, false);
            // The drawing colour stays set until it is changed, so white is put back for whatever
            // draws next.
            graphics().draw_set_colour(c_white);
        }
    };
    Runtime runtime;
    runtime.port = Port{72, 128};
    runtime.view = View{100, 0, 72, 128};
    runtime.gui_width = 36;  // GUI units are two port pixels
    runtime.gui_height = 64;
    // The renderer has to be set before step_frame, which runs the instance's two draw handlers.
    runtime.set_renderer(&g());
    runtime.create<Painter>(0, 0, 0);
    runtime.step_frame();
    expect_pixel(screen_pixel(2, 2), 255, 255, 255, 255, "world");
    expect_pixel(screen_pixel(6, 2), 0, 0, 0, 255, "past the world rectangle");
    expect_pixel(screen_pixel(61, 121), 255, 0, 0, 255, "GUI");
    expect_pixel(screen_pixel(58, 121), 0, 0, 0, 255, "left of the GUI rectangle");
    // The world and the GUI use different projections, so their rectangles cannot share a batch:
    // one call each.
    EXPECT_EQ(g().draw_calls_last_frame(), 2);
}

TEST_F(GfxTest, SpriteStretchedAndPartCoverTheirRectangles) {
    const SpriteId pair = g().sprite_find("s_test_pair");
    begin();
    g().draw_sprite_stretched(pair, 0, 0, 0, 10, 20);   // origin ignored: from (0, 0)
    // The part is 2 texels wide and not scaled, so from 40 it covers columns 40 and 41, and 42
    // stays black.
    g().draw_sprite_part(pair, 1, 1, 1, 2, 2, 40, 40);  // 2 × 2 of the green frame
    end();
    expect_pixel(screen_pixel(9, 19), 255, 0, 0, 255, "stretched corner");
    expect_pixel(screen_pixel(10, 19), 0, 0, 0, 255, "past stretched");
    expect_pixel(screen_pixel(41, 41), 0, 255, 0, 255, "part");
    expect_pixel(screen_pixel(42, 41), 0, 0, 0, 255, "past part");
}

TEST_F(GfxTest, ColourOnlyWriteMaskKeepsTheTargetsAlpha) {
    const SurfaceId picture = g().surface_create(8, 8);
    const SurfaceId canvas = g().surface_create(8, 8);
    begin();
    ASSERT_TRUE(g().surface_set_target(picture));
    g().draw_clear(c_white);
    g().surface_reset_target();
    ASSERT_TRUE(g().surface_set_target(canvas));
    g().draw_clear_alpha(c_black, 0.5);
    // The opaque picture would raise the alpha to 255. With alpha writes off it replaces the
    // colour alone, and the cleared 0.5, read as 128, stays.
    g().set_colour_write(true, true, true, false);
    g().draw_surface(picture, 0, 0);
    // The mask holds for all later drawing, so it is opened again before the target changes.
    g().set_colour_write(true, true, true, true);
    g().surface_reset_target();
    end();
    expect_pixel(surface_pixel(canvas, 3, 3), 255, 255, 255, 128, "masked");

    begin();
    g().surface_set_target(canvas);
    // The same drawing without the mask starts from the same clear. Its alpha of 255 shows that
    // the mask made the difference above.
    g().draw_clear_alpha(c_black, 0.5);
    g().draw_surface(picture, 0, 0);
    g().surface_reset_target();
    end();
    expect_pixel(surface_pixel(canvas, 3, 3), 255, 255, 255, 255, "unmasked");
}

TEST_F(GfxTest, BlendModes) {
    struct Case {
        const char* name;
        void (*set)(Graphics&);
        Pixel expected;  // a 50% red square over a cleared (0, 0, 255, 0.5) surface
    };
    // In the normal row, red is 1 * 0.5 and blue 1 * (1 - 0.5), both 128, while alpha is 0.5 + 0.5
    // * 0.5 = 0.75, or 191. With blending off the source is stored as it is, its 0.5 alpha
    // included. For saturate the factor is min(0.5, 1 - 0.5) = 0.5, so red gets a half, blue stays
    // full and alpha reaches 1.
    const Case cases[] = {
        {"normal", [](Graphics& g) { g.set_blend_mode(BlendMode::normal); }, {128, 0, 128, 191}},
        {"additive", [](Graphics& g) { g.set_blend_mode(BlendMode::add); }, {128, 0, 255, 192}},
        {"off", [](Graphics& g) { g.set_blend_enable(false); }, {255, 0, 0, 128}},
        // Front to back: the new colour fills only what the target's alpha leaves open.
        {"saturate/one",
         [](Graphics& g) { g.set_blend_factors(BlendFactor::src_alpha_saturate, BlendFactor::one); },
         {127, 0, 255, 255}},
    };
    const SurfaceId s = g().surface_create(4, 4);
    for (const Case& c : cases) {
        begin();
        g().surface_set_target(s);
        g().draw_clear_alpha(c_blue, 0.5);
        c.set(g());
        g().draw_set_colour(c_red);
        g().draw_set_alpha(0.5);
        g().draw_rectangle(0, 0, 3, 3, false);
        // Blending, mode and alpha outlast the drawing. Without this reset the "off" row would
        // leave blending disabled for the row after it.
        g().set_blend_enable(true);
        g().set_blend_mode(BlendMode::normal);
        g().draw_set_alpha(1);
        g().surface_reset_target();
        end();
        const Pixel p = surface_pixel(s, 1, 1);
        expect_pixel(p, c.expected.r, c.expected.g, c.expected.b, c.expected.a, c.name);
    }
}

TEST_F(GfxTest, ShaderUniformChangesTheOutput) {
    const ShaderId tint = g().shader_find("shd_test_tint");
    ASSERT_TRUE(g().shader_is_compiled(tint));
    const int u_tint = g().shader_get_uniform(tint, "u_tint");
    const int u_mix = g().shader_get_uniform(tint, "u_pattern_mix");
    ASSERT_GE(u_tint, 0);
    begin();
    g().shader_set(tint);
    g().shader_set_uniform_f(u_mix, 0.0f);
    g().shader_set_uniform_f(u_tint, 1, 0, 0, 1);
    g().draw_rectangle(0, 0, 9, 9, false);
    // Both rectangles could wait in one batch, so changing a uniform has to send out the first
    // before the new value applies. Otherwise both would come out blue.
    g().shader_set_uniform_f(u_tint, 0, 0, 1, 1);
    g().draw_rectangle(20, 0, 29, 9, false);
    g().shader_reset();
    g().draw_rectangle(40, 0, 49, 9, false);
    end();
    expect_pixel(screen_pixel(5, 5), 255, 0, 0, 255, "first tint");
    expect_pixel(screen_pixel(25, 5), 0, 0, 255, 255, "second tint");
    expect_pixel(screen_pixel(45, 5), 255, 255, 255, 255, "no shader");
}

TEST_F(GfxTest, ShaderSamplerRepeatsASpriteTexture) {
    const ShaderId tint = g().shader_find("shd_test_tint");
    const int stage = g().shader_get_sampler_index(tint, "u_pattern");
    // Stage 0 is refused here as well as a negative result, so the pattern must have a texture
    // stage of its own.
    ASSERT_GE(stage, 1);
    const SpriteId checker = g().sprite_find("s_test_checker");
    const SpriteId pair = g().sprite_find("s_test_pair");
    // The repeating case runs first, so the second pass also shows that the setting can be taken
    // back on the same texture.
    for (const bool repeat : {true, false}) {
        begin();
        g().shader_set(tint);
        g().shader_set_uniform_f(g().shader_get_uniform(tint, "u_pattern_mix"), 1.0f);
        g().texture_set_stage(stage, g().sprite_get_texture(checker, 0));
        g().texture_set_stage_filter(stage, false);
        g().texture_set_stage_repeat(stage, repeat);
        // Frame 0 spans u 0..0.5, so the pattern runs to u 2 across the 32 pixels.
        g().draw_sprite_stretched(pair, 0, 0, 0, 32, 32);
        g().shader_reset();
        end();
        // At u 2 over 32 pixels one tile takes 16, and each of its two texels 8. So x 4 is the
        // first texel and x 12 the second, while x 20 is the first texel of the next tile.
        expect_pixel(screen_pixel(4, 2), 255, 255, 255, 255, "first tile");
        expect_pixel(screen_pixel(12, 2), 0, 0, 0, 255, "second texel");
        const int past_edge = repeat ? 255 : 0;  // clamped, the last texel column goes on
        expect_pixel(screen_pixel(20, 2), past_edge, past_edge, past_edge, 255, repeat ? "repeat" : "clamp");
    }
}

TEST_F(GfxTest, ShaderThatDoesNotCompileIsReportedAndDrawsNothing) {
    const ShaderId broken = g().shader_find("shd_test_broken");
    EXPECT_FALSE(g().shader_is_compiled(broken));
    EXPECT_TRUE(any_error_mentions("shd_test_broken"));
    begin();
    g().shader_set(broken);
    g().draw_rectangle(0, 0, 9, 9, false);
    g().shader_reset();
    end();
    // The frame's black shows that the rectangle was left out, not drawn with some other program
    // in place of the broken one.
    expect_pixel(screen_pixel(5, 5), 0, 0, 0, 255, "under the broken shader");
}

// Joins the drawing fixture with a test parameter, so the one test body below runs once for each
// RoundCorners value listed after it.
class RoundCornersTest : public GfxTest, public ::testing::WithParamInterface<RoundCorners> {};

TEST_P(RoundCornersTest, CornersOutsideTheArcsStayTransparent) {
    // Nothing clears the surface before the shape is drawn, so the corner checks also need a new
    // surface to start out transparent.
    const SurfaceId s = g().surface_create(40, 40);
    begin();
    g().surface_set_target(s);
    g().draw_roundrect(0, 0, 40, 40, 12, false, GetParam());
    g().surface_reset_target();
    end();
    const bool top_only = GetParam() == RoundCorners::top;
    EXPECT_EQ(surface_pixel(s, 0, 0).a, 0);
    EXPECT_EQ(surface_pixel(s, 39, 0).a, 0);
    // With only the top rounded, the lower corners are square and filled to the last pixel.
    EXPECT_EQ(surface_pixel(s, 0, 39).a, top_only ? 255 : 0);
    EXPECT_EQ(surface_pixel(s, 39, 39).a, top_only ? 255 : 0);
    EXPECT_EQ(surface_pixel(s, 20, 20).a, 255);
    EXPECT_EQ(surface_pixel(s, 20, 1).a, 255);  // straight edges are filled right up to the rim
    EXPECT_EQ(surface_pixel(s, 1, 20).a, 255);
    EXPECT_EQ(surface_pixel(s, 5, 5).a, 255);  // inside the arc: 12 - 6.5·√2 ≈ 2.8 from the corner
}

INSTANTIATE_TEST_SUITE_P(Corners, RoundCornersTest, ::testing::Values(RoundCorners::all, RoundCorners::top));

TEST_F(GfxTest, RectanglesIncludeBothCornersAndGradientsRunTopToBottom) {
    begin();
    g().draw_rectangle(5, 5, 5, 5, false);  // one pixel
    g().draw_rectangle(10, 10, 19, 19, true);
    // The colours go round the corners from the top-left: two reds along the top, then two blues
    // along the bottom.
    g().draw_rectangle_colour(30, 0, 39, 99, c_red, c_red, c_blue, c_blue, false);
    end();
    expect_pixel(screen_pixel(5, 5), 255, 255, 255, 255, "point");
    expect_pixel(screen_pixel(6, 5), 0, 0, 0, 255, "beside the point");
    expect_pixel(screen_pixel(10, 15), 255, 255, 255, 255, "outline left");
    expect_pixel(screen_pixel(19, 15), 255, 255, 255, 255, "outline right");
    expect_pixel(screen_pixel(15, 15), 0, 0, 0, 255, "outline inside");
    const Pixel top = screen_pixel(35, 1), bottom = screen_pixel(35, 98);
    EXPECT_GT(top.r, 240);
    EXPECT_GT(bottom.b, 240);
    // Row 50 of 100 is just past the middle, so red and blue are each about half; the tolerance of
    // 4 takes up the half-row offset.
    const Pixel middle = screen_pixel(35, 50);
    EXPECT_NEAR(middle.r, 128, 4);
    EXPECT_NEAR(middle.b, 128, 4);
}

TEST_F(GfxTest, CircleShadesFromCentreToRim) {
    begin();
    g().draw_circle_colour(36, 64, 30, c_white, c_black, false);
    end();
    EXPECT_GT(screen_pixel(36, 64).r, 245);
    // The pixel's centre is about 15.5 of 30 units out, which gives 255 * (1 - 15.5 / 30), about
    // 123, within 8 of 128.
    EXPECT_NEAR(screen_pixel(51, 64).r, 128, 8);  // half way out
    EXPECT_LT(screen_pixel(65, 64).r, 20);
}

TEST_F(GfxTest, MultisamplingSoftensEdgesAndMipmapsKeepSmallSpritesVisible) {
    // A triangle edge through pixel centres' neighbourhood: partly covered pixels get a share.
    auto edge_pixel = [&] {
        begin();
        g().draw_triangle(0, 0, 72, 0, 0, 73, false);
        end();
        return screen_pixel(20, 52).r;  // the diagonal passes through this pixel
    };
    // With one sample a pixel the edge pixel is either wholly covered or not at all, so a value in
    // between would mean smoothing is already on.
    EXPECT_TRUE(edge_pixel() == 0 || edge_pixel() == 255);
    g().display_reset(4, false);
    // The driver may grant another sample count than the 4 asked for, so only a count above 0 is
    // required.
    ASSERT_GT(g().display_samples(), 0) << "multisampling is available on Mesa";
    const int soft = edge_pixel();
    EXPECT_GT(soft, 0);
    EXPECT_LT(soft, 255);
    // Multisampling goes off again, so the mipmap check below depends on the texture alone.
    g().display_reset(0, false);

    g().set_mipmaps(true);
    g().set_texture_filter(true);
    const SpriteId pair = g().sprite_find("s_test_pair");
    begin();
    g().draw_sprite_stretched(pair, 0, 0, 0, 1, 1);  // a quarter of the frame's size: a smaller mip level
    end();
    // In GLES a texture that is filtered with mipmaps but lacks some levels is incomplete and
    // samples as black, so a strong red shows that the levels were built.
    EXPECT_GT(screen_pixel(0, 0).r, 200) << "a mipmapped texture is complete";
}

// The display's sampling asked for before anything is drawn (as the game's start does) builds the screen
// buffers when they are first read or drawn into, outside a frame too, and not for a surface's drawing.
TEST_F(GfxTest, ScreenBuffersAskedForAgainAreThereWhenFirstReadOrDrawnInto) {
    g().display_reset(4, false);
    // Without any drawing, a fresh buffer has to read as opaque black, not as leftover memory.
    expect_pixel(screen_pixel(10, 10), 0, 0, 0, 255, "read before any drawing");
    g().display_reset(0, false);
    const SurfaceId s = g().surface_create(8, 8);
    // The surface is drawn into while the screen's buffers are still to be made. The draws after
    // the target is reset must land on the screen all the same, and the surface must keep its own
    // picture.
    ASSERT_TRUE(g().surface_set_target(s));
    g().draw_rectangle(0, 0, 7, 7, false);
    g().surface_reset_target();
    g().draw_rectangle(0, 0, 20, 20, false);  // on the screen, outside a frame
    g().draw_surface(s, 30, 0);
    expect_pixel(screen_pixel(5, 5), 255, 255, 255, 255, "drawn outside a frame");
    expect_pixel(screen_pixel(33, 3), 255, 255, 255, 255, "the surface drawn on the screen");
    // The rectangle ends at column 20 and the surface starts at 30, so the gap shows that the two
    // are separate drawings.
    expect_pixel(screen_pixel(25, 5), 0, 0, 0, 255, "between them");
    expect_pixel(surface_pixel(s, 3, 3), 255, 255, 255, 255, "the surface");

    g().display_reset(4, false);
    g().draw_clear_alpha(c_white, 1);
    expect_pixel(screen_pixel(60, 100), 255, 255, 255, 255, "a clear outside a frame");
    begin();
    g().draw_rectangle(0, 0, 9, 9, false);
    end();
    expect_pixel(screen_pixel(5, 5), 255, 255, 255, 255, "a frame after the reset");
    // This pixel was white from the clear above; it is black now only because beginning a frame
    // clears the screen again.
    expect_pixel(screen_pixel(60, 100), 0, 0, 0, 255, "the frame's own clear");
    g().display_reset(0, false);
}

// The screen buffer resolved from its samples and drawn into the window through our own programs gives
// the pixels the driver's copies give: soft edges and half-transparent layers at each sampling, a frame
// drawn in part, the window at the port's size (nearest) and stretched into it (linear).
TEST_F(GfxTest, OwnScreenCopiesGiveTheDriversPixels) {
    // Needed for the partial redraws: the test compares a frame of which only the changed region
    // is drawn.
    g().set_skip_unchanged_frames(true);
    // Only the two circles depend on the shift. Two scenes with different shifts therefore differ
    // in part of the picture, which lets the second be drawn in part.
    auto scene = [&](double shift, const Port& port) {
        g().frame_begin_at(port);
        g().gui_begin(port.width, port.height, port);
        g().draw_set_colour(c_red);
        g().draw_triangle(1, 2, 45.3, 7, 9, 60.7, false);
        g().draw_set_alpha(0.45);
        g().draw_set_colour(make_colour_rgb(0, 190, 255));
        g().draw_circle(30 + shift, 40, 17.4, false);
        g().draw_set_colour(make_colour_rgb(200, 120, 30));
        g().draw_triangle(port.width, 0, 3, port.height - 1.5, port.width - 2.5, port.height, false);
        g().draw_set_alpha(1);
        g().draw_set_colour(c_white);
        g().draw_circle(10, port.height - 12 - shift, 6.3, true);
        g().gui_end();
        g().frame_end();
    };
    // The screen buffer after a whole frame and after one drawn in part, and what the window shows.
    auto pictures = [&](bool own, int samples, const Port& port) {
        // Resetting the display at the start gives both ways of copying the same fresh buffers, so
        // nothing is carried over from the run before.
        g().display_reset(samples, false);
        g().set_own_screen_copies(own);
        std::vector<std::vector<std::uint8_t>> out;
        // Several equal frames come first, so that the skipping of unchanged frames has settled
        // before the picture is read.
        for (int i = 0; i < 4; ++i)
            scene(0, port);
        out.push_back(g().screen_read_pixels(0, 0, port.width, port.height));
        for (int i = 0; i < 3; ++i)
            scene(0, port);  // the read-back was GPU work: settled again
        // If the count did not rise by exactly one, the last two pictures would not come from a
        // partial redraw and comparing them would prove less.
        const long long parts = g().frames_drawn_in_part();
        scene(3.5, port);
        EXPECT_EQ(g().frames_drawn_in_part(), parts + 1) << "drawn in part";
        std::vector<std::uint8_t> window(72 * 128 * 4);
        // screen_read_pixels gives the screen buffer, so the window has to be read directly
        // through GL. GL returns rows from the bottom up, which does not matter here because both
        // ways are read alike.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);  // the window's buffer, presented by the frame
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 72, 128, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
        out.push_back(std::move(window));
        out.push_back(g().screen_read_pixels(0, 0, port.width, port.height));
        return out;
    };
    for (const Port port : {Port{72, 128}, Port{48, 80}}) {
        for (const int samples : {0, 2, 4, 8}) {
            const auto driver = pictures(false, samples, port);
            const auto own = pictures(true, samples, port);
            // The labels follow the order in which pictures adds its results; change both
            // together.
            const char* what[] = {"the whole frame", "the window", "the frame drawn in part"};
            // Whole pictures must match byte for byte, with none of the tolerance that
            // expect_pixel allows.
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(own[i] == driver[i])
                    << what[i] << ", " << samples << " samples, port " << port.width << "x" << port.height;
        }
    }
    g().display_reset(0, false);
}

TEST_F(GfxTest, LostSurfaceReadsAsGoneAndCanBeMadeAgain) {
    const SurfaceId s = g().surface_create(8, 8);
    ASSERT_TRUE(g().surface_exists(s));
    g().surfaces_lose_all();
    EXPECT_FALSE(g().surface_exists(s));
    begin();
    // Setting a lost surface as the target fails and leaves the screen as the target, so the
    // rectangle below ends up there.
    EXPECT_FALSE(g().surface_set_target(s));
    g().draw_surface(s, 0, 0);  // nothing, no crash
    g().draw_rectangle(0, 0, 3, 3, false);
    end();
    expect_pixel(screen_pixel(1, 1), 255, 255, 255, 255, "drawing goes on to the screen");

    const SurfaceId again = g().surface_create(8, 8);
    // The new surface gets another id, so code that still holds the old one cannot draw into it by
    // accident.
    EXPECT_NE(again, s);
    EXPECT_FALSE(g().surface_exists(s));
    begin();
    ASSERT_TRUE(g().surface_set_target(again));
    g().draw_clear(c_green);
    g().surface_reset_target();
    g().draw_surface(again, 40, 40);
    end();
    expect_pixel(screen_pixel(44, 44), 0, 255, 0, 255, "the new surface");
}

TEST_F(GfxTest, MissingAssetsAreNamedAndDrawNothing) {
    struct Case {
        const char* what;
        int (*find)(Graphics&);
        const char* named;
    };
    // Each row pairs a call that must give no_asset with the text its log message has to contain.
    // For the surface that is its size: 1 << 20 is 1048576.
    const Case cases[] = {
        {"sprite", [](Graphics& g) { return g.sprite_find("s_not_there"); }, "s_not_there"},
        {"font", [](Graphics& g) { return g.font_find("f_not_there"); }, "f_not_there"},
        {"shader", [](Graphics& g) { return g.shader_find("shd_not_there"); }, "shd_not_there"},
        {"image file", [](Graphics& g) { return g.sprite_add("not_there.png", 1, 0, 0); }, "not_there.png"},
        {"oversized surface", [](Graphics& g) { return g.surface_create(1 << 20, 4); }, "1048576x4"},
        {"surface region", [](Graphics& g) { return g.sprite_create_from_surface(77, 0, 0, 4, 4, 0, 0); },
         "surface 77"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.find(g()), no_asset) << c.what;
        EXPECT_TRUE(any_error_mentions(c.named)) << c.what;
    }
    // A sprite whose image is missing is found, logged at first use and drawn as nothing.
    const SpriteId no_image = g().sprite_find("s_test_no_image");
    ASSERT_NE(no_image, no_asset);
    begin();
    g().draw_sprite(no_image, 0, 10, 10);
    // Drawing with the id of a failed lookup must be harmless too, since callers may pass it on
    // unchecked.
    g().draw_sprite(no_asset, 0, 10, 10);
    g().draw_text(10, 10, "no font set");
    end();
    EXPECT_TRUE(any_error_mentions("missing.png"));
    EXPECT_TRUE(any_error_mentions("no font"));
    EXPECT_EQ(g().string_width("no font set"), 0);
    expect_pixel(screen_pixel(10, 10), 0, 0, 0, 255, "nothing drawn");
    // Drawing that produces nothing must not cost a draw call either.
    EXPECT_EQ(g().draw_calls_last_frame(), 0);
}

TEST_F(GfxTest, ConsecutiveDrawsOfOneTextureAreOneDrawCall) {
    const SpriteId pair = g().sprite_find("s_test_pair");
    begin();
    // The frame number alternates between the two frames. Both lie in one texture, so all hundred
    // sprites still fit in one call.
    for (int i = 0; i < 100; ++i)
        g().draw_sprite(pair, i, i % 70, i % 120);
    end();
    EXPECT_EQ(g().draw_calls_last_frame(), 1);

    begin();
    for (int i = 0; i < 10; ++i) {
        g().draw_sprite(pair, 0, 10, 10);
        g().draw_rectangle(0, 0, 1, 1, false);  // untextured: a texture change each time
    }
    g().set_blend_mode(BlendMode::add);
    g().draw_rectangle(0, 0, 1, 1, false);
    g().set_blend_mode(BlendMode::normal);
    end();
    // Ten rounds of sprite and rectangle make 20 batches. The last rectangle follows another
    // untextured one, so only the change of blend mode splits it off as the 21st.
    EXPECT_EQ(g().draw_calls_last_frame(), 21);
}

TEST_F(GfxTest, TransformStackAndWorldViewPlaceDrawing) {
    for (const bool offscreen_world : {false, true}) {
        // The same scene runs with the world drawn straight to the screen and by way of a surface,
        // and must look the same.
        g().application_surface_enable(offscreen_world);
        g().frame_begin();
        // The view looks at x 100..172 of the world.
        g().world_begin(View{100, 0, 72, 128}, Port{72, 128});
        g().draw_rectangle(100, 0, 104, 4, false);
        g().transform_push();
        // The translation comes before the rotation, so the bar turns about its own corner at
        // (110, 50), not about the world's origin.
        g().transform_translate(110, 50);
        g().transform_rotate(90);  // counter-clockwise: +x points up the screen
        g().draw_rectangle(0, 0, 9, 1, false);
        g().transform_pop();
        g().world_end();
        g().gui_begin(72, 128, Port{72, 128});
        g().gui_end();
        g().frame_end();
        const std::string mode = offscreen_world ? "world off-screen" : "world on screen";
        expect_pixel(screen_pixel(2, 2), 255, 255, 255, 255, mode + ": view offset");
        // Turned upwards, the bar covers screen x 10 to 12 and y 40 to 50. Without the rotation it
        // would lie along y 50 and cover (15, 50), which the next check rules out.
        expect_pixel(screen_pixel(10, 45), 255, 255, 255, 255, mode + ": rotated bar");
        expect_pixel(screen_pixel(15, 50), 0, 0, 0, 255, mode + ": not to the right");
        EXPECT_EQ(g().surface_exists(g().application_surface()), offscreen_world);
    }
}

// The background blur's way: the world into a small off-screen frame, shown stretched over the port,
// and copied from there; losing the frame mid-pass sends the rest of the world to the screen.
TEST_F(GfxTest, SmallOffscreenWorldIsStretchedAndCanBeCopied) {
    g().application_surface_enable(true);
    // Half the port in each direction, so the world is drawn at half size and shown at twice that.
    g().application_surface_resize(36, 64);
    g().frame_begin();
    g().world_begin(View{0, 0, 72, 128}, Port{72, 128});
    g().draw_rectangle(36, 64, 71, 127, false);  // the bottom-right quarter of the view
    g().world_end();
    g().gui_begin(72, 128, Port{72, 128});
    const SurfaceId copy = g().surface_create(36, 64);
    g().surface_set_target(copy);
    // The copy has the surface's own size, so this is one texel to one pixel in spite of the
    // stretching call.
    g().draw_surface_stretched(g().application_surface(), 0, 0, 36, 64);
    g().surface_reset_target();
    g().gui_end();
    g().frame_end();
    EXPECT_EQ(g().surface_get_width(g().application_surface()), 36);
    expect_pixel(screen_pixel(70, 126), 255, 255, 255, 255, "stretched world");
    expect_pixel(screen_pixel(30, 60), 0, 0, 0, 255, "outside it");
    // In the half-size picture the white quarter starts at (18, 32), so (30, 50) lies well inside
    // it.
    expect_pixel(surface_pixel(copy, 30, 50), 255, 255, 255, 255, "the copy");

    g().frame_begin();
    g().world_begin(View{0, 0, 72, 128}, Port{72, 128});
    // Takes away the surface the world is being drawn into. The rectangle after it must still
    // appear, and world_end has to cope without a surface.
    g().surfaces_lose_all();
    g().draw_rectangle(0, 0, 9, 9, false);
    g().world_end();
    g().frame_end();
    expect_pixel(screen_pixel(5, 5), 255, 255, 255, 255, "drawn on the screen after the loss");
}

TEST_F(GfxTest, RuntimeImagesAndSurfaceRegionsBecomeSprites) {
    const SpriteId photo = g().sprite_add(fixtures + "/s_test_photo.jpg", 2, 0, 0);
    ASSERT_NE(photo, no_asset);
    EXPECT_EQ(g().sprite_get_number(photo), 2);
    EXPECT_EQ(g().sprite_get_width(photo), 4);

    const SurfaceId s = g().surface_create(16, 16);
    begin();
    g().surface_set_target(s);
    g().draw_clear_alpha(c_black, 0);
    g().draw_set_colour(c_green);
    g().draw_rectangle(8, 8, 15, 15, false);
    g().draw_set_colour(c_white);
    g().surface_reset_target();
    end();
    // The origin (4, 4) is the middle of the 8 × 8 cut, so drawn at (40, 40) the sprite covers 36
    // to 43 and (44, 44) stays black.
    const SpriteId cut = g().sprite_create_from_surface(s, 8, 8, 8, 8, 4, 4);
    ASSERT_NE(cut, no_asset);
    g().surface_free(s);  // the sprite keeps its own copy

    begin();
    g().draw_sprite(photo, 1, 0, 0);
    g().draw_sprite(cut, 0, 40, 40);
    end();
    // JPEG compression shifts colours a little, so the blue second frame is checked by bounds, not
    // by exact values.
    const Pixel p = screen_pixel(1, 1);
    EXPECT_GT(p.b, 230);
    EXPECT_LT(p.r + p.g, 30);
    expect_pixel(screen_pixel(36, 36), 0, 255, 0, 255, "cut sprite from its origin");
    expect_pixel(screen_pixel(44, 44), 0, 0, 0, 255, "past it");

    g().sprite_delete(photo);
    g().sprite_delete(cut);
    EXPECT_FALSE(g().sprite_exists(photo));
    EXPECT_FALSE(g().sprite_exists(cut));
}

TEST_F(GfxTest, VertexBufferFromBytesDrawsUnderTheTransform) {
    // One red triangle with its right angle at the origin, 10 units on each leg.
    struct V {
        // Three floats and four colour bytes fill 16 bytes without padding, so the array can be
        // copied as raw vertex records.
        float x, y, z;
        std::uint8_t c[4];
    };
    const V tri[3] = {
        {0, 0, 0.5f, {255, 0, 0, 255}}, {10, 0, 0.5f, {255, 0, 0, 255}}, {0, 10, 0.5f, {255, 0, 0, 255}}};
    std::vector<std::uint8_t> bytes(sizeof tri + 5);  // five stray bytes are dropped
    std::memcpy(bytes.data(), tri, sizeof tri);
    const VertexBufferId vb = g().vertex_buffer_create(bytes);
    // The buffer holds 3 * 16 + 5 = 53 bytes, which is three whole vertices; the remainder is
    // logged, as the next check shows.
    EXPECT_EQ(g().vertex_buffer_vertex_count(vb), 3);
    EXPECT_TRUE(any_error_mentions("vertex buffer"));
    begin();
    // Points are scaled first and then moved, so the legs of 10 become 20 and the triangle spans
    // 30 to 50. Its long side runs along x + y = 80, which puts (48, 48) outside.
    g().transform_translate(30, 30);
    g().transform_scale(2, 2);
    g().vertex_buffer_submit(vb);
    end();
    expect_pixel(screen_pixel(32, 32), 255, 0, 0, 255, "inside");
    expect_pixel(screen_pixel(48, 48), 0, 0, 0, 255, "beyond the hypotenuse");
    expect_pixel(screen_pixel(28, 32), 0, 0, 0, 255, "left of it");
    g().vertex_buffer_delete(vb);
    // A deleted buffer's id stays harmless to ask about and counts no vertices.
    EXPECT_EQ(g().vertex_buffer_vertex_count(vb), 0);
}

TEST_F(GfxTest, ScreenshotSavesTheFinishedFrame) {
    begin();
    g().draw_set_colour(c_red);
    g().draw_rectangle(0, 0, 9, 9, false);
    end();
    const std::string path = std::string(TOLVANE_BINARY_DIR) + "/gfx_screenshot_test.png";
    ASSERT_TRUE(g().screenshot_save(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 72);
    EXPECT_EQ(loaded->h, 128);
    Uint8 r = 0, gr = 0, b = 0;
    // A PNG can load with three bytes a pixel. Converting to four makes it valid to read each
    // pixel as a Uint32 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(px), rgba->format, &r, &gr, &b);
    EXPECT_EQ(r, 255);  // the top-left corner is the top-left of the frame
    // The pitch is the length of a row in bytes, so this is the first pixel of row 20, below the
    // red square's rows 0 to 9. A picture saved upside down would fail the check above instead.
    const auto* below = px + 20 * rgba->pitch;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(below), rgba->format, &r, &gr, &b);
    EXPECT_EQ(r, 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace tolvane::engine
