// A played move and the selection test, each beside its floor in the same run:
// - a closed contour on the 9 × 9 bench board with every dot red (so it takes all 81), from the release
//   to the idle stage again, against 81 bare instances that each run one 0.434 s tween for as many
//   frames (target within 3 times), with the release frame's CPU time as a counter (target under 2 ms);
// - a contour of 12 red dots closed around three, every dot red, so the three become square bombs: from
//   the release through their blast to the idle stage again, against the same floor for as many frames
//   (target within 3 times), with the busiest frame's CPU time as a counter (target under 2 ms);
// - one frame of a drag over 81 selectable dots against a bare loop of 81 distance tests (target within
//   3 times);
// - the worst repair: a 9 × 9 board of dots between stones like a chequerboard, where no two dots ever
//   meet, so the repair shuffles 156 times, recolours 6 times and ends the level, against 156
//   Fisher–Yates shuffles of as many ints, the 81-cell neighbour scan after each and as many tween
//   starts on bare instances (target within 3 times; quoted against 16.7 ms, a frame);
// - the enclosure of a 32-piece loop (the board's rim) against a bare flood fill over 81 bytes (target
//   within 2 times);
// - a bot game of 25 moves, undrawn, on the bench board as it falls (its goals raised so that it lasts):
//   each move chosen by the level bot and released, then played to the idle stage, against the
//   settling floor for as many frames (target within 3 times), with moves a second as a counter;
// - the idle stage's entry tests (the win test, whether a move is left, the loss test) against a bare
//   scan of 81 ints with four neighbours each (target within 5 times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "bench/puzzle_fixture.h"
#include "bench/settle_floor.h"
#include "core/globals.h"
#include "engine/data/random.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/level_bot.h"
#include "puzzle/level_end.h"
#include "puzzle/level_file.h"
#include "puzzle/level_start.h"
#include "puzzle/moves.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "puzzle/squares.h"

