// The cost of a frame with a bottom sheet: the shop panel of eight rows over the blur, run through the
// real frame loop, against the same rectangles, texts and icons drawn directly plus one stretched
// surface for the blurred screen; and the blur refreshed every frame against the still blur.
// Run with SDL_VIDEODRIVER=offscreen; GPU work is waited for outside the timed part.
#include <benchmark/benchmark.h>

#include "bench/gl_scene.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "progression/shop.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

constexpr int rows = 8;

struct Scene : bench::GlScene {
    engine::SurfaceId backdrop = engine::no_asset;
};

Scene* scene() {
    static Scene* s = [] {
        auto* sc = new Scene();
        if (!sc->open())
            return sc;
        sc->rt->create<o_background_blur_controller>(0, 0, -1000);
        // The blur copies the screen only where the slide, which owns the off-screen frame, exists.
        sc->rt->create<o_transition_controller_universal>(0, 0, -100);
        sc->backdrop = sc->graphics->surface_create(blur_surface_width(), blur_surface_height());
        return sc;
    }();
    return s;
}

shop_product row(int i) {
    shop_product product;
    product.icon = Value::array({"s_demo_dot", i % 4, 1});
    product.quantity =
        i % 2 == 0 ? Value(std::to_string(50 * (i + 1))) : Value::array({100 * (i + 1), 50 * (i + 1)});
    product.label = i % 3 == 0 ? Value::array({"Coins", "Most popular!"}) : Value("Coins");
    product.price = "$" + std::to_string(i) + ".99";
    product.product_id = "pack_" + std::to_string(i);
    return product;
}

o_ui_menu_shop* open_panel(Scene& s) {
    auto* shop = ui_modal_create<o_ui_menu_shop>(rows * 120 + 160, "Coins", engine::noone);
    for (int i = 0; i < rows; ++i)
        shop->list_of_products.push_back(row(i));
    for (int i = 0; i < 60 && !shop->is_open(); ++i)
        s.rt->step_frame();
    return shop;
}

void close_panel(Scene& s, o_ui_menu_shop* shop) {
    s.rt->destroy(shop);
    for (int i = 0; i < 3; ++i)
        s.rt->step_frame();
}

void timed_frames(benchmark::State& state, Scene& s, bool refresh) {
    for (auto _ : state) {
        screen_blur_surface_is_need_refresh = refresh;
        s.rt->step_frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s.graphics->draw_calls_last_frame();
}

void BM_ShopPanelOverBlur(benchmark::State& state) {
    Scene* s = scene();
    if (!s->graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    o_ui_menu_shop* shop = open_panel(*s);
    timed_frames(state, *s, false);
    close_panel(*s, shop);
}
BENCHMARK(BM_ShopPanelOverBlur)->Unit(benchmark::kMicrosecond);

// What the panel draws, by hand: the blurred screen as one stretched surface, the veil, the body,
// the header texts and each row's fill, icon, texts, strike line, price and rule.
void draw_direct(Scene& s) {
    engine::Graphics& g = *s.graphics;
    const double top = view_h - (rows * 120 + 160);
    const engine::FontId regular = g.font_find("f_sf_ui_text_regular_mid");
    const engine::FontId medium = g.font_find("f_sf_ui_text_medium_mid");
    const engine::FontId header = g.font_find("f_sf_ui_text_regular_mid_2");
    const engine::SpriteId icon = g.sprite_find("s_demo_dot");
    g.frame_begin();
    g.world_begin(s.rt->view, s.rt->port);
    g.world_end();
    g.gui_begin(view_w, view_h, s.rt->port);
    g.draw_surface_stretched(s.backdrop, 0, 0, view_w, view_h);
    g.draw_set_colour(engine::c_black);
    g.draw_set_alpha(0.3);
    g.draw_rectangle(0, 0, view_w, view_h, false);
    g.draw_set_alpha(1);
    g.draw_set_colour(engine::c_white);
    g.draw_roundrect(0, top, view_w, view_h + 15, 15, false, engine::RoundCorners::top);
    g.draw_set_colour(engine::c_black);
    g.draw_set_font(header);
    g.draw_text(view_w / 2.0, top + 74, "Coins");
    g.draw_text(view_w - 35, top + 74, "₵30");
    for (int i = 0; i < rows; ++i) {
        const double y = top + 120 + 120 * i;
        g.draw_rectangle(0, y, view_w, y + 120, false);
        g.draw_sprite_ext(icon, i % 4, 60, y + 60, 1, 1, 0, engine::c_white, 1);
        g.draw_set_font(regular);
        g.draw_text(120, y + 60, "100");
        g.draw_line(120, y + 60, 160, y + 60);
        g.draw_text(170, y + 60, "200 Coins");
        g.draw_set_font(medium);
        g.draw_text_transformed(120, y + 96, "Most popular!", 0.7, 0.7, 0);
        g.draw_text(view_w - 45, y + 60, "$0.99");
        g.draw_line(0, y + 120, view_w, y + 120);
    }
    g.gui_end();
    g.frame_end();
}

void BM_ShopPanelDrawnDirectly(benchmark::State& state) {
    Scene* s = scene();
    if (!s->graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    draw_direct(*s);
    for (auto _ : state) {
        draw_direct(*s);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s->graphics->draw_calls_last_frame();
}
BENCHMARK(BM_ShopPanelDrawnDirectly)->Unit(benchmark::kMicrosecond);

// The add-contact sheet's blur: its opener asks for a fresh copy of the screen every frame.
void BM_SheetBlurStill(benchmark::State& state) {
    Scene* s = scene();
    if (!s->graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    o_ui_menu_shop* shop = open_panel(*s);
    timed_frames(state, *s, false);
    close_panel(*s, shop);
}
BENCHMARK(BM_SheetBlurStill)->Unit(benchmark::kMicrosecond);

void BM_SheetBlurRefreshedEveryFrame(benchmark::State& state) {
    Scene* s = scene();
    if (!s->graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    screen_blur_surface_is_need_refresh = true;
    o_ui_menu_shop* shop = open_panel(*s);
    timed_frames(state, *s, true);
    screen_blur_surface_is_need_refresh = false;
    close_panel(*s, shop);
}
BENCHMARK(BM_SheetBlurRefreshedEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
