// A move for the player bot: chains and closed contours scored toward the open goals, and a booster
// when the level would otherwise be lost. It reads the board and changes nothing; the bot plays the
// answer through real input.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace tolvane {

class o_dots_core;

struct BotMove {
    // The cells to drag through, in order; a contour ends on its first cell again. With a booster, the
    // best chain, to play instead when the booster cannot be fired.
    std::vector<std::pair<int, int>> cells;
    // A booster to fire instead (0 shuffle, 1 shot, 2 colour hit) on `target`, or -4.
    int booster = -4;
    std::pair<int, int> target{0, 0};
    double score = 0;
};

inline constexpr int bot_longest_chain = 10;
inline constexpr int weak_longest_chain = 5;
// How often the weak player takes the best move it sees; otherwise any it sees worth half of it.
inline constexpr double weak_best_share = 0.5;

// "greedy" plays the best move it finds for every open goal (the player bot plays it); "weak" plays as a
// player new to the game: for the same goals, but seeing short chains and squares only, often not
// taking the best of them, and no booster.
enum class BotPolicy { greedy, weak };

// The best move by goal progress: pieces of open colour goals, the whole colour for a contour, ice,
// marked dots, keys and the cells below goal dots while their goals are open, and neighbour hits on
// stones, flasks, links and bins while theirs are; on the last turn, with a colour goal the best
// chain leaves open, the colour hit on the colour most short of its goal when the player has one. Nothing
// when the board has no move. Under a tutorial step that highlights cells, the highlighted chain (as the
// player follows the path); under steps 1 and 3, closed loops only.
std::optional<BotMove> dots_bot_choose_move(const o_dots_core& core, BotPolicy policy = BotPolicy::greedy);
// The chain the tutorial step in force highlights, closed for a loop; nothing without one.
std::optional<BotMove> dots_bot_tutorial_move();

}  // namespace tolvane
