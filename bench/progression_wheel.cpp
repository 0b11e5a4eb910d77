// The reward tab's frame while the wheel turns (the wheel, six lights, the hub's picture and three
// boosters), run through the real frame loop, against the same sprites drawn directly.
// Run with SDL_VIDEODRIVER=offscreen; GPU work is waited for outside the timed part.
#include <benchmark/benchmark.h>

#include "bench/gl_scene.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/globals.h"
#include "core/player/player.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "progression/reward_tab.h"
#include "shell/pop_up_painters.h"

namespace tolvane {
namespace {

struct Scene : bench::GlScene {
};

// The runtime made here serves both benchmarks, so each must leave it as it found it. The booster
// flags are set only once open() has succeeded; after a failure the bare scene is returned and the
// callers' test of graphics skips the run.
Scene* scene() {
    static Scene* s = [] {
        auto* sc = new Scene();
        if (!sc->open())
            return sc;
        player_is_booster_unlocked = {true, true, true};
        return sc;
    }();
    return s;
}

void BM_WheelTabTurning(benchmark::State& state) {
    Scene* s = scene();
    if (!s->graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    auto* tab = s->rt->create<o_menu_reward>(0, 0, 0);
    // One untimed frame lets the new tab do its first-frame work before the state is forced, which
    // keeps that work out of the measurement.
    s->rt->step_frame();
    tab->current_state = 4;
    tab->spin.time_of_rotation = 1e9;  // full speed for the whole run
    for (auto _ : state) {
        s->rt->step_frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    // Read after the loop, so this is the count of the last frame alone, not a sum or a mean over
    // the iterations.
    state.counters["draw_calls"] = s->graphics->draw_calls_last_frame();
    // The runtime outlives this benchmark, so the tab is removed and one more frame stepped before
    // anything else uses the scene.
    s->rt->destroy(tab);
    s->rt->step_frame();
}
BENCHMARK(BM_WheelTabTurning)->Unit(benchmark::kMicrosecond);

// Draws one frame by hand without stepping the runtime, so no instance logic is in its cost. The
// sprite names are looked up again on every call, and those lookups are timed with the drawing.
void draw_direct(Scene& s, int frame) {
    engine::Graphics& g = *s.graphics;
    const engine::SpriteId wheel = g.sprite_find("s_ui_reward_wheel");
    const engine::SpriteId products = g.sprite_find("s_ui_reward_products");
    const double cx = view_w / 2.0, cy = 539;
    g.frame_begin();
    g.world_begin(s.rt->view, s.rt->port);
    g.draw_set_colour(engine::c_white);
    g.draw_rectangle(0, 0, view_w, view_h, false);
    g.draw_sprite_ext(wheel, 0, cx, cy, 1, 1, 0, engine::c_white, 1);
    const char* lights[] = {"s_ui_reward_branch_6", "s_ui_reward_branch_1", "s_ui_reward_branch_2",
                            "s_ui_reward_branch_3", "s_ui_reward_branch_4", "s_ui_reward_branch_5"};
    // Just one light shows image 1, the others image 0. Frame 8 gives 8 % 6 = 2, which lights
    // s_ui_reward_branch_2; frame 6 wraps to index 0, s_ui_reward_branch_6.
    for (int i = 0; i < 6; ++i)
        g.draw_sprite_ext(g.sprite_find(lights[i]), i == frame % 6 ? 1 : 0, cx, cy, 1, 1, 0, engine::c_white, 1);
    g.draw_sprite_ext(products, frame % 6, cx, cy, 1, 1, 0, engine::c_white, 1);
    // Three boosters 133 apart, centred on the view: a view 720 wide puts them at 227, 360 and
    // 493.
    for (int k = 0; k < 3; ++k)
        ui_draw_booster(view_w / 2.0 - 133 + 133 * k, 922, 1, k, 3, false);
    g.world_end();
    // The GUI pass is opened and closed with nothing in it, so the cost of the pass itself still
    // counts here.
    g.gui_begin(view_w, view_h, s.rt->port);
    g.gui_end();
    g.frame_end();
}

void BM_WheelSpritesDrawnDirectly(benchmark::State& state) {
    Scene* s = scene();
    if (!s->graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    int frame = 0;
    // Frame 0 is drawn untimed to take any first-use cost; the timed frames start at 1 because of
    // the pre-increment.
    draw_direct(*s, frame);
    for (auto _ : state) {
        draw_direct(*s, ++frame);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s->graphics->draw_calls_last_frame();
}
BENCHMARK(BM_WheelSpritesDrawnDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