namespace {

using namespace tolvane;
using bench::BarePiece;

std::string level_text() {
    return bench::puzzle_fixture_text("bench_9x9.save");
}

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The bench board settled and at rest, every dot turned red.
struct PlayedBoard {
    PlayedBoard() {
        view_w = 720;
        view_h = 1280;
        dots_dot_colors_init(1);
        puzzle_random_seed = 7;
        dots_goal_init();
        std::optional<LevelFile> level = dots_level_parse(level_text());
        dots_level_settings_apply(level->settings);
        dots_flexible_ratio_build_from_level();
        dots_level_set_geometry(level->grid.width());
        dots_new_game(std::move(level->grid), "bench", 1);
        for (int frame = 0; frame < 3000; ++frame) {
            rt->step_frame();
            if (dots_core() && dots_core()->current_gameflow_stage == gameflow::idle && frame > 120)
                break;
        }
        o_dots_core& core = *dots_core();
        const std::string red(1, 'r');
        for (o_dots_dot* dot : rt->all<o_dots_dot>()) {
            dot->color = red;
            if (board_cell* cell = grid_cell(core.grid_of_objects, dot->X, dot->Y); cell && cell->o)
                cell->o->c = red;
        }
    }
    o_dots_dot* at(int x, int y) {
        return rt->find_as<o_dots_dot>(dots_core()->grid_of_objects.at(x, y).o->i);
    }

    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    std::unique_ptr<engine::Tweener> tweener = std::make_unique<engine::Tweener>(*rt);
    std::unique_ptr<engine::Input> input = std::make_unique<engine::Input>(*rt);
};

int frames_of_move = 0;

void BM_PlayedContour9x9(benchmark::State& state) {
    std::vector<double> release_frames;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<PlayedBoard>();
        o_dots_core& core = *dots_core();
        for (auto [x, y] : {std::pair{4, 4}, {5, 4}, {5, 5}, {4, 5}, {4, 4}})
            core.list_of_collected_dots.push_back(board->at(x, y)->id());
        core.is_square_action = true;
        state.ResumeTiming();
        const double begin = thread_cpu_ms();
        dots_chain_release(core);
        board->rt->step_frame();
        release_frames.push_back(thread_cpu_ms() - begin);
        int frames = 1;
        while (frames < 3000 && dots_core() && dots_core()->current_gameflow_stage != gameflow::idle) {
            board->rt->step_frame();
            ++frames;
        }
        frames_of_move = frames;
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    std::sort(release_frames.begin(), release_frames.end());
    state.counters["frames"] = frames_of_move;
    state.counters["release_frame_cpu_ms"] =
        release_frames.empty() ? 0 : release_frames[release_frames.size() / 2];
}
BENCHMARK(BM_PlayedContour9x9)->Unit(benchmark::kMillisecond);

void BM_PlayedFloor(benchmark::State& state) {
    bench::settle_floor_run(state, frames_of_move > 0 ? frames_of_move : 40);
}
BENCHMARK(BM_PlayedFloor)->Unit(benchmark::kMillisecond);

int frames_of_bomb_move = 0;

// The ring of columns 1 to 5 and rows 3 to 5, dragged round from (1, 3) and closed on it, as the chain
// of a board about to be released.
void three_bombs_chain(PlayedBoard& board) {
    o_dots_core& core = *dots_core();
    std::vector<std::pair<int, int>> ring;
    for (int x = 1; x <= 5; ++x)
        ring.emplace_back(x, 3);
    ring.emplace_back(5, 4);
    for (int x = 5; x >= 1; --x)
        ring.emplace_back(x, 5);
    ring.emplace_back(1, 4);
    ring.emplace_back(1, 3);
    for (auto [x, y] : ring)
        core.list_of_collected_dots.push_back(board.at(x, y)->id());
    core.is_square_action = true;
}

// From the release to the idle stage: the frames; with `measure`, also the busiest frame's CPU time and
// the stages in order (the clock is read only then).
int three_bombs_play(PlayedBoard& board, bool measure, double* busiest, std::vector<int>* stages) {
    double begin = measure ? thread_cpu_ms() : 0;
    dots_chain_release(*dots_core());
    int frames = 0;
    while (frames < 3000 && dots_core()) {
        board.rt->step_frame();
        ++frames;
        const int stage = dots_core()->current_gameflow_stage;
        if (measure) {
            *busiest = std::max(*busiest, thread_cpu_ms() - begin);
            if (stages->empty() || stages->back() != stage)
                stages->push_back(stage);
            begin = thread_cpu_ms();
        }
        if (stage == gameflow::idle)
            break;
    }
    return frames;
}

void BM_PlayedContourThreeBombs9x9(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<PlayedBoard>();
        three_bombs_chain(*board);
        state.ResumeTiming();
        frames_of_bomb_move = three_bombs_play(*board, false, nullptr, nullptr);
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    // Measured apart, frame by frame: the busiest frame (median of five moves) and the stages.
    std::vector<double> busiest_of_each;
    std::vector<int> stages;
    for (int run = 0; run < 5; ++run) {
        auto board = std::make_unique<PlayedBoard>();
        three_bombs_chain(*board);
        double busiest = 0;
        stages = {dots_core()->current_gameflow_stage};
        three_bombs_play(*board, true, &busiest, &stages);
        busiest_of_each.push_back(busiest);
    }
    std::sort(busiest_of_each.begin(), busiest_of_each.end());
    state.counters["frames"] = frames_of_bomb_move;
    state.counters["busiest_frame_cpu_ms"] = busiest_of_each[busiest_of_each.size() / 2];
    // The stages the move went through after the release set 2, as digits in order (6, 7, 2, 6, 0,
    // 2, 6, 1 reads 67260261).
    double path = 0;
    for (size_t i = 1; i < stages.size(); ++i)
        path = path * 10 + stages[i];
    state.counters["stages_after_release"] = path;
}
BENCHMARK(BM_PlayedContourThreeBombs9x9)->Unit(benchmark::kMillisecond);

void BM_PlayedThreeBombsFloor(benchmark::State& state) {
    bench::settle_floor_run(state, frames_of_bomb_move > 0 ? frames_of_bomb_move : 120);
}
BENCHMARK(BM_PlayedThreeBombsFloor)->Unit(benchmark::kMillisecond);

// The bench level with its cells replaced by a chequerboard: red dots where x + y is even, stones else.
std::string chequer_level_text() {
    std::string text = level_text();
    const size_t begin = text.find("\"level\":[");
    const size_t end = text.find(']', begin);
    std::string cells;
    for (int i = 0; i < 81; ++i) {
        const int x = i / 9, y = i % 9;
        cells += i ? "," : "";
        cells += (x + y) % 2 == 0 ? R"("{\"o\":{\"c\":\"r\",\"t\":1}}")" : R"("{\"o\":{\"h\":1,\"t\":14}}")";
    }
    return text.replace(begin, end + 1 - begin, "\"level\":[" + cells + "]");
}

struct ChequerBoard {
    ChequerBoard() {
        view_w = 720;
        view_h = 1280;
        dots_dot_colors_init(1);
        puzzle_random_seed = 7;
        dots_goal_init();
        static const std::string text = chequer_level_text();
        std::optional<LevelFile> level = dots_level_parse(text);
        dots_level_settings_apply(level->settings);
        dots_flexible_ratio_build_from_level();
        dots_level_set_geometry(level->grid.width());
        dots_new_game(std::move(level->grid), "bench", 1);
        // The idle stage must not run the repair itself: it is the thing measured.
        dots_core()->is_turn_available_checked = true;
        for (int frame = 0; frame < 600; ++frame)
            rt->step_frame();
    }
    // The pop-up's and the board's instances go while their tweener still runs.
    ~ChequerBoard() {
        for (engine::Instance* i : rt->all<engine::Instance>())
            rt->destroy(i);
        rt->step_frame();
    }
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    std::unique_ptr<engine::Tweener> tweener = std::make_unique<engine::Tweener>(*rt);
};

void BM_WorstRepair9x9(benchmark::State& state) {
    int shuffles = 0;
    double tweens_per_dot = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<ChequerBoard>();
        state.ResumeTiming();
        shuffles = dots_check_availability_new_turn(*dots_core(), 0);
        state.PauseTiming();
        int dots = 0, running = 0;
        for (o_dots_dot* dot : board->rt->all<o_dots_dot>()) {
            ++dots;
            running += board->tweener->exists(dot->move_tween) && !board->tweener->finished(dot->move_tween);
        }
        tweens_per_dot = board->tweener->count_playing() / static_cast<double>(std::max(dots, 1));
        benchmark::DoNotOptimize(running);
        board.reset();
        state.ResumeTiming();
    }
    state.counters["shuffles"] = shuffles;
    state.counters["playing_tweens_per_dot"] = tweens_per_dot;
}
BENCHMARK(BM_WorstRepair9x9)->Unit(benchmark::kMillisecond);

