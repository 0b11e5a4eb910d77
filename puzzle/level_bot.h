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

// The best move by goal progress: pieces of open colour goals, the whole colour for a contour, and
// neighbour hits on stones while their goal is open; on the last turn, with a colour goal the best
// chain leaves open, the colour hit on the colour most short of its goal when the player has one. Nothing
// when the board has no move. Under a tutorial step that highlights cells, the highlighted chain (as the
// player follows the path); under steps 1 and 3, closed loops only.
std::optional<BotMove> dots_bot_choose_move(const o_dots_core& core);
// The chain the tutorial step in force highlights, closed for a loop; nothing without one.
std::optional<BotMove> dots_bot_tutorial_move();

}  // namespace tolvane
