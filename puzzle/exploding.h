// The order in which the turn flow's stage events reach the hit-taking pieces: object by object in the
// list's order (dots, stones, pacmen, fire, bugs, keys, flasks, colour, turn and armour blocks, links,
// gravity boxes, chains) and each object's pieces in creation order.
#pragma once

#include <array>
#include <vector>

#include "puzzle/pieces.h"

namespace tolvane {

inline constexpr int exploding_kinds = 13;

template <class Visit>
void dots_for_each_exploding(const std::vector<o_dots_piece*>& pieces, Visit visit) {
    std::array<std::vector<o_dots_piece*>, exploding_kinds> kinds;
    for (o_dots_piece* p : pieces)
        if (const int rank = p->exploding_rank(); rank >= 0 && rank < exploding_kinds)
            kinds[static_cast<size_t>(rank)].push_back(p);
    for (const std::vector<o_dots_piece*>& kind : kinds)
        for (o_dots_piece* p : kind)
            visit(*p);
}

}  // namespace tolvane
