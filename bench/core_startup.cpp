// Start-up: the time from process start to the first drawn frame of the disclaimer, beside a bare SDL
// window with an OpenGL ES context that presents one cleared frame; and the cost of one frame of the
// disclaimer screen.
//
// The start-up figure runs this program again as a child ("--child game"); the child writes one byte
// to the pipe named by TOLVANE_FIRST_FRAME_FD once its first frame is presented and finished, then
// exits. The figure is spawn to that byte (exec to the first drawn frame); a second figure times spawn
// to exit, teardown included. Its floor is bench/floor's bare window program, timed the same ways.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/audio/audio.h"
#include "engine/gfx/gl.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "game/startup/intro.h"

extern char** environ;

namespace {

using namespace tolvane;

// A first launch: an empty save folder of its own.
std::filesystem::path fresh_save_dir() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tolvane_bench_start_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    setenv("TOLVANE_SAVE_DIR", dir.c_str(), 1);
    return dir;
}

// Everything the game stands on, with the intro created in it.
struct Game {
    engine::Runtime runtime;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    std::unique_ptr<engine::Tweener> tweener;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Audio> audio;
    std::filesystem::path save_dir = fresh_save_dir();

    bool open() {
        window = engine::Window::open({"bench", 405, 720, false, false});
        if (!window)
            return false;
        graphics = std::make_unique<engine::Graphics>(window.get());
        runtime.set_renderer(graphics.get());
        tweener = std::make_unique<engine::Tweener>(runtime);
        input = std::make_unique<engine::Input>(runtime);
        audio = std::make_unique<engine::Audio>(engine::AudioOptions{"", 16, true});
        runtime.create<o_intro_controller>(0, 0, 0);
        return true;
    }
    ~Game() {
        audio.reset();
        input.reset();
        tweener.reset();
        runtime.set_renderer(nullptr);
        graphics.reset();
        window.reset();
        std::filesystem::remove_all(save_dir);
    }
};

// Tells the parent that the first frame is on the screen.
void signal_first_frame() {
    if (const char* fd = std::getenv("TOLVANE_FIRST_FRAME_FD")) {
        const char byte = 1;
        (void)!write(std::atoi(fd), &byte, 1);
    }
}

int child_game() {
    Game game;
    if (!game.open())
        return 3;
    game.runtime.step_frame();  // the disclaimer's first frame, drawn and presented
    glFinish();
    signal_first_frame();
    return 0;
}

std::string self_path() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

enum class Until { first_frame, exit };

// Times `program` from spawn to its first frame's byte or to its exit; `kind` ("game") is passed as
// "--child kind" when not null.
void run_child(benchmark::State& state, const std::string& program, const char* kind, Until until) {
    for (auto _ : state) {
        int frame_pipe[2];
        if (pipe(frame_pipe) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        setenv("TOLVANE_FIRST_FRAME_FD", std::to_string(frame_pipe[1]).c_str(), 1);
        char* with_kind[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--child"),
                             const_cast<char*>(kind), nullptr};
        char* alone[] = {const_cast<char*>(program.c_str()), nullptr};
        char** argv = kind ? with_kind : alone;
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0;
        close(frame_pipe[1]);
        unsetenv("TOLVANE_FIRST_FRAME_FD");
        if (!spawned) {
            close(frame_pipe[0]);
            state.SkipWithError("cannot start the child");
            return;
        }
        char byte = 0;
        const bool drawn = read(frame_pipe[0], &byte, 1) == 1;  // also ends when the child exits
        auto end = std::chrono::steady_clock::now();
        close(frame_pipe[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (until == Until::exit)
            end = std::chrono::steady_clock::now();
        if (!drawn || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child could not draw (no GL context?)");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_StartupToFirstDisclaimerFrame(benchmark::State& state) {
    run_child(state, self_path(), "game", Until::first_frame);
}
void BM_StartupBareWindowClearedFrame(benchmark::State& state) {
    run_child(state, TOLVANE_BARE_WINDOW_PATH, nullptr, Until::first_frame);
}
void BM_StartupToExitAfterFirstDisclaimerFrame(benchmark::State& state) {
    run_child(state, self_path(), "game", Until::exit);
}
void BM_StartupBareWindowToExit(benchmark::State& state) {
    run_child(state, TOLVANE_BARE_WINDOW_PATH, nullptr, Until::exit);
}
BENCHMARK(BM_StartupToFirstDisclaimerFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_StartupBareWindowClearedFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_StartupToExitAfterFirstDisclaimerFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_StartupBareWindowToExit)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

void BM_DisclaimerFrame(benchmark::State& state) {
    Game game;
    if (!game.open()) {
        state.SkipWithError("no GL context can be made here");
        return;
    }
    for (auto _ : state) {
        game.runtime.step_frame();
        glFinish();
    }
    state.counters["draw_calls"] = game.graphics->draw_calls_last_frame();
}
BENCHMARK(BM_DisclaimerFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        if (std::strcmp(argv[2], "game") == 0)
            return child_game();
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
