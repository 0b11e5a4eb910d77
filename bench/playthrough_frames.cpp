// One whole playthrough as the player bot plays it headless, from an empty save folder to the credits:
// the frame CPU time over the run (median, 99th percentile, the busiest frame and the screen showing at
// it) beside the same runtime's empty frame (no room, no instance: the renderer's clear and present)
// measured in the same run before the game starts, the same figures for the frames a level's board
// runs in as the bot plays it, the busiest frame past the run's first second (its first 60 frames)
// with the number of those frames over 2 ms, and the frames per second of the run. A run the bot
// cannot finish is measured as far as it got and says where it stopped in its label;
// TOLVANE_BENCH_PLAYTHROUGH_FRAMES bounds the run to that many frames; TOLVANE_BENCH_PLAYTHROUGH_LIST
// lists the frames past the first second over 2 ms on the standard error, each with the screen
// showing and its start and end on the monotonic clock (as `perf record -k CLOCK_MONOTONIC` stamps
// its samples), so that a profile's samples can be told apart by frame. The run is the
// headless run of tolvane-run, its clock fixed and its time server its own. Run with
// SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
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

double monotonic_seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each frame's start and end on the monotonic clock, and the screen showing when it ended, for the
// frames listed.
struct FrameSpans {
    std::vector<double> begins, ends;
    std::vector<std::string> screens;
};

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
        const bool listed = std::getenv("TOLVANE_BENCH_PLAYTHROUGH_LIST") != nullptr;
        FrameSpans spans;
        engine::Runtime::HookId span_begin = 0, span_end = 0;
        if (listed) {
            std::fprintf(stderr, "frames' thread %ld\n", static_cast<long>(syscall(SYS_gettid)));
            span_begin = rt.add_hook(engine::FrameStage::frame_begin,
                                     [&spans] { spans.begins.push_back(monotonic_seconds()); });
            span_end = rt.add_hook(engine::FrameStage::frame_end, [&spans, &played, &rt] {
                spans.ends.push_back(monotonic_seconds());
                const std::vector<double>& cpu = played.cpu_seconds();
                spans.screens.push_back(!cpu.empty() && cpu.back() > later_frame_budget_seconds
                                            ? frame_stats_top_screen(rt)
                                            : std::string());
            });
        }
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
        if (listed) {
            rt.remove_hook(span_begin);
            rt.remove_hook(span_end);
        }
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
            if (listed && cpu[i] > later_frame_budget_seconds && i < spans.ends.size())
                std::fprintf(stderr, "frame %zu: %.2f ms at %.6f-%.6f (%s)\n", empty_frames + i, cpu[i] * 1e3,
                             spans.begins[i], spans.ends[i], spans.screens[i].c_str());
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
