// The puzzle tutorial controller's step and the level bot over a whole level list.
//
// The controller's step, idle (1.2 before its lesson's square: no step running) and running a path (25.1's
// first step, its path over three cells being drawn and its hint shown), against the step of an empty
// instance (a virtual call that does nothing) and, for scale, a runtime frame holding one empty instance.
// The bot over list 0 (its 18 sub-levels, each on seeds 1 to 20, through the real board without drawing,
// from an empty "tutorial" file), against the settling floor stepped for as many frames as the games took.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "bench/settle_floor.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "engine/data/random.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/level_bot.h"
#include "puzzle/level_end.h"
#include "puzzle/level_file.h"
#include "puzzle/level_start.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "puzzle/tutorial.h"

namespace {

using namespace tolvane;

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A save folder of the program's own, for the "tutorial" file the controller reads and writes.
struct SaveFolder {
    SaveFolder() {
        dir = std::filesystem::temp_directory_path() / ("tolvane_bench_tutorial_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        setenv("TOLVANE_SAVE_DIR", dir.c_str(), 1);
    }
    ~SaveFolder() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};
const SaveFolder save_folder;
double choosing_ms = 0;  // the bot's choices, apart from the frames

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A shipped sub-level started as the level tab starts it, from an empty "tutorial" file, run to its
// first idle frame.
struct Board {
    Board(const std::string& level, int sub, unsigned long long seed) {
        // Stepped, never drawn.
        rt->set_draw_enabled(false);
        view_w = 720;
        view_h = 1280;
        dots_colors_list.clear();
        dots_dot_colors_init(1);
        puzzle_random_seed = seed;
        file_text_write("tutorial", "{}");
        dots_goal_init();
        std::optional<LevelFile> file = dots_level_parse(
            read_text(std::string(TOLVANE_SOURCE_DATA_DIR) + "/levels/sentence_" + level + "." + std::to_string(sub) +
                      ".save"));
        if (!file)
            return;
        dots_level_settings_apply(file->settings);
        dots_flexible_ratio_build_from_level();
        dots_level_set_geometry(file->grid.width());
        debug_is_delayed_destroy_enabled = true;
        dots_new_game(std::move(file->grid), level, sub);
        frames += run_to_idle();
    }
    ~Board() {
        if (o_dots_core* core = dots_core())
            rt->destroy(core);
        rt->step_frame();
        input.reset();
        tweener.reset();
        rt.reset();
    }
    // Frames until the board rests in its idle stage with no move pending.
    int run_to_idle() {
        int stepped = 0;
        for (; stepped < 3000 && dots_core(); ++stepped) {
            const o_dots_core* core = dots_core();
            if (core->current_gameflow_stage == gameflow::idle && !core->is_player_moved_in_this_turn &&
                stepped > 0)
                break;
            rt->step_frame();
        }
        return stepped;
    }
    // Plays the bot's moves until the level ends or it finds none.
    void play() {
        for (int move = 0; move < 200 && dots_core() && !dots_core()->is_end_game; ++move) {
            // A lesson's path fades in before the bot follows it, as the tests play it.
            for (int f = 0; f < 90; ++f, ++frames)
                rt->step_frame();
            o_dots_core& core = *dots_core();
            const double begin = thread_cpu_ms();
            const std::optional<BotMove> chosen = dots_bot_choose_move(core);
            choosing_ms += thread_cpu_ms() - begin;
            if (!chosen || chosen->cells.size() < 2)
                break;
            core.list_of_collected_dots.clear();
            for (auto [x, y] : chosen->cells)
                core.list_of_collected_dots.push_back(core.grid_of_objects.at(x, y).o->i);
            core.is_square_action = chosen->cells.size() > 2 && chosen->cells.front() == chosen->cells.back();
            dots_chain_release(core);
            frames += run_to_idle();
        }
        won = dots_core() && dots_core()->is_end_game && dots_is_win();
    }
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    std::unique_ptr<engine::Tweener> tweener = std::make_unique<engine::Tweener>(*rt);
    std::unique_ptr<engine::Input> input = std::make_unique<engine::Input>(*rt);
    int frames = 0;
    bool won = false;
};

void controller_steps(benchmark::State& state, o_dots_tutorial_controller* t) {
    if (!t) {
        state.SkipWithError("no tutorial controller");
        return;
    }
    engine::Instance* instance = t;
    for (auto _ : state) {
        instance->on_step();
        benchmark::ClobberMemory();
    }
}

void BM_TutorialStepIdle(benchmark::State& state) {
    Board board("1", 2, 7);  // 1.2's lesson waits for a closable square: none on this board
    // The controller comes with the first idle turn.
    for (int f = 0; f < 10; ++f)
        board.rt->step_frame();
    o_dots_tutorial_controller* t = dots_tutorial_controller();
    state.counters["step_running"] = t && t->current_tutorial != tutorial_none ? 1 : 0;
    controller_steps(state, t);
}
BENCHMARK(BM_TutorialStepIdle)->Unit(benchmark::kNanosecond);

void BM_TutorialStepPath(benchmark::State& state) {
    Board board("25", 1, 7);
    // Past the appear delay and the fade-in: the path draws and the hint shows.
    for (int f = 0; f < 120; ++f)
        board.rt->step_frame();
    o_dots_tutorial_controller* t = dots_tutorial_controller();
    state.counters["step"] = t ? t->current_tutorial_id : -1;
    state.counters["cells"] = t ? static_cast<double>(t->list_of_dots_for_select.size()) : 0;
    state.counters["ready"] = t && t->is_tutorial_ready ? 1 : 0;
    controller_steps(state, t);
}
BENCHMARK(BM_TutorialStepPath)->Unit(benchmark::kNanosecond);

struct EmptyInstance : engine::Instance {
    void on_step() override {}
};

void BM_EmptyInstanceStep(benchmark::State& state) {
    engine::Runtime rt;
    engine::Instance* instance = rt.create<EmptyInstance>(0, 0, 0);
    benchmark::DoNotOptimize(instance);
    for (auto _ : state) {
        instance->on_step();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EmptyInstanceStep)->Unit(benchmark::kNanosecond);

void BM_EmptyInstanceFrame(benchmark::State& state) {
    engine::Runtime rt;
    rt.create<EmptyInstance>(0, 0, 0);
    for (auto _ : state)
        rt.step_frame();
}
BENCHMARK(BM_EmptyInstanceFrame)->Unit(benchmark::kNanosecond);

int frames_of_list = 0;

void BM_BotOverList0(benchmark::State& state) {
    int games = 0, wins = 0;
    double cpu = 0;
    for (auto _ : state) {
        frames_of_list = 0;
        choosing_ms = 0;
        const double begin = thread_cpu_ms();
        for (int level = 1; level <= 6; ++level)
            for (int sub = 1; sub <= 3; ++sub)
                for (unsigned long long seed = 1; seed <= 20; ++seed) {
                    Board board(std::to_string(level), sub, seed);
                    board.play();
                    frames_of_list += board.frames;
                    ++games;
                    wins += board.won;
                }
        cpu += thread_cpu_ms() - begin;
    }
    state.counters["frames"] = frames_of_list;
    state.counters["games"] = static_cast<double>(games) / static_cast<double>(state.iterations());
    state.counters["win_rate"] = games ? static_cast<double>(wins) / games : 0;
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
    state.counters["choosing_ms"] = choosing_ms;
}
BENCHMARK(BM_BotOverList0)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BotOverList0Floor(benchmark::State& state) {
    bench::settle_floor_run(state, frames_of_list > 0 ? frames_of_list : 100000);
}
BENCHMARK(BM_BotOverList0Floor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
