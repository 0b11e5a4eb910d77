// The shipped teaching levels played by the bot through the real board, as a player meets them the
// first time (the tutorial steps running, their paths followed): each is won under its turn limit on
// every seed. A developer's run (scripts/level_tune): TOLVANE_LEVEL_PLAY=all (or a list, "25.1,31.1")
// plays those sub-levels with the turn limit lifted to 200 on TOLVANE_LEVEL_SEEDS seeds (5) from
// TOLVANE_LEVEL_FIRST_SEED (1), with the bot's TOLVANE_LEVEL_POLICY ("greedy" or "weak"), and prints for
// each game the turns a win took (-1 for none), the boards repaired and how it ended: "w" won, "n" no
// moves left, "l" lost otherwise (or 200 moves without an end), "s" stuck (the board never came back to rest), "g"
// the board gone before the level ended (the game left it).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/file_store.h"
#include "play_test_support.h"
#include "puzzle/goals.h"
#include "puzzle/level_bot.h"
#include "puzzle/level_end.h"

namespace tolvane {
namespace {

struct Game {
    bool won = false;
    int turns = 0;
    int repairs = 0;
    char end = 's';
};

class ShippedLevelsPlayTest : public test::PlayBoardTest {
  protected:
    // Plays level.sub on the seed until the level ends; the turns it used.
    Game play_level(const std::string& level, int sub, unsigned long long seed, double limit = 0,
                    BotPolicy policy = BotPolicy::greedy) {
        const std::string file = std::string(TOLVANE_SOURCE_DATA_DIR) + "/levels/sentence_" + level + "." +
                                 std::to_string(sub) + ".save";
        Game game;
        bool stuck = !start_level_text(test::read_text_file(file), level, sub, seed, limit);
        if (!dots_core()) {
            ADD_FAILURE() << file << " does not read";
            return {};
        }
        if (stuck)
            std::fprintf(stderr, "%s.%d seed %llu: stuck in stage %d at the start\n", level.c_str(), sub, seed,
                         dots_core()->current_gameflow_stage);
        if (!stuck && !play_bot_moves(policy)) {
            std::fprintf(stderr, "%s.%d seed %llu: stuck in stage %d after turn %g\n", level.c_str(), sub,
                         seed, dots_core()->current_gameflow_stage, dots_current_turn());
            stuck = true;
        }
        if (dots_core()) {
            game.won = dots_core()->is_end_game && dots_is_win();
            game.turns = static_cast<int>(dots_current_turn());
            game.repairs = dots_core()->board_repairs;
            if (dots_core()->is_end_game)
                game.end = game.won ? 'w' : dots_core()->is_no_moves_end ? 'n' : 'l';
            else if (!stuck)
                game.end = 'l';  // out of moves with the limit lifted
            runtime.destroy(dots_core());
        } else {
            game.end = 'g';
        }
        for (int frame = 0; frame < 10; ++frame)
            runtime.step_frame();
        return game;
    }
};

TEST_F(ShippedLevelsPlayTest, TheTeachingLevelsAreWonOnEverySeed) {
    const char* every = std::getenv("TOLVANE_LEVEL_PLAY");
    const char* seeds_asked = std::getenv("TOLVANE_LEVEL_SEEDS");
    const unsigned long long seeds = seeds_asked ? std::strtoull(seeds_asked, nullptr, 10) : 5;
    const char* first_asked = std::getenv("TOLVANE_LEVEL_FIRST_SEED");
    const unsigned long long first = first_asked ? std::strtoull(first_asked, nullptr, 10) : 1;
    const char* policy_asked = std::getenv("TOLVANE_LEVEL_POLICY");
    const BotPolicy policy =
        policy_asked && std::string(policy_asked) == "weak" ? BotPolicy::weak : BotPolicy::greedy;
    std::vector<std::string> levels;
    if (every && std::string(every) == "all") {
        for (int level = 1; level <= 90; ++level)
            for (int sub = 1; sub <= 3; ++sub)
                levels.push_back(std::to_string(level) + "." + std::to_string(sub));
    } else if (every) {
        std::stringstream list(every);
        for (std::string name; std::getline(list, name, ',');)
            levels.push_back(name);
    } else {
        levels = {"1.1",  "1.2",  "2.1",  "3.1",  "4.1",  "5.1",  "10.1", "17.1", "25.1",
                  "31.1", "37.1", "40.1", "43.1", "49.1", "52.1", "55.1", "61.1", "67.1"};
    }
    for (const std::string& name : levels) {
        const size_t dot = name.find('.');
        const std::string level = name.substr(0, dot);
        const int sub = std::stoi(name.substr(dot + 1));
        int wins = 0;
        std::string turns, repairs, ends;
        for (unsigned long long seed = first; seed < first + seeds; ++seed) {
            // Each game is the player's first sight of the level's steps.
            file_text_write("tutorial", "{}");
            const Game game = play_level(level, sub, seed, every ? 200 : 0, policy);
            wins += game.won;
            turns += " " + std::to_string(game.won ? game.turns : -1);
            repairs += " " + std::to_string(game.repairs);
            ends += " ";
            ends += game.end;
            if (!every) {
                EXPECT_TRUE(game.won) << name << " seed " << seed << " after " << game.turns << " turns";
            }
        }
        if (every)
            std::printf("%s wins %d/%llu, turns%s, repairs%s, ends%s\n", name.c_str(), wins, seeds, turns.c_str(),
                        repairs.c_str(), ends.c_str());
    }
}

}  // namespace
}  // namespace tolvane
