// Presenting only what a frame changed: where the changed rectangles land in the window, when a frame
// is presented in part, and that stretching the parts over the last picture gives the window exactly
// what a whole present gives.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/gfx/partial_present.h"
#include "support/gl_test.h"

namespace tolvane::engine {
namespace {

using Region = GlRecorder::Region;

std::vector<std::array<int, 4>> corners(const std::vector<Region>& regions) {
    std::vector<std::array<int, 4>> out;
    for (const Region& r : regions)
        out.push_back({r.x0, r.y0, r.x1, r.y1});
    return out;
}

TEST(PartialPresent, TheChangedRectanglesLandInTheWindowGrownAndMerged) {
    struct Case {
        const char* what;
        int dw, dh, pw, ph;
        std::vector<Region> drawn;
        std::vector<Region> expected;
    };
    const std::vector<Case> cases = {
        // Pixel for pixel: the rows turn over (the picture's row 0 is its top), grown by 2.
        {"same size", 72, 128, 72, 128, {{10, 20, 30, 40}}, {{8, 86, 32, 110}}},
        // Letterboxed at twice the size, 16 pixels of border each side: mapped, then grown by 2.
        {"scaled and letterboxed", 176, 256, 72, 128, {{10, 20, 30, 40}}, {{34, 174, 78, 218}}},
        // Five drawable pixels a picture pixel: grown by half of that, rounded up, and one more.
        {"large scale", 360, 640, 72, 128, {{10, 20, 11, 21}}, {{46, 531, 59, 544}}},
        // Cut to the letterbox: the border is never drawn again.
        {"at the picture's corner", 176, 256, 72, 128, {{0, 0, 4, 4}}, {{16, 246, 26, 256}}},
        {"at the picture's far corner", 176, 256, 72, 128, {{70, 126, 72, 128}}, {{154, 0, 160, 6}}},
        // Two that overlap once grown become their bounding box; one far off stays apart.
        {"merged when they meet",
         72,
         128,
         72,
         128,
         {{10, 20, 20, 30}, {22, 20, 30, 30}, {60, 100, 70, 110}},
         {{8, 96, 32, 110}, {58, 16, 72, 30}}},
        // A merge that reaches a third merges it too.
        {"merged in a chain",
         72,
         128,
         72,
         128,
         {{0, 60, 10, 70}, {40, 60, 50, 70}, {12, 60, 38, 70}},
         {{0, 56, 52, 70}}},
        {"nothing drawn", 72, 128, 72, 128, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Letterbox box = present_letterbox(c.dw, c.dh, c.pw, c.ph);
        EXPECT_EQ(corners(present_window_regions(c.drawn, box, c.pw, c.ph)), corners(c.expected));
    }
}

TEST(PartialPresent, OnlyASmallChangeWhereThePartCanBeCopiedIsPresentedInPart) {
    const std::vector<Region> small = {{0, 0, 20, 20}, {40, 40, 50, 60}};
    const std::vector<Region> quarter = {{0, 0, 36, 64}};
    const std::vector<Region> more = {{0, 0, 36, 65}};
    const std::vector<Region> none;
    const long long area = 72 * 128;
    struct Case {
        const char* what;
        PresentInputs in;
        PresentKind expected;
    };
    const std::vector<Case> cases = {
        {"no part copy", {false, true, area, &small}, PresentKind::whole},
        {"drawn whole", {true, true, area, &none}, PresentKind::whole},
        {"no regions given", {true, true, area, nullptr}, PresentKind::whole},
        {"more than a quarter", {true, true, area, &more}, PresentKind::whole},
        {"a quarter", {true, true, area, &quarter}, PresentKind::in_part},
        {"small, back buffer kept", {true, true, area, &small}, PresentKind::in_part},
        {"small, after a swap", {true, false, area, &small}, PresentKind::fill_in_part},
        {"no drawable", {true, true, 0, &small}, PresentKind::whole},
    };
    for (const Case& c : cases)
        EXPECT_EQ(present_choose(c.in), c.expected) << c.what;
}

// A texture with its framebuffer: a picture, or a stand-in for the window's back buffer.
struct Target {
    gl::Texture texture;
    gl::Framebuffer framebuffer;
};

Target make_target(int w, int h, const std::uint8_t* pixels) {
    Target t;
    GLuint name = 0;
    glGenTextures(1, &name);
    t.texture = gl::Texture(name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenFramebuffers(1, &name);
    t.framebuffer = gl::Framebuffer(name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture.get(), 0);
    return t;
}

// Noise, so that a pixel read from the wrong place shows; inside `changed` (rows as the framebuffer
// has them) other noise.
Target make_picture(int w, int h, const std::vector<Region>& changed) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    std::uint32_t state = 12345, other = 777;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            other = other * 1664525u + 1013904223u;
            bool inside = false;
            for (const Region& r : changed)
                inside = inside || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
            const std::uint32_t v = inside ? other : state;
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(v >> 24), p[1] = static_cast<std::uint8_t>(v >> 16);
            p[2] = static_cast<std::uint8_t>(v >> 8), p[3] = 255;
        }
    return make_target(w, h, pixels.data());
}

std::vector<std::uint8_t> read(const Target& t, int w, int h) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer.get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

class PartialPresentPixels : public tolvane::testing::GlTest {
  protected:
    void SetUp() override { open_graphics("partial present", 72, 128); }
};

// The window's back buffer holds the last picture; the new one differs inside the drawn rectangles.
// Stretching the new picture under a scissor around each part gives the pixels of the new picture
// stretched whole, at any scale and with the filter's reach over the rectangles' edges.
TEST_F(PartialPresentPixels, PartsStretchedOverTheLastPictureGiveTheWholePresent) {
    if (!graphics_)
        return;
    constexpr int pw = 72, ph = 128;
    struct Case {
        const char* what;
        int dw, dh;
        std::vector<Region> changed;
    };
    const std::vector<Case> cases = {
        {"pixel for pixel", 72, 128, {{10, 20, 30, 40}}},
        {"scaled up 2.7 times, letterboxed", 200, 346, {{10, 20, 30, 40}, {50, 100, 51, 101}}},
        {"scaled up 5 times", 360, 640, {{33, 64, 35, 66}}},
        {"scaled down", 50, 90, {{10, 20, 30, 40}}},
        {"at the picture's edges", 181, 300, {{0, 0, 3, 128}, {69, 0, 72, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Target old_picture = make_picture(pw, ph, {});
        const Target new_picture = make_picture(pw, ph, c.changed);
        const Letterbox box = present_letterbox(c.dw, c.dh, pw, ph);
        const auto whole = [&](const Target& picture) {
            Target window = make_target(c.dw, c.dh, nullptr);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window.framebuffer.get());
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            present_stretch(picture.framebuffer.get(), pw, ph, box);
            return window;
        };
        const std::vector<std::uint8_t> expected = read(whole(new_picture), c.dw, c.dh);
        const Target window = whole(old_picture);
        ASSERT_NE(read(window, c.dw, c.dh), expected) << "the change does not show";
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window.framebuffer.get());
        glEnable(GL_SCISSOR_TEST);
        for (const Region& r : present_window_regions(c.changed, box, pw, ph)) {
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            present_stretch(new_picture.framebuffer.get(), pw, ph, box);
        }
        glDisable(GL_SCISSOR_TEST);
        EXPECT_EQ(read(window, c.dw, c.dh), expected);
    }
}

}  // namespace
}  // namespace tolvane::engine
