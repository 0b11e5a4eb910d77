// The played board's replay through the headless run: the moves of the harness's replay file become an
// input script of drags along cell centres, the run core plays them on the fixture level under seed 7
// as tolvane-run does, and the board ends as the harness's golden says; tolvane-run itself, given the
// same script, ends on the same picture and the same save files.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_host.h"
#include "engine/data/datetime.h"
#include "engine/data/random.h"
#include "engine/input/input_script.h"
#include "shell/pop_up_window.h"
#include "engine/runtime/clock.h"
#include "narrative/dialogue_controller.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/level_start.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "support/board_dump.h"
#include "support/gl_test.h"

#include "support/headless_run_fixture.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

using Cells = std::vector<std::pair<int, int>>;

const std::string replay_dir = std::string(TOLVANE_TEST_FIXTURES_DIR) + "/puzzle/replay/";
constexpr const char* run_clock = "2026-03-02 10:00:00";
// Frames between the presses of two moves: a move and its settling take well under this.
constexpr long long move_gap = 240;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level line and the moves of a replay file (the seed line is 7 for the file played here).
std::pair<std::string, std::vector<Cells>> replay_read(const std::string& path) {
    std::string level;
    std::vector<Cells> moves;
    std::istringstream in(read_text(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("level ", 0) == 0) {
            level = line.substr(6);
        } else if (!line.empty() && line.rfind("seed ", 0) != 0) {
            Cells cells;
            std::istringstream tokens(line);
            std::string token;
            while (tokens >> token) {
                const size_t comma = token.find(',');
                cells.emplace_back(std::stoi(token.substr(0, comma)), std::stoi(token.substr(comma + 1)));
            }
            moves.push_back(std::move(cells));
        }
    }
    return {level, moves};
}

// The golden's dumps, one a move.
std::vector<std::string> golden_moves(const std::string& golden) {
    std::vector<std::string> dumps;
    std::istringstream in(golden);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("move ", 0) == 0)
            dumps.emplace_back();
        else if (!dumps.empty())
            dumps.back() += line + "\n";
    }
    return dumps;
}

// The run core as tolvane-run drives it, in this process: its seed and clock, the level asked for once
// the dialogue controller exists, and moves played from input scripts of drags along cell centres.
// Every script it plays is kept, so tolvane-run can be handed the same input.
struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The pixels of a screenshot's rectangle (port pixels), as RGB bytes; empty when it does not load.
std::string pixels_in(const fs::path& path, Rect r) {
    std::string out;
    for (const test::Rgb& c : test::png_pixels(path.string(), r.x0, r.y0, r.x1, r.y1)) {
        out += static_cast<char>(c.r);
        out += static_cast<char>(c.g);
        out += static_cast<char>(c.b);
    }
    return out;
}

