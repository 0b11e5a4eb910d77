// The free-cell count of the running board (cached once per turn) and the shuffle of its dots.
#pragma once

namespace tolvane {

// Cells whose object is no block, fire, flask, space, box, bug or link and that have no chain overlay,
// row by row from the top.
double dots_level_get_number_of_free_cells();
// The count of the current turn: counted at the first request of each turn.
double dots_level_request_number_of_free_cells();
// Exchanges the dots without a lock and the dots held in gravity boxes at random, pair by pair on the
// changing board.
void dots_level_shuffle();

}  // namespace tolvane
