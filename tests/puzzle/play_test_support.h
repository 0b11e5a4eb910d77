// A board that is played by the finger: the puzzle board of the tests with an input, and drags along
// cell centres as the player makes them (a press on the first cell, a move to each next cell a frame
// apart, the release).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "puzzle/board_cell.h"
#include "puzzle/level_bot.h"
#include "puzzle/pieces.h"
#include "puzzle_test_support.h"
#include "shell/pop_up_window.h"

namespace tolvane::test {

using Cells = std::vector<std::pair<int, int>>;

// "0,0 1,0 2,0" as cells.
inline Cells cells_parse(const std::string& text) {
    Cells cells;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const size_t comma = token.find(',');
        if (comma == std::string::npos)
            continue;
        cells.emplace_back(std::stoi(token.substr(0, comma)), std::stoi(token.substr(comma + 1)));
    }
    return cells;
}

// A replay: the level fixture, the seed, then one move a line as the list of its cells.
struct Replay {
    std::string level;
    unsigned long long seed = 7;
    std::vector<Cells> moves;
};

inline Replay replay_read(const std::string& path) {
    Replay replay;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("level ", 0) == 0)
            replay.level = line.substr(6);
        else if (line.rfind("seed ", 0) == 0)
            replay.seed = std::stoull(line.substr(5));
        else if (!line.empty())
            replay.moves.push_back(cells_parse(line));
    }
    return replay;
}

class PlayBoardTest : public PuzzleBoardTest {
  protected:
    // The port pixel of a world point.
    std::pair<double, double> port_of(double x, double y) const {
        const auto [wx, wy] = runtime.port_to_world(0, 0);
        const auto [ux, uy] = runtime.port_to_world(1, 1);
        return {(x - wx) / (ux - wx), (y - wy) / (uy - wy)};
    }
    std::pair<double, double> centre(std::pair<int, int> cell, double dx = 0, double dy = 0) const {
        return port_of(dots_grid_x_in_px(cell.first) + dx, dots_grid_y_in_px(cell.second) + dy);
    }

    void press(std::pair<int, int> cell) {
        const auto [x, y] = centre(cell);
        input.press(x, y);
        runtime.step_frame();
    }
    void move_to(std::pair<int, int> cell, double dx = 0, double dy = 0) {
        const auto [x, y] = centre(cell, dx, dy);
        input.move(x, y);
        runtime.step_frame();
    }
    // Presses on the first cell and moves through the others, holding the finger down.
    void drag(const Cells& cells) {
        if (cells.empty())
            return;
        press(cells.front());
        for (size_t i = 1; i < cells.size(); ++i)
            move_to(cells[i]);
    }
    // The chain's length as it stands before the release.
    size_t release() {
        const size_t entries = dots_core() ? dots_core()->list_of_collected_dots.size() : 0;
        const engine::InputPoint at = input.port();
        input.release(at.x, at.y);
        runtime.step_frame();
        return entries;
    }
    // Drags, releases and runs frames until the board is idle again (or the level has ended); the
    // chain's length at the release.
    size_t play(const Cells& cells) {
        drag(cells);
        const size_t entries = release();
        for (int frame = 0; frame < 3000; ++frame) {
            const o_dots_core* core = dots_core();
            if (!core ||
                (core->current_gameflow_stage == gameflow::idle && !core->is_player_moved_in_this_turn))
                break;
            runtime.step_frame();
        }
        if (dots_core())
            rest();
        return entries;
    }

    // Runs frames until the pieces' moves have ended (the board counts as settled on arrival, while
    // the bounce still runs).
    void rest() {
        for (int frame = 0; frame < 600; ++frame) {
            bool moving = false;
            for (o_dots_physics_dot* p : runtime.all<o_dots_physics_dot>())
                moving = moving || p->is_moving;
            if (!moving)
                return;
            runtime.step_frame();
        }
    }

    // Runs frames until a pop-up window has appeared (nullptr past the limit).
    o_ui_pop_up_window* wait_pop_up(int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            for (o_ui_pop_up_window* w : runtime.all<o_ui_pop_up_window>())
                if (w->has_appeared() && !w->is_closing())
                    return w;
            runtime.step_frame();
        }
        return nullptr;
    }
    // Answers the pop-up showing with its choice and runs frames until it has gone.
    void answer(int choice) {
        o_ui_pop_up_window* w = wait_pop_up();
        ASSERT_TRUE(w) << "no pop-up to answer";
        const engine::InstanceId id = w->id();
        w->fire(choice);
        for (int frame = 0; frame < 120 && runtime.exists(id); ++frame)
            runtime.step_frame();
    }

    // A level file's text started on the board as the level tab starts it (the seed, a fresh goal
    // store, the file's settings and ratio table, its geometry; `limit` > 0 lifts or lowers its turn
    // limit), then frames until the board first rests. False when the text does not read or the board
    // never came to rest.
    bool start_level_text(const std::string& text, const std::string& level, int sub, unsigned long long seed,
                          double limit = 0) {
        puzzle_random_seed = seed;
        dots_goal_init();
        std::optional<LevelFile> parsed = dots_level_parse(text);
        if (!parsed)
            return false;
        if (limit > 0)
            parsed->settings.goals["max_turns"] = limit;
        dots_level_settings_apply(parsed->settings);
        dots_flexible_ratio_build_from_level();
        dots_level_set_geometry(parsed->grid.width());
        debug_is_delayed_destroy_enabled = true;
        dots_new_game(std::move(parsed->grid), level, sub);
        for (int frame = 0;
             frame < 3000 && dots_core() && dots_core()->current_gameflow_stage != gameflow::idle; ++frame)
            runtime.step_frame();
        return dots_core() && dots_core()->current_gameflow_stage == gameflow::idle;
    }

    // The level bot's moves played until the level ends, the bot offers no move or 200 moves are made;
    // each waits for the board to rest and a tutorial step's path to fade in. False when the board did
    // not come back to rest after a move (stuck).
    bool play_bot_moves(BotPolicy policy = BotPolicy::greedy) {
        for (int move = 0; move < 200 && dots_core() && !dots_core()->is_end_game; ++move) {
            rest();
            for (int frame = 0; frame < 90; ++frame)
                runtime.step_frame();
            // A move that ended the level ends it while the board comes to rest; a press now would land
            // on the result's pop-up.
            if (!dots_core() || dots_core()->is_end_game)
                break;
            const std::optional<BotMove> chosen = dots_bot_choose_move(*dots_core(), policy);
            if (!chosen || chosen->cells.size() < 2)
                break;
            play(chosen->cells);
            if (dots_core() && !dots_core()->is_end_game &&
                dots_core()->current_gameflow_stage != gameflow::idle)
                return false;
        }
        return true;
    }

    template <class T = o_dots_piece>
    T* piece_at(int x, int y) {
        const board_cell* cell = grid_cell(dots_core()->grid_of_objects, x, y);
        return cell && cell->o ? runtime.find_as<T>(cell->o->i) : nullptr;
    }

    engine::Input input{runtime};
};

}  // namespace tolvane::test