void BM_WorstRepairFloor(benchmark::State& state) {
    constexpr int dots = 41;
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<engine::Runtime>();
        auto tweener = std::make_unique<engine::Tweener>(*rt);
        std::vector<BarePiece*> pieces;
        for (int i = 0; i < dots; ++i)
            pieces.push_back(rt->create<BarePiece>(i * 10, 0, -5));
        std::vector<engine::TweenId> moves(dots, engine::no_tween);
        std::array<int, 81> board{};
        std::vector<int> order(dots);
        for (int i = 0; i < dots; ++i)
            order[static_cast<size_t>(i)] = i;
        state.ResumeTiming();
        int pairs = 0;
        for (int shuffle = 0; shuffle < 156; ++shuffle) {
            for (int i = dots - 1; i > 0; --i)
                std::swap(order[static_cast<size_t>(i)],
                          order[static_cast<size_t>(engine::random_int(0, i))]);
            for (int i = 0; i < dots; ++i)
                board[static_cast<size_t>(i * 2)] = order[static_cast<size_t>(i)] % 4;
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 9; ++x) {
                    static constexpr int offsets[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
                    for (const auto& [dx, dy] : offsets) {
                        const int nx = x + dx, ny = y + dy;
                        pairs +=
                            nx >= 0 && ny >= 0 && nx < 9 && ny < 9 &&
                            board[static_cast<size_t>(ny * 9 + nx)] == board[static_cast<size_t>(y * 9 + x)];
                    }
                }
            for (int i = 0; i < dots; ++i) {
                tweener->discard(moves[static_cast<size_t>(i)]);
                moves[static_cast<size_t>(i)] =
                    engine::tween(*pieces[static_cast<size_t>(i)])
                        .to(&engine::Instance::x, order[static_cast<size_t>(i)] * 10.0)
                        .over(0.45)
                        .start();
            }
        }
        benchmark::DoNotOptimize(pairs);
        state.PauseTiming();
        tweener.reset();
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorstRepairFloor)->Unit(benchmark::kMillisecond);

