// The board's frame on the drawing fixture (an L-shaped board with a hole, four portals, a fire, a fire
// spawner and two charge bombs): the tile layer and the shadow, the backdrop, the bases, the eight
// pieces drawn through the flow shader, the rims and the glow; against its floor, one full-view picture
// and the same seventeen sprites drawn plainly (target within 2 times, CPU of this thread). GPU work is
// waited for outside the timed part. Also the tile layer's and the shadow's builds against theirs (within
// 1.5 and 2 times). Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/gl_scene.h"
#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "puzzle/board_drawing.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/level_file.h"
#include "puzzle/level_start.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {
namespace {

// The fixture beside the data folder the run reads (scripts/bench sets it), else beside this source.
std::string fixture_text() {
    const char* data = std::getenv("TOLVANE_DATA_DIR");
    const std::filesystem::path root = data ? std::filesystem::path(data).parent_path()
                                            : std::filesystem::path(__FILE__).parent_path().parent_path();
    std::ifstream in(root / "tests" / "fixtures" / "puzzle" / "board_drawing.save", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Scene : bench::GlScene {
    o_dots_core* core = nullptr;
};

Scene* scene() {
    static Scene* s = [] {
        auto* sc = new Scene();
        if (!sc->open())
            return sc;
        dots_dot_colors_init(1);
        puzzle_random_seed = 7;
        dots_goal_init();
        std::optional<LevelFile> level = dots_level_parse(fixture_text());
        if (!level) {
            std::fprintf(stderr, "the drawing fixture does not load\n");
            return sc;
        }
        dots_level_settings_apply(level->settings);
        dots_flexible_ratio_build_from_level();
        dots_level_calc_position(level->grid.width(), 200, 0);
        dots_new_game(std::move(level->grid), "bench", 1);
        // Past the pieces' fade-in.
        for (int i = 0; i < 60; ++i)
            sc->rt->step_frame();
        sc->core = dots_core();
        return sc;
    }();
    return s;
}

void frame(Scene& s, void (*draw)(Scene&)) {
    engine::Graphics& g = *s.graphics;
    g.frame_begin();
    g.world_begin(s.rt->view, s.rt->port);
    draw(s);
    g.world_end();
    g.frame_end();
}

void board_frame(Scene& s) {
    dots_board_draw(*s.core);
}

// One full-view picture and the same sprites at the same places, no shader, one blend.
void floor_frame(Scene& s) {
    engine::Graphics& g = *s.graphics;
    g.draw_surface(s.core->surface_spaces, 0, 0);
    const auto put = [&](const char* name, int frame, const engine::Instance& p) {
        g.draw_sprite_ext(dots_sprite_id(name), frame, p.x, p.y, 1, 1, 0, engine::c_white, 1);
    };
    for (const o_dots_fire_spawner* p : s.rt->all<o_dots_fire_spawner>()) {
        put("s_fire_spawner_1", 0, *p);
        put("s_fire_spawner", 1, *p);
    }
    for (const o_dots_charge_bomb* p : s.rt->all<o_dots_charge_bomb>())
        for (int f = 0; f < 3; ++f)
            put("s_charge_bomb", f, *p);
    for (const o_dots_portal* p : s.rt->all<o_dots_portal>()) {
        put("s_portal", 1, *p);
        put("s_portal_1", 0, *p);
    }
    for (const o_dots_fire_2* p : s.rt->all<o_dots_fire_2>())
        put("s_dot", 0, *p);
}

void run(benchmark::State& state, void (*draw)(Scene&)) {
    Scene* s = scene();
    if (!s->graphics || !s->core) {
        state.SkipWithError("no GL context");
        return;
    }
    frame(*s, board_frame);  // builds the tile layer and the shadow once
    for (auto _ : state) {
        frame(*s, draw);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s->graphics->draw_calls_last_frame();
}

// The layers' builds, each iteration starting from lost surfaces: the tile layer with the shadow after
// it (the tile layer's loss rebuilds both), and the shadow alone; each then drawn once, as the frame
// does. The tile layer's own share is the first less the second.
void build_frame(Scene& s, bool tiles) {
    engine::Graphics& g = *s.graphics;
    if (tiles)
        g.surface_free(s.core->surface_spaces);
    g.surface_free(s.core->blur_surface_pass_1);
    g.frame_begin();
    g.world_begin(s.rt->view, s.rt->port);
    dots_autotile_draw_tiles(*s.core);
    g.world_end();
    g.frame_end();
}

// Their floors: as many sprites as the tile layer draws, stretched bare into a new view-sized surface;
// two copies into new surfaces of the blur's size through the default shader; each drawn once.
void bare_build_frame(Scene& s, bool tiles) {
    engine::Graphics& g = *s.graphics;
    static const size_t sprites = dots_autotile_tile_draws(s.core->grid_of_objects).size();
    g.frame_begin();
    g.world_begin(s.rt->view, s.rt->port);
    if (tiles) {
        const engine::SurfaceId layer = g.surface_create(view_w, view_h);
        g.surface_set_target(layer);
        g.draw_clear_alpha(engine::c_white, 0);
        const engine::SpriteId tile = dots_sprite_id("s_space_new");
        for (size_t i = 0; i < sprites; ++i)
            g.draw_sprite_stretched_ext(tile, static_cast<int>(i % 16), 76.0 * (i % 9), 76.0 * (i / 9 % 9), 76, 76,
                                        engine::c_white, 1);
        g.surface_reset_target();
        g.draw_surface(layer, 0, 0);
        g.surface_free(layer);
    }
    const int w = static_cast<int>(view_w * 0.4966666), h = static_cast<int>(view_h * 0.4966666);
    const engine::SurfaceId a = g.surface_create(w, h), b = g.surface_create(w, h);
    g.surface_set_target(b);
    g.draw_clear_alpha(engine::c_black, 0);
    g.draw_surface_stretched_ext(s.core->surface_spaces, 0, 0, w, h, engine::c_white, 1);
    g.surface_reset_target();
    g.surface_set_target(a);
    g.draw_clear_alpha(engine::c_black, 0);
    g.draw_surface(b, 0, 0);
    g.surface_reset_target();
    g.draw_surface_stretched_ext(a, 0, 0, view_w, view_h, engine::c_white, 0.35);
    g.surface_free(a);
    g.surface_free(b);
    g.world_end();
    g.frame_end();
}

void run_build(benchmark::State& state, void (*build)(Scene&, bool), bool tiles) {
    Scene* s = scene();
    if (!s->graphics || !s->core) {
        state.SkipWithError("no GL context");
        return;
    }
    frame(*s, board_frame);
    for (auto _ : state) {
        build(*s, tiles);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
}

void BM_TileLayerAndShadowBuild(benchmark::State& state) {
    run_build(state, build_frame, true);
}
BENCHMARK(BM_TileLayerAndShadowBuild)->Unit(benchmark::kMicrosecond);

void BM_TileLayerAndShadowBuildFloor(benchmark::State& state) {
    run_build(state, bare_build_frame, true);
}
BENCHMARK(BM_TileLayerAndShadowBuildFloor)->Unit(benchmark::kMicrosecond);

void BM_ShadowBuild(benchmark::State& state) {
    run_build(state, build_frame, false);
}
BENCHMARK(BM_ShadowBuild)->Unit(benchmark::kMicrosecond);

void BM_ShadowBuildFloor(benchmark::State& state) {
    run_build(state, bare_build_frame, false);
}
BENCHMARK(BM_ShadowBuildFloor)->Unit(benchmark::kMicrosecond);

void BM_BoardFrame(benchmark::State& state) {
    run(state, board_frame);
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameFloor(benchmark::State& state) {
    run(state, floor_frame);
}
BENCHMARK(BM_BoardFrameFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
