// A window, its drawing, a runtime with input and tweens, at the default device's 420 x 750 port and
// the game's view: the set-up of the benchmarks that draw screens. Made once for a program (open() is
// called from a function-local static) and kept to its end.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"

namespace tolvane::bench {

struct GlScene {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;  // null when no GL context can be made here
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;

    // False (with a line on stderr) when no window opens; the benchmarks then skip.
    bool open() {
        std::string error;
        window = engine::Window::open({"bench", 420, 750, false, false}, &error);
        if (!window) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            return false;
        }
        graphics = std::make_unique<engine::Graphics>(nullptr);
        rt = std::make_unique<engine::Runtime>();
        input = std::make_unique<engine::Input>(*rt);
        tweener = std::make_unique<engine::Tweener>(*rt);
        rt->port = {420, 750};
        rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt->gui_width = view_w;
        rt->gui_height = view_h;
        rt->set_renderer(graphics.get());
        return true;
    }
};

}  // namespace tolvane::bench
