// A real GL context at the game's default window (420 × 750 port pixels for the 640 × 1142 view) with a
// runtime, input and tweener drawing into it: the fixture of the shell's drawn tests. A test's SetUp
// calls open_phone_screen, then makes the instances it draws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/globals.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "support/gl_test.h"

namespace tolvane::testing {

class PhoneScreenTest : public GlTest {
  protected:
    struct Rgb {
        int r, g, b;
    };
    static constexpr int port_w = 420;
    static constexpr int port_h = 750;

    // False when no context could be made (the test has been skipped or failed).
    bool open_phone_screen(const char* title) {
        open_graphics(title, port_w, port_h);
        if (IsSkipped() || HasFatalFailure())
            return false;
        rt = std::make_unique<engine::Runtime>();
        input = std::make_unique<engine::Input>(*rt);
        tweener = std::make_unique<engine::Tweener>(*rt);
        rt->port = {port_w, port_h};
        rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt->gui_width = view_w;
        rt->gui_height = view_h;
        rt->set_renderer(&g());
        return true;
    }
    void TearDown() override {
        if (rt)
            rt->set_renderer(nullptr);
        tweener.reset();
        input.reset();
        rt.reset();
        GlTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->step_frame();
    }
    // A screen pixel at view coordinates.
    Rgb at_view(double vx, double vy) {
        const int px = static_cast<int>(vx * port_w / view_w);
        const int py = static_cast<int>(vy * port_h / view_h);
        const std::vector<std::uint8_t> rgba = g().screen_read_pixels(px, py, 1, 1);
        return {rgba[0], rgba[1], rgba[2]};
    }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;
};

}  // namespace tolvane::testing