// The rim of the 9 × 9 board, clockwise from (0, 0) and closed on it.
std::vector<std::pair<int, int>> rim_loop() {
    std::vector<std::pair<int, int>> rim;
    for (int x = 0; x < 8; ++x)
        rim.emplace_back(x, 0);
    for (int y = 0; y < 8; ++y)
        rim.emplace_back(8, y);
    for (int x = 8; x > 0; --x)
        rim.emplace_back(x, 8);
    for (int y = 8; y > 0; --y)
        rim.emplace_back(0, y);
    rim.emplace_back(0, 0);
    return rim;
}

void BM_Enclosure32(benchmark::State& state) {
    PlayedBoard board;
    std::vector<engine::InstanceId> chain;
    for (auto [x, y] : rim_loop())
        chain.push_back(board.at(x, y)->id());
    size_t enclosed = 0;
    for (auto _ : state) {
        const std::vector<engine::InstanceId> inside = dots_square_get_internal_dots(chain);
        enclosed = inside.size();
        benchmark::DoNotOptimize(inside.data());
    }
    state.counters["loop"] = static_cast<double>(chain.size() - 1);
    state.counters["enclosed"] = static_cast<double>(enclosed);
}
BENCHMARK(BM_Enclosure32)->Unit(benchmark::kNanosecond);

void BM_EnclosureFloor(benchmark::State& state) {
    const std::vector<std::pair<int, int>> rim = rim_loop();
    for (auto _ : state) {
        std::array<unsigned char, 81> cell{};  // 1 on the loop, 2 reached from outside
        for (auto [x, y] : rim)
            cell[static_cast<size_t>(y * 9 + x)] = 1;
        std::array<int, 81> stack{};
        int top = 0;
        for (int i = 0; i < 9; ++i)
            for (int edge : {i, 72 + i, i * 9, i * 9 + 8})
                if (cell[static_cast<size_t>(edge)] == 0) {
                    cell[static_cast<size_t>(edge)] = 2;
                    stack[static_cast<size_t>(top++)] = edge;
                }
        while (top > 0) {
            const int at = stack[static_cast<size_t>(--top)];
            const int x = at % 9, y = at / 9;
            static constexpr int offsets[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
            for (const auto& [dx, dy] : offsets) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= 9 || ny >= 9 || cell[static_cast<size_t>(ny * 9 + nx)] != 0)
                    continue;
                cell[static_cast<size_t>(ny * 9 + nx)] = 2;
                stack[static_cast<size_t>(top++)] = ny * 9 + nx;
            }
        }
        int inside = 0;
        for (unsigned char c : cell)
            inside += c == 0;
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_EnclosureFloor)->Unit(benchmark::kNanosecond);

int frames_of_bot_game = 0;

// The bench board fresh and settled, its colours as they fell.
struct BotBoard {
    BotBoard() {
        view_w = 720;
        view_h = 1280;
        dots_dot_colors_init(1);
        puzzle_random_seed = 7;
        dots_goal_init();
        std::optional<LevelFile> level = dots_level_parse(level_text());
        dots_level_settings_apply(level->settings);
        dots_flexible_ratio_build_from_level();
        dots_level_set_geometry(level->grid.width());
        dots_new_game(std::move(level->grid), "bench", 1);
        for (int frame = 0; frame < 3000; ++frame) {
            rt->step_frame();
            if (dots_core() && dots_core()->current_gameflow_stage == gameflow::idle && frame > 120)
                break;
        }
        // Room for 25 moves: more turns, and a red goal no game of 25 moves reaches.
        dots_goal_add("max_turns", 20);
        dots_goal_add("r", 1000);
    }
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    std::unique_ptr<engine::Tweener> tweener = std::make_unique<engine::Tweener>(*rt);
};

