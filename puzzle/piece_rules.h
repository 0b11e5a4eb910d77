// The links' part of the turn advance, their group's going off, and the ice under a dying piece.
#pragma once

#include <vector>

#include "engine/runtime/instance.h"

namespace tolvane {

class o_dots_bug;
class o_dots_core;
class o_dots_link;
class o_dots_piece;

// Starts the link's part in its group's going off: it charges up to full, then shrinks away.
void dots_link_destroy(o_dots_link& link, const std::vector<engine::InstanceId>& group);
// At a new turn: every group whose links are all charged goes off and counts goal 8 once; then every
// link not hit in the turn loses a charge step.
void dots_links_next_turn(o_dots_core& core);
// The iceblock under the piece's cell loses a hit point, never below 0; at 0 it leaves by its own step.
void dots_iceblock_destroy(const o_dots_piece& piece);

// The bursting bug's dots: up to its number of the live, active, unmarked and unchained dots, chosen at
// random, die quietly and become stones of 2 hit points that pop in.
void dots_bug_blow_up(o_dots_bug& bug);

// The turn advance's parts for the pieces that act on their own:
// with no lock left closed, every key becomes a dot of its colour (inside its box when boxed);
void dots_keys_into_dots();
// every bug counts down, and one that reaches 0 takes a pending hit;
void dots_bugs_next_turn();
// a dot on a dead pixel changes colour, and a dot on powder not hit in the turn regrows its shield.
void dots_overlay_dots_next_turn();

}  // namespace tolvane
