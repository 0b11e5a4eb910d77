// Every shipped sub-level played by the level bot on five fixed seeds through the real board, under its
// own turn limit, as a player first meets it (an empty "tutorial" file, the steps' paths followed). Each
// game's result, the turns it used and a hash of the board it ended on are held against
// tests/fixtures/puzzle/level_goldens/list_N.csv, one file a level list, so any change in how a level
// plays shows as a diff. One test a list, so CTest runs the lists side by side.
//
// After a deliberate change (a level, the bot, a rule) rewrite them all: scripts/level_goldens --write
// (or TOLVANE_UPDATE_GOLDEN=1 on these tests), then review the diff.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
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

constexpr int seeds = 5;

// FNV-1a, 64 bits, as hex.
std::string fnv1a(const std::string& bytes) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (const unsigned char byte : bytes)
        h = (h ^ byte) * 0x100000001B3ULL;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class LevelGoldensTest : public test::PlayBoardTest, public ::testing::WithParamInterface<int> {
  protected:
    // Plays the level file on the seed until the level ends or the bot finds no move; the row:
    // name, seed, won or lost, turns used, the file's hash and the final board's.
    std::string play_row(const std::string& level, int sub, unsigned long long seed) {
        const std::string name = level + "." + std::to_string(sub);
        const std::string text =
            test::read_text_file(std::string(TOLVANE_SOURCE_DATA_DIR) + "/levels/sentence_" + name + ".save");
        std::string row = name + "," + std::to_string(seed) + ",";
        file_text_write("tutorial", "{}");
        if (start_level_text(text, level, sub, seed))
            play_bot_moves();
        else if (!dots_core())
            return row + "unreadable,0," + fnv1a(text) + ",-\n";
        if (o_dots_core* core = dots_core()) {
            const bool ended = core->is_end_game;
            row += std::string(!ended ? "stuck" : dots_is_win() ? "won" : "lost") + "," +
                   number_to_text(dots_current_turn()) + "," + fnv1a(text) + "," + fnv1a(test::board_dump(*core));
            runtime.destroy(core);
        } else {
            row += "gone,0," + fnv1a(text) + ",-";
        }
        for (int frame = 0; frame < 10; ++frame)
            runtime.step_frame();
        return row + "\n";
    }
};

TEST_P(LevelGoldensTest, EverySubLevelPlaysAsItsGoldenSays) {
    const int list = GetParam();
    std::string actual = "level,seed,result,turns,file,board\n";
    for (int level = list * 6 + 1; level <= list * 6 + 6; ++level)
        for (int sub = 1; sub <= 3; ++sub)
            for (int seed = 1; seed <= seeds; ++seed)
                actual += play_row(std::to_string(level), sub, static_cast<unsigned long long>(seed));
    const std::string path = test::puzzle_fixture_path("level_goldens/list_" + std::to_string(list) + ".csv");
    const std::vector<std::string> want = lines(test::golden(path, actual));
    const std::vector<std::string> got = lines(actual);
    std::string differences;
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string a = i < want.size() ? want[i] : "(none)";
        const std::string b = i < got.size() ? got[i] : "(none)";
        if (a != b)
            differences += "  golden " + a + "\n  played " + b + "\n";
    }
    EXPECT_TRUE(differences.empty()) << "list " << list << " plays differently (if that is meant, "
                                     << "scripts/level_goldens --write):\n" << differences;
}

INSTANTIATE_TEST_SUITE_P(Lists, LevelGoldensTest, ::testing::Range(0, 15));

}  // namespace
}  // namespace tolvane
