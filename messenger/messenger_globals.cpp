/*
 * Switches off both speed flags, including the one gap_frames reads.
 */
#include "messenger/messenger_globals.h"

namespace tolvane {

void messenger_globals_reset() {
    debug_is_fast_messages = false;
    debug_is_instant_messages = false;
}

}  // namespace tolvane
