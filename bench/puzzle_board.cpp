// The puzzle board's hot paths, each beside its floor in the same run:
// - settling a 9 × 9 board from 81 empty cells (fall, refill, the pieces' steps and tweens, to the
//   settled test) against 81 bare instances that each run one 0.434 s tween for as many frames
//   (target within 3 times), with the busiest frame of the settling as a counter (target under 2 ms);
// - one refill of 27 places against 27 neighbour masks and uniform picks on a plain 9 × 9 array plus
//   27 bare instance creations (target within 3 times);
// - the load of the 9 × 9 file against nlohmann-json's parse of the same text and of its 81 cell texts
//   (target within 1.5 times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "bench/puzzle_fixture.h"
#include "bench/settle_floor.h"
#include "core/globals.h"
#include "core/values.h"
#include "engine/data/random.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/level_file.h"
#include "puzzle/level_start.h"
#include "puzzle/ratio_table.h"
#include "puzzle/refill.h"

namespace {

using namespace tolvane;
using bench::BarePiece;

std::string bench_level_text() {
    return bench::puzzle_fixture_text("bench_9x9.save");
}

const std::string& level_text() {
    static const std::string text = bench_level_text();
    return text;
}

// A fresh board of the bench level, play begun; pieces fall in from the next frame.
void board_start() {
    puzzle_random_seed = 7;
    dots_goal_init();
    std::optional<LevelFile> level = dots_level_parse(level_text());
    dots_level_settings_apply(level->settings);
    dots_flexible_ratio_build_from_level();
    dots_level_set_geometry(level->grid.width());
    dots_new_game(std::move(level->grid), "bench", 1);
}

int frames_of_settling = 0;

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One settling of a fresh board: its frames, and its busiest frame in CPU time of this thread when
// `busiest` is given (the clock is read only then, so the timed settlings do not pay for it).
int settle_once(engine::Runtime& rt, double* busiest) {
    int frames = 0;
    while (frames < 2000) {
        const double begin = busiest ? thread_cpu_ms() : 0;
        rt.step_frame();
        if (busiest)
            *busiest = std::max(*busiest, thread_cpu_ms() - begin);
        ++frames;
        const o_dots_core* core = dots_core();
        if (core && core->current_gameflow_stage == gameflow::idle)
            break;
    }
    return frames;
}

void BM_SettleBoard9x9(benchmark::State& state) {
    view_w = 720;
    view_h = 1280;
    dots_dot_colors_init(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<engine::Runtime>();
        auto tweener = std::make_unique<engine::Tweener>(*rt);
        board_start();
        state.ResumeTiming();
        frames_of_settling = settle_once(*rt, nullptr);
        state.PauseTiming();
        tweener.reset();
        rt.reset();
        state.ResumeTiming();
    }
    // The busiest frame: the median of five settlings measured frame by frame after the timed ones.
    std::vector<double> busiest_of_each;
    for (int run = 0; run < 5; ++run) {
        auto rt = std::make_unique<engine::Runtime>();
        auto tweener = std::make_unique<engine::Tweener>(*rt);
        board_start();
        double busiest = 0;
        settle_once(*rt, &busiest);
        busiest_of_each.push_back(busiest);
    }
    std::sort(busiest_of_each.begin(), busiest_of_each.end());
    state.counters["frames"] = frames_of_settling;
    state.counters["busiest_frame_cpu_ms"] = busiest_of_each[busiest_of_each.size() / 2];
}
BENCHMARK(BM_SettleBoard9x9)->Unit(benchmark::kMillisecond);

void BM_SettleFloor(benchmark::State& state) {
    bench::settle_floor_run(state, frames_of_settling > 0 ? frames_of_settling : 40);
}
BENCHMARK(BM_SettleFloor)->Unit(benchmark::kMillisecond);

void BM_Refill27(benchmark::State& state) {
    view_w = 720;
    view_h = 1280;
    dots_dot_colors_init(1);
    auto rt = std::make_unique<engine::Runtime>();
    auto tweener = std::make_unique<engine::Tweener>(*rt);
    board_start();
    o_dots_core* core = dots_core();
    // Settled first, so that the falling stage refills nothing of its own between the calls.
    for (int f = 0; f < 2000 && core->current_gameflow_stage != gameflow::idle; ++f)
        rt->step_frame();
    for (auto _ : state) {
        state.PauseTiming();
        // The top three rows emptied, as after a large chain.
        CellPlaces places;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 3; ++y) {
                board_cell& cell = core->grid_of_objects.at(x, y);
                if (cell.o)
                    rt->destroy(cell.o->i);
                cell.o.reset();
                places.emplace_back(x, y);
            }
        rt->step_frame();
        state.ResumeTiming();
        dots_obj_spawn_objects(std::move(places));
    }
}
BENCHMARK(BM_Refill27)->Unit(benchmark::kMicrosecond);

void BM_Refill27Floor(benchmark::State& state) {
    auto rt = std::make_unique<engine::Runtime>();
    std::array<int, 81> board{};
    for (int& c : board)
        c = static_cast<int>(engine::random_int(0, 3));
    for (auto _ : state) {
        state.PauseTiming();
        for (BarePiece* p : rt->all<BarePiece>())
            rt->destroy(p);
        rt->step_frame();
        state.ResumeTiming();
        for (int i = 26; i >= 0; --i) {
            const int x = i / 3;
            const int y = i % 3;
            std::array<int, 5> mask{};
            static constexpr int offsets[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                                  {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
            for (int j = 0; j < 8; ++j) {
                const int nx = x + offsets[j][0];
                const int ny = y + offsets[j][1];
                if (nx >= 0 && ny >= 0 && nx < 9 && ny < 9)
                    mask[static_cast<size_t>(board[static_cast<size_t>(ny * 9 + nx)])] |= 1 << (j + 1);
            }
            benchmark::DoNotOptimize(mask);
            board[static_cast<size_t>(y * 9 + x)] = static_cast<int>(engine::random_int(0, 3));
            rt->create<BarePiece>(x * 76, y * 76, -5);
        }
    }
}
BENCHMARK(BM_Refill27Floor)->Unit(benchmark::kMicrosecond);

void BM_LevelLoad9x9(benchmark::State& state) {
    const std::string& text = level_text();
    for (auto _ : state) {
        BoardGrid grid = dots_level_load(text);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_LevelLoad9x9)->Unit(benchmark::kMicrosecond);

void BM_LevelLoadFloor(benchmark::State& state) {
    const std::string& text = level_text();
    for (auto _ : state) {
        const Value root = Value::parse(text);
        for (const Value& cell : root["level"]) {
            Value parsed = Value::parse(cell.get<std::string>());
            benchmark::DoNotOptimize(parsed);
        }
    }
}
BENCHMARK(BM_LevelLoadFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
