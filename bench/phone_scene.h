// The phone screen the drawing benchmarks share: an offscreen window of the port's size, its drawing
// layer, and a runtime with input and tweens whose view and GUI are the game's. Made once per program;
// without a GL context only the window and graphics are missing (the message says why).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "localisation/language.h"

namespace tolvane::bench {

inline constexpr int port_w = 420;
inline constexpr int port_h = 750;

struct PhoneScene {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;
};

inline PhoneScene* phone_scene() {
    static PhoneScene* s = [] {
        auto* sc = new PhoneScene();
        std::string error;
        sc->window = engine::Window::open({"bench", port_w, port_h, false, false}, &error);
        if (!sc->window) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            return sc;
        }
        sc->graphics = std::make_unique<engine::Graphics>(sc->window.get());
        sc->rt = std::make_unique<engine::Runtime>();
        sc->input = std::make_unique<engine::Input>(*sc->rt);
        sc->tweener = std::make_unique<engine::Tweener>(*sc->rt);
        sc->rt->port = {port_w, port_h};
        sc->rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        sc->rt->gui_width = view_w;
        sc->rt->gui_height = view_h;
        sc->rt->set_renderer(sc->graphics.get());
        language_set_by_language_code("en");
        color_init();
        return sc;
    }();
    return s;
}

}  // namespace tolvane::bench
