// Flasks, filled by side hits, mark random dots whose deaths count for goal 26; bins drop letters for
// goal 28 when hit.
#pragma once

#include "puzzle/pieces.h"

namespace tolvane {

// Marks up to the flask's number of random free dots.
void dots_flask_blow_up(o_dots_flask& flask);
// Drops up to count letters of the bin, oldest first.
void dots_bin_drop_letter(o_dots_bin& bin, int count);

}  // namespace tolvane
