// Opening the coin shop: shop_create(0) to the sheet's first drawn frame, against the panel made from
// the same rows directly. Run with SDL_VIDEODRIVER=offscreen; GPU work is waited for outside the
// timed part.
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

struct Scene : bench::GlScene {
};

// Built once, on the first call, and kept until the process ends, so both benchmarks share one
// runtime and whatever is left in it. When open() fails the scene is still returned, without its
// controllers, and callers must test graphics before using it.
Scene* scene() {
    static Scene* s = [] {
        auto* sc = new Scene();
        if (!sc->open())
            return sc;
        sc->rt->create<o_background_blur_controller>(0, 0, -1000);
        sc->rt->create<o_transition_controller_universal>(0, 0, -100);
        is_network_connected = true;
        return sc;
    }();
    return s;
}

// Both benchmarks run this untimed after each iteration, so that panels do not pile up in the
// shared runtime and make later frames dearer. The extra step gives the runtime one frame after
// the destroys.
void close_all(Scene& s) {
    for (o_ui_menu_shop* shop : s.rt->all<o_ui_menu_shop>())
        s.rt->destroy(shop);
    s.rt->step_frame();
}

void BM_ShopCreateToFirstFrame(benchmark::State& state) {
    Scene* s = scene();
    if (!s->graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        shop_create(0);
        s->rt->step_frame();
        state.PauseTiming();
        glFinish();
        close_all(*s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopCreateToFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_PanelFromTheSameRowsToFirstFrame(benchmark::State& state) {
    Scene* s = scene();
    if (!s->graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    // Copied before the loop, so the catalogue lookup is not timed; the assignment to
    // list_of_products inside it is.
    const std::vector<shop_product> rows = shop_catalogue_of(0)->rows;
    for (auto _ : state) {
        // The first argument is 120 per row plus a fixed 160: four rows give 640.
        auto* shop = ui_modal_create<o_ui_menu_shop>(static_cast<double>(rows.size()) * 120 + 160, "Coins",
                                                     engine::noone);
        shop->list_of_products = rows;
        shop->shopping_handler = "shop_handler_coins";
        // Performed only after the rows and the handler are set, so the event's code finds both in
        // place.
        s->rt->perform_user_event(shop->id(), 1);
        s->rt->step_frame();
        state.PauseTiming();
        glFinish();
        close_all(*s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelFromTheSameRowsToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