class HeadlessCore {
  public:
    HeadlessCore(const fs::path& save, const std::string& level, int sub) : level_(level), sub_(sub) {
        setenv("TOLVANE_SAVE_DIR", save.c_str(), 1);
        setenv("TOLVANE_OS", "other", 1);
        puzzle_random_seed = 7;
        engine::random_seed(7);
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        std::sscanf(run_clock, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
        engine::clock_set_fixed(engine::datetime_from_fields(y, mo, d, h, mi, s));
        host_ = std::make_unique<GameHost>(HostOptions{.headless = true});
        if (host_->ok())
            host_->start_game();
    }
    ~HeadlessCore() {
        host_.reset();
        unsetenv("TOLVANE_SAVE_DIR");
        unsetenv("TOLVANE_OS");
    }
    GameHost& host() { return *host_; }
    engine::Runtime& runtime() { return host_->runtime(); }
    long long frame() const { return frame_; }
    // The board's cells in port pixels, with a cell's margin around them.
    Rect board_rect() {
        const o_dots_core* core = dots_core();
        const auto [wx, wy] = runtime().port_to_world(0, 0);
        const auto [ux, uy] = runtime().port_to_world(1, 1);
        const auto px = [&](double x) { return static_cast<int>((x - wx) / (ux - wx)); };
        const auto py = [&](double y) { return static_cast<int>((y - wy) / (uy - wy)); };
        if (!core)
            return {};
        return {px(dots_grid_x_in_px(-1)), py(dots_grid_y_in_px(-1)),
                px(dots_grid_x_in_px(core->level_width)), py(dots_grid_y_in_px(core->level_height))};
    }
    const std::string& script() const { return script_; }

    void step() {
        runtime().step_frame();
        if (!level_asked_ && dialogue_controller()) {
            level_asked_ = true;
            dots_level_start_by_name(level_, sub_);
        }
        ++frame_;
    }
    void run_to(long long frame) {
        while (frame_ < frame)
            step();
    }
    // The board is idle between turns, nothing moves and the finger may play (the goals pop-up gone).
    bool resting() {
        const o_dots_core* core = dots_core();
        if (!core || core->current_gameflow_stage != gameflow::idle || core->is_player_moved_in_this_turn ||
            !core->is_player_control_available)
            return false;
        for (const o_dots_physics_dot* p : runtime().all<o_dots_physics_dot>())
            if (p->is_moving)
                return false;
        return true;
    }
    // Taps choice `index` of the pop-up window once one has appeared (false when none does in time).
    bool answer_pop_up(int index, long long limit = 600) {
        for (long long until = frame_ + limit; frame_ < until; step()) {
            const o_ui_pop_up_window* window = runtime().first<o_ui_pop_up_window>();
            if (!window || !window->is_showed || window->is_closing())
                continue;
            const auto rects = window->button_rects();
            if (index >= static_cast<int>(rects.size()))
                return false;
            const auto [gx0, gy0] = runtime().port_to_gui(0, 0);
            const auto [gx1, gy1] = runtime().port_to_gui(1, 1);
            const auto& r = rects[static_cast<size_t>(index)];
            tap(((r.x1 + r.x2) / 2 - gx0) / (gx1 - gx0), ((r.y1 + r.y2) / 2 - gy0) / (gy1 - gy0));
            return true;
        }
        return false;
    }
    bool run_to_rest(long long limit) {
        while (frame_ < limit && !resting())
            step();
        return resting();
    }
    // Taps a port point on the next frame and runs until the release has counted.
    void tap(double x, double y) {
        const std::string line = "{\"frame\": " + std::to_string(frame_) +
                                 ", \"event\": \"tap\", \"x\": " + std::to_string(x) +
                                 ", \"y\": " + std::to_string(y) + "}\n";
        script_ += line;
        auto parsed = engine::InputScript::parse(line);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        engine::InputScriptPlayer player(runtime(), host_->input(), std::move(parsed.script));
        run_to(frame_ + 2);
    }
    // Starts play as the player does: the goals pop-up has faded in by frame 200, and its Start button
    // is the upper of the two at the bottom of the window.
    bool begin_play() {
        run_to(200);
        tap(210, 536);
        return run_to_rest(frame_ + 600);
    }
    // Plays a move from the next frame: a press on the first cell's centre, a move to each next centre
    // a frame apart, the release on the frame after the last; returns once the release has counted.
    void play(const Cells& move) {
        const auto [wx, wy] = runtime().port_to_world(0, 0);
        const auto [ux, uy] = runtime().port_to_world(1, 1);
        std::string lines;
        const auto line = [&](long long f, const char* event, std::pair<int, int> cell) {
            const double x = (dots_grid_x_in_px(cell.first) - wx) / (ux - wx);
            const double y = (dots_grid_y_in_px(cell.second) - wy) / (uy - wy);
            lines += "{\"frame\": " + std::to_string(f) + ", \"event\": \"" + event +
                     "\", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
        };
        const long long first = frame_;
        line(first, "press", move.front());
        for (size_t i = 1; i < move.size(); ++i)
            line(first + static_cast<long long>(i), "move", move[i]);
        const long long release = first + static_cast<long long>(move.size());
        line(release, "release", move.back());
        script_ += lines;
        auto parsed = engine::InputScript::parse(lines);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        engine::InputScriptPlayer player(runtime(), host_->input(), std::move(parsed.script));
        run_to(release + 1);
    }

  private:
    std::unique_ptr<GameHost> host_;
    std::string level_;
    int sub_;
    bool level_asked_ = false;
    long long frame_ = 0;
    std::string script_;
};

class PuzzleReplayRun : public tolvane::test::HeadlessRunTest {
  protected:
    void SetUp() override {
        HeadlessRunTest::SetUp();
        // The earlier run: the disclaimer passed, the story begun.
        write("tap.jsonl", "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
        ASSERT_EQ(run("save", "--frames 300 --input '" + (dir_ / "tap.jsonl").string() + "'"), 0);
        // The first level's tutorial already seen: its steps would gate the replayed moves.
        write("save/tutorial", R"({"tutorial":{"0":true,"1":true,"2":true}})");
    }
    // A failed run's folder stays, to be looked at.
    void TearDown() override {
        if (!HasFailure())
            HeadlessRunTest::TearDown();
    }

    int run(const std::string& save, const std::string& arguments) { return HeadlessRunTest::run(arguments, save); }
    // tolvane-run on a copy of the save folder as it was before the core's run, with the core's script,
    // the frame `shot_frame` saved as `shot`.
    void run_cli(const std::string& save, const std::string& script, long long frames, long long shot_frame,
                 const std::string& shot) {
        write(save + ".jsonl", script);
        ASSERT_EQ(run(save, "--seed 7 --level 1.1 --clock '" + std::string(run_clock) + "' --frames " +
                                std::to_string(frames) + " --input '" + (dir_ / (save + ".jsonl")).string() +
                                "' --screenshot " + std::to_string(shot_frame) + ":'" +
                                (dir_ / shot).string() + "'"),
                  0)
            << read_text(dir_ / "run.log");
    }
    double lives(const std::string& save) {
        const std::string text = read_text(dir_ / save / "player");
        const nlohmann::json player = nlohmann::json::parse(text, nullptr, false);
        return player.is_object() ? player.value("player_lives", 5.0) : 5.0;
    }
};

TEST_F(PuzzleReplayRun, TheReplayedMovesEndOnTheHarnessBoardAndTolvaneRunAgrees) {
    const auto [level, moves] = replay_read(replay_dir + "play_6x6.moves");
    // The store looks in the save area first: the fixture plays as level 1.1.
    fs::create_directories(dir_ / "save" / "levels");
    fs::copy_file(fs::path(TOLVANE_TEST_FIXTURES_DIR) / "puzzle" / level,
                  dir_ / "save" / "levels" / "sentence_1.1.save");
    fs::copy(dir_ / "save", dir_ / "cli", fs::copy_options::recursive);

    long long end = 0;
    std::string script;
    Rect board;
    {
        HeadlessCore core(dir_ / "save", "1", 1);
        if (!core.host().ok())
            TOLVANE_GL_CONTEXT_MISSING(core.host().error());
        const std::vector<std::string> expected = golden_moves(read_text(replay_dir + "play_6x6.golden"));
        ASSERT_EQ(expected.size(), moves.size());
        ASSERT_TRUE(core.begin_play()) << "the level never came to rest";
        for (size_t i = 0; i < moves.size(); ++i) {
            SCOPED_TRACE("move " + std::to_string(i + 1));
            core.play(moves[i]);
            ASSERT_TRUE(core.run_to_rest(core.frame() + move_gap));
            ASSERT_EQ(test::board_dump(*dots_core()), expected[i]);
        }
        end = core.frame() + 1;
        core.run_to(end);
        board = core.board_rect();
        ASSERT_TRUE(core.host().graphics()->screenshot_save((dir_ / "core.png").string()));
        script = core.script();
    }

    run_cli("cli", script, end, end - 1, "cli.png");
    // The board as the player sees it (the chat's avatar photo behind the veil may be scaled otherwise
    // by another process's texture upload, so the comparison keeps to the board).
    const std::string seen = pixels_in(dir_ / "cli.png", board);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen == pixels_in(dir_ / "core.png", board)) << "the boards on the last frames differ";
    for (const char* name : {"player", "levels_new_label"})
        EXPECT_EQ(read_text(dir_ / "cli" / name), read_text(dir_ / "save" / name)) << name;
}

// A move as a player makes one: a 2 x 2 square of a goal colour still open (its contour takes every dot
// of that colour), else the longest chain of such a colour, else the longest chain of any colour.
Cells move_for_open_goal(const o_dots_core& core) {
    const auto colour_at = [&](int x, int y) -> std::string {
        const board_cell* cell = grid_cell(core.grid_of_objects, x, y);
        if (!cell || !cell->o || cell->o->t != piece::dot || !cell->o->c || !cell->s.empty())
            return "";
        return *cell->o->c;
    };
    const auto open = [](const std::string& colour) {
        return dots_goal_is_exist(colour) && dots_goal_get_progress(colour) < dots_goal_get(colour);
    };
    for (int x = 0; x + 1 < core.level_width; ++x)
        for (int y = 0; y + 1 < core.level_height; ++y) {
            const std::string c = colour_at(x, y);
            if (!c.empty() && open(c) && colour_at(x + 1, y) == c && colour_at(x + 1, y + 1) == c &&
                colour_at(x, y + 1) == c)
                return {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x, y}};
        }
    // The longest simple path of one colour from each cell, at most eight cells long.
    Cells best;
    Cells path;
    const std::function<void(int, int, const std::string&)> walk = [&](int x, int y, const std::string& c) {
        path.emplace_back(x, y);
        if (path.size() > best.size())
            best = path;
        if (path.size() < 8)
            for (const auto& [dx, dy] :
                 {std::pair(1, 0), std::pair(0, 1), std::pair(-1, 0), std::pair(0, -1)})
                if (colour_at(x + dx, y + dy) == c &&
                    std::find(path.begin(), path.end(), std::pair(x + dx, y + dy)) == path.end())
                    walk(x + dx, y + dy, c);
        path.pop_back();
    };
    for (const bool goal_colours : {true, false}) {
        for (int x = 0; x < core.level_width; ++x)
            for (int y = 0; y < core.level_height; ++y) {
                const std::string c = colour_at(x, y);
                if (!c.empty() && open(c) == goal_colours)
                    walk(x, y, c);
            }
        if (best.size() >= 2)
            return best;
        best.clear();
    }
    return {};
}

