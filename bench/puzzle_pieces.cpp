// The pieces' own rules at their busiest, each beside its floor in the same run:
// - the turn advance of a settled 9 × 9 board with four pacmen, two fires, a black fire, two spawners,
//   two link groups of three, three bugs and two keys with a lock, against 81 bare instance steps plus
//   81 grid reads (target within 3 times, and under 1 ms);
// - a cascade of four bombs in a row, each blast taking the next bomb, from the first one's release to
//   idle, against the settling floor for the same frames (target within 3 times; busiest frame under
//   2 ms);
// - a gate group of 9 toggling in one step, against 9 bare animation starts (target within 2 times).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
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
#include "puzzle/animation.h"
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

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The settled bench board with four bombs of 1 hit point side by side along the bottom row (where no
// blast below can move one out of the next one's reach), the first one at 0 as a chain would leave it;
// the turn goes on from the falling stage, as after a release.
constexpr int cascade_row = 8;

void cascade_arm() {
    o_dots_core& core = *dots_core();
    for (int x = 2; x <= 5; ++x) {
        board_cell& c = core.grid_of_objects.at(x, cascade_row);
        if (c.o)
            if (auto* old = engine::runtime().find_as<o_dots_piece>(c.o->i))
                engine::runtime().destroy(old);
        ObjectRecord bomb(piece::bomb);
        bomb.h = 1;
        c.o = bomb;  // a copy: moving it in trips a false may-be-uninitialized warning at -O2
        dots_level_create_obj(*c.o, x, cascade_row, false, true);
    }
    engine::runtime().find_as<o_dots_piece>(core.grid_of_objects.at(2, cascade_row).o->i)->hp = 0;
    core.current_gameflow_stage = gameflow::falling;
}

// Frames until idle; with `busiest`, the dearest frame's CPU time.
int cascade_play(Board& board, double* busiest) {
    int frames = 0;
    while (frames < 3000) {
        const double begin = busiest ? thread_cpu_ms() : 0;
        board.rt->step_frame();
        if (busiest)
            *busiest = std::max(*busiest, thread_cpu_ms() - begin);
        ++frames;
        if (dots_core()->current_gameflow_stage == gameflow::idle)
            break;
    }
    return frames;
}

int frames_of_cascade = 0;

void BM_BombCascade4(benchmark::State& state) {
    const std::string text = fixture_text("bench_9x9.save");
    int bombs_left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<Board>(text);
        cascade_arm();
        state.ResumeTiming();
        frames_of_cascade = cascade_play(*board, nullptr);
        state.PauseTiming();
        bombs_left = 0;
        for (const o_dots_bomb* bomb : board->rt->all<o_dots_bomb>())
            bombs_left += bomb->is_destroyed ? 0 : 1;
        board.reset();
        state.ResumeTiming();
    }
    // Measured apart, frame by frame: the busiest frame, median of five cascades.
    std::vector<double> busiest_of_each;
    for (int run = 0; run < 5; ++run) {
        Board board(text);
        cascade_arm();
        double busiest = 0;
        cascade_play(board, &busiest);
        busiest_of_each.push_back(busiest);
    }
    std::sort(busiest_of_each.begin(), busiest_of_each.end());
    state.counters["frames"] = frames_of_cascade;
    state.counters["busiest_frame_cpu_ms"] = busiest_of_each[busiest_of_each.size() / 2];
    // 0 when every bomb of the four went off (the last may still be leaving at idle).
    state.counters["bombs_left"] = bombs_left;
}
BENCHMARK(BM_BombCascade4)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BombCascadeFloor(benchmark::State& state) {
    bench::settle_floor_run(state, frames_of_cascade > 0 ? frames_of_cascade : 120);
}
BENCHMARK(BM_BombCascadeFloor)->Unit(benchmark::kMillisecond);

// Each toggle is timed alone: the group is closed again, its animations back at "IDLE", between them.
void BM_GateGroupToggle9(benchmark::State& state) {
    Board board(fixture_text("bench_9x9.save"));
    std::vector<o_dots_gate*> gates;
    for (int x = 0; x < 9; ++x)
        gates.push_back(dots_gate_create(x, 4, 1, false));
    int opened = 0;
    for (auto _ : state) {
        for (o_dots_gate* g : gates) {
            g->is_open = false;
            animation_event_create(g->animation, *g, "Gate", "IDLE");
        }
        gates.front()->is_hit = 1;
        const auto begin = std::chrono::steady_clock::now();
        gates.front()->on_step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        opened = 0;
        for (const o_dots_gate* g : gates)
            opened += g->is_open && g->animation.current_animation == "OPEN" ? 1 : 0;
    }
    // 9 when the whole group opened, each playing "OPEN".
    state.counters["opened"] = opened;
}
BENCHMARK(BM_GateGroupToggle9)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The floor: nine bare instances each starting the same animation from "IDLE".
void BM_GateGroupFloor(benchmark::State& state) {
    engine::Runtime rt;
    engine::Tweener tweener(rt);
    std::vector<BarePiece*> pieces;
    std::vector<AnimationState> animations(9);
    for (int i = 0; i < 9; ++i)
        pieces.push_back(rt.create<BarePiece>(i * 76, 300, -11));
    for (auto _ : state) {
        for (size_t i = 0; i < 9; ++i)
            animation_event_create(animations[i], *pieces[i], "Gate", "IDLE");
        const auto begin = std::chrono::steady_clock::now();
        for (AnimationState& a : animations)
            animation_start(a, "OPEN");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    benchmark::DoNotOptimize(animations.front().current_frame);
}
BENCHMARK(BM_GateGroupFloor)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