// Plays `moves` of the bot's moves to idle; the frames stepped.
int bot_game(BotBoard& board, int moves) {
    int frames = 0;
    for (int m = 0; m < moves && dots_core(); ++m) {
        o_dots_core& core = *dots_core();
        const std::optional<BotMove> move = dots_bot_choose_move(core);
        if (!move)
            break;
        core.list_of_collected_dots.clear();
        for (auto [x, y] : move->cells)
            core.list_of_collected_dots.push_back(core.grid_of_objects.at(x, y).o->i);
        core.is_square_action = move->cells.size() > 2 && move->cells.front() == move->cells.back();
        dots_chain_release(core);
        for (int frame = 0; frame < 3000 && dots_core(); ++frame) {
            board.rt->step_frame();
            ++frames;
            const o_dots_core* now = dots_core();
            if (now && now->current_gameflow_stage == gameflow::idle && !now->is_player_moved_in_this_turn)
                break;
        }
    }
    return frames;
}

void BM_BotGame25(benchmark::State& state) {
    double seconds = 0;
    int played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BotBoard>();
        const double turns_before = dots_current_turn();
        state.ResumeTiming();
        const double begin = thread_cpu_ms();
        frames_of_bot_game = bot_game(*board, 25);
        seconds += (thread_cpu_ms() - begin) / 1000;
        state.PauseTiming();
        played += static_cast<int>(dots_current_turn() - turns_before);
        board.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames_of_bot_game;
    state.counters["moves_played"] = static_cast<double>(played) / static_cast<double>(state.iterations());
    state.counters["moves_a_second"] = seconds > 0 ? played / seconds : 0;
}
BENCHMARK(BM_BotGame25)->Unit(benchmark::kMillisecond);

void BM_BotGameFloor(benchmark::State& state) {
    bench::settle_floor_run(state, frames_of_bot_game > 0 ? frames_of_bot_game : 1000);
}
BENCHMARK(BM_BotGameFloor)->Unit(benchmark::kMillisecond);

void BM_IdleEntry9x9(benchmark::State& state) {
    PlayedBoard board;
    for (auto _ : state) {
        const bool won = dots_is_win();
        const bool moves = dots_is_new_turn_available();
        const bool lost = dots_is_loose();
        benchmark::DoNotOptimize(won);
        benchmark::DoNotOptimize(moves);
        benchmark::DoNotOptimize(lost);
    }
}
BENCHMARK(BM_IdleEntry9x9)->Unit(benchmark::kNanosecond);

void BM_IdleEntryFloor(benchmark::State& state) {
    std::array<int, 81> board{};
    for (int& c : board)
        c = static_cast<int>(engine::random_int(0, 3));
    for (auto _ : state) {
        int pairs = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const int c = board[static_cast<size_t>(y * 9 + x)];
                static constexpr int offsets[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
                for (const auto& [dx, dy] : offsets) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < 9 && ny < 9 &&
                        board[static_cast<size_t>(ny * 9 + nx)] == c)
                        ++pairs;
                }
            }
        benchmark::DoNotOptimize(pairs);
        board[0] ^= 1;
    }
}
BENCHMARK(BM_IdleEntryFloor)->Unit(benchmark::kNanosecond);

void BM_Selection81(benchmark::State& state) {
    PlayedBoard board;
    o_dots_core& core = *dots_core();
    const o_dots_dot* first = board.at(0, 0);
    board.input->press(first->x, first->y);
    board.rt->step_frame();
    const std::vector<o_dots_dot*> dots = board.rt->all<o_dots_dot>();
    for (auto _ : state) {
        core.list_of_collected_dots.assign(1, first->id());
        for (o_dots_dot* dot : dots)
            dots_obj_selecting(*dot);
        benchmark::DoNotOptimize(core.list_of_collected_dots.data());
    }
    state.counters["pieces"] = static_cast<double>(dots.size());
}
BENCHMARK(BM_Selection81)->Unit(benchmark::kNanosecond);

void BM_Selection81Floor(benchmark::State& state) {
    std::vector<std::pair<double, double>> centres;
    for (int i = 0; i < 81; ++i)
        centres.emplace_back(i % 9 * 76.0, i / 9 * 76.0);
    double px = 3, py = 5;
    for (auto _ : state) {
        int near = 0;
        for (const auto& [x, y] : centres)
            near += std::hypot(px - x, py - y) <= 41.8;
        benchmark::DoNotOptimize(near);
        px += 1e-9;
    }
}
BENCHMARK(BM_Selection81Floor)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