TEST_F(PuzzleReplayRun, LevelOnePlayedToAWinGivesTheLifeBackAndTwoRunsAgree) {
    fs::copy(dir_ / "save", dir_ / "first", fs::copy_options::recursive);
    fs::copy(dir_ / "save", dir_ / "second", fs::copy_options::recursive);
    const double lives_before = lives("save");

    long long end = 0;
    long long last_move = 0;
    std::string script;
    Rect board;
    {
        HeadlessCore core(dir_ / "save", "1", 1);
        if (!core.host().ok())
            TOLVANE_GL_CONTEXT_MISSING(core.host().error());
        ASSERT_TRUE(core.begin_play()) << "the level never came to rest";
        board = core.board_rect();
        for (int turn = 0; turn < 20 && is_in_mini_game() && !dots_core()->is_end_game; ++turn) {
            const Cells move = move_for_open_goal(*dots_core());
            ASSERT_FALSE(move.empty()) << "no move on turn " << turn + 1;
            // The frame of the last move's finger on its last cell: the chain and its rings showing.
            last_move = core.frame() + static_cast<long long>(move.size()) - 1;
            core.play(move);
            for (long long limit = core.frame() + move_gap;
                 core.frame() < limit && is_in_mini_game() && !core.resting();)
                core.step();
        }
        // The win waits for its pop-up's "OK".
        ASSERT_TRUE(is_in_mini_game() && dots_core()->is_end_game) << "the level was not won";
        ASSERT_TRUE(core.answer_pop_up(0)) << "no win pop-up";
        for (long long limit = core.frame() + 300; core.frame() < limit && is_in_mini_game();)
            core.step();
        EXPECT_FALSE(is_in_mini_game()) << "the level did not end";
        end = core.frame() + 60;
        core.run_to(end);
        script = core.script();
    }
    EXPECT_EQ(lives("save"), lives_before);

    run_cli("first", script, end, last_move, "first.png");
    run_cli("second", script, end, last_move, "second.png");
    EXPECT_EQ(lives("first"), lives_before);
    const std::string seen = pixels_in(dir_ / "first.png", board);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen == pixels_in(dir_ / "second.png", board)) << "the boards of the last move differ";
    for (const char* name : {"player", "levels_new_label", "chat.kestel_save", "game_statistic"})
        EXPECT_EQ(read_text(dir_ / "first" / name), read_text(dir_ / "second" / name)) << name;
}

}  // namespace
}  // namespace tolvane
