// One whole playthrough as the player bot plays it headless, from an empty save folder to the credits:
// the frame CPU time over the run (median, 99th percentile, the busiest frame and the screen showing at
// it) beside the same runtime's empty frame (no room, no instance: the renderer's clear and present)
// measured in the same run before the game starts, the same figures for the frames a level's board
// runs in as the bot plays it, the busiest frame past the run's first second (its first 60 frames)
// with the number of those frames over 2 ms, and the frames per second of the run. A run the bot
// cannot finish is measured as far as it got and says where it stopped in its label;
// TOLVANE_BENCH_PLAYTHROUGH_FRAMES bounds the run to that many frames; TOLVANE_BENCH_PLAYTHROUGH_LIST
// lists the frames past the first second over 2 ms on the standard error. The run is the
// headless run of tolvane-run, its clock fixed and its time server its own. Run with
// SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/headless_run.h"
#include "engine/data/datetime.h"
#include "puzzle/dots_core.h"
#include "tools/playbot/frame_stats.h"
#include "tools/playbot/playbot.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

constexpr int empty_frames = 600;
constexpr std::size_t first_second_frames = 60;
constexpr double later_frame_budget_seconds = 0.002;

void put_counters(benchmark::State& state, const char* prefix, const FrameStatsSummary& s) {
    const std::string p = prefix;
    state.counters[p + "median_ms"] = s.median_ms;
    state.counters[p + "p99_ms"] = s.p99_ms;
    state.counters[p + "busiest_ms"] = s.busiest_ms;
}

void BM_Playthrough(benchmark::State& state) {
    const fs::path save =
        fs::temp_directory_path() / ("tolvane_bench_playthrough_" + std::to_string(getpid()));
    for (auto _ : state) {
        fs::remove_all(save);
        fs::create_directories(save);
        setenv("TOLVANE_SAVE_DIR", save.c_str(), 1);
        setenv("TOLVANE_LANGUAGE", "en", 1);
        setenv("TOLVANE_OS", "android", 0);  // a phone, as tolvane-playbot plays: adverts are asked
        PlayBotOptions options;
        options.save_folder = save.string();
        if (const char* bound = std::getenv("TOLVANE_BENCH_PLAYTHROUGH_FRAMES"))
            options.frame_bound = std::atoll(bound);
        HeadlessOptions settings;
        settings.clock = engine::datetime_from_fields(2025, 3, 10, 20, 0, 0);
        settings.seed = options.seed;
        HeadlessRun run(settings);
        if (!run.ok()) {
            state.SkipWithError(run.error().c_str());
            return;
        }
        engine::Runtime& rt = run.host().runtime();

        FrameStats empty;
        empty.attach(rt);
        for (int i = 0; i < empty_frames; ++i)
            rt.step_frame();
        empty.detach();

        run.start();
        FrameStats played;
        PlayBot bot(run.host(), options);
        played.attach(rt);
        // The frames a level's board is played in, on their own, from its start to its end: the chains'
        // releases, the blasts, the falls (not the board's making behind its goals pop-up).
        FrameStats board;
        bool on_board = false;
        while (bot.frame()) {
            const o_dots_core* core = dots_core();
            const bool playing = core && core->is_game_starting && !core->is_end_game;
            if (playing != on_board) {
                on_board = !on_board;
                on_board ? board.attach(rt) : board.detach();
            }
        }
        board.detach();
        played.detach();
        // Past the first second: the busiest frame (its number in the runtime's count) and how many
        // frames go over the budget.
        const std::vector<double>& cpu = played.cpu_seconds();
        double later_busiest = 0;
        std::size_t later_busiest_index = 0, later_over = 0;
        for (std::size_t i = first_second_frames; i < cpu.size(); ++i) {
            if (cpu[i] > later_busiest)
                later_busiest = cpu[i], later_busiest_index = i;
            if (cpu[i] > later_frame_budget_seconds)
                ++later_over;
            if (std::getenv("TOLVANE_BENCH_PLAYTHROUGH_LIST") && cpu[i] > later_frame_budget_seconds)
                std::fprintf(stderr, "frame %zu: %.2f ms\n", empty_frames + i, cpu[i] * 1e3);
        }
        state.counters["later_busiest_ms"] = later_busiest * 1e3;
        state.counters["later_busiest_frame"] = static_cast<double>(empty_frames + later_busiest_index);
        state.counters["later_over_2ms"] = static_cast<double>(later_over);
        const PlayBotReport& report = bot.report();
        const FrameStatsSummary s = played.summary();
        put_counters(state, "", s);
        put_counters(state, "empty_", empty.summary());
        put_counters(state, "board_", board.summary());
        state.counters["board_frames"] = static_cast<double>(board.summary().frames);
        state.counters["board_busiest_frame"] = static_cast<double>(board.summary().busiest_frame);
        state.counters["levels_won"] = report.levels_won;
        state.counters["turns"] = report.turns;
        state.counters["frames"] = static_cast<double>(s.frames);
        state.counters["busiest_frame"] = static_cast<double>(s.busiest_frame);
        state.counters["fps"] = s.frames_per_second;
        state.counters["messages"] = static_cast<double>(report.delivered.size());
        std::string label = "busiest at " + s.busiest_screen;
        label += report.finished ? "; credits reached"
                                 : "; stopped: " + report.failure.substr(0, report.failure.find('\n'));
        state.SetLabel(label);
    }
    fs::remove_all(save);
}
BENCHMARK(BM_Playthrough)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
