// The pieces' own rules at their busiest, each beside its floor in the same run:
// - the turn advance of a settled 9 × 9 board with four pacmen, two fires, a black fire, two spawners,
//   two link groups of three, three bugs and two keys with a lock, against 81 bare instance steps plus
//   81 grid reads (target within 3 times, and under 1 ms);
// - a gate group of 9 toggling in one step, against 9 bare tween starts and their discards (target
//   within 2 times).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "bench/puzzle_fixture.h"
#include "bench/settle_floor.h"
#include "core/globals.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/level_file.h"
#include "puzzle/level_prepare.h"
#include "puzzle/level_start.h"
#include "puzzle/pieces.h"
#include "puzzle/ratio_table.h"

namespace {

using namespace tolvane;
using bench::BarePiece;

std::string fixture_text(const char* name) {
    return bench::puzzle_fixture_text(name);
}

// A settled board of the fixture in a fresh runtime.
struct Board {
    explicit Board(const std::string& text) {
        view_w = 720;
        view_h = 1280;
        dots_dot_colors_init(1);
        puzzle_random_seed = 7;
        dots_goal_init();
        LevelFault fault;
        std::optional<LevelFile> level = dots_level_parse(text, &fault);
        if (!level) {
            std::fprintf(stderr, "bench level refused: %s (cell %d)\n", fault.fault.c_str(), fault.cell_index);
            std::abort();
        }
        dots_level_settings_apply(level->settings);
        dots_flexible_ratio_build_from_level();
        dots_level_set_geometry(level->grid.width());
        dots_new_game(std::move(level->grid), "bench", 1);
        for (int f = 0; f < 3000 && dots_core()->current_gameflow_stage != gameflow::idle; ++f)
            rt->step_frame();
    }
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    std::unique_ptr<engine::Tweener> tweener = std::make_unique<engine::Tweener>(*rt);
};

void BM_BusiestTurnAdvance(benchmark::State& state) {
    const std::string text = fixture_text("bench_turn_9x9.save");
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<Board>(text);
        state.ResumeTiming();
        dots_next_turn(*dots_core());
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
}
// Each advance needs a freshly settled board, made outside the timing: a fixed count keeps the run short.
BENCHMARK(BM_BusiestTurnAdvance)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_TurnAdvanceFloor(benchmark::State& state) {
    std::array<int, 81> grid{};
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<engine::Runtime>();
        for (int i = 0; i < 81; ++i)
            rt->create<BarePiece>(i % 9 * 76, i / 9 * 76, -5);
        state.ResumeTiming();
        rt->step_frame();
        int sum = 0;
        for (int i = 0; i < 81; ++i)
            sum += grid[static_cast<size_t>(i)];
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TurnAdvanceFloor)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_GateGroupToggle9(benchmark::State& state) {
    Board board(fixture_text("bench_9x9.save"));
    std::vector<o_dots_gate*> gates;
    for (int x = 0; x < 9; ++x)
        gates.push_back(dots_gate_create(x, 4, 1, false));
    for (auto _ : state) {
        gates.front()->is_hit = 1;
        if (gates.front()->is_open)
            for (o_dots_gate* g : gates)
                g->is_open = false;
        gates.front()->on_step();
    }
}
BENCHMARK(BM_GateGroupToggle9)->Unit(benchmark::kMicrosecond);

void BM_GateGroupFloor(benchmark::State& state) {
    engine::Runtime rt;
    engine::Tweener tweener(rt);
    std::vector<BarePiece*> pieces;
    for (int i = 0; i < 9; ++i)
        pieces.push_back(rt.create<BarePiece>(i * 76, 300, -11));
    for (auto _ : state) {
        for (BarePiece* p : pieces)
            benchmark::DoNotOptimize(engine::tween(*p).to(&engine::Instance::image_index, 5).over(0.25).start());
        // Discarded again within the timing: a pause per iteration would cost more than the starts.
        for (BarePiece* p : pieces)
            tweener.discard_of(p->id());
    }
}
BENCHMARK(BM_GateGroupFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
