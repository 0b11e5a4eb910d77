// The globals of the messenger: the debug speed switch's two modes.
#pragma once

namespace tolvane {

inline bool debug_is_fast_messages = false;
inline bool debug_is_instant_messages = false;

// Puts both back to their values at program start, for a restart of the game.
void messenger_globals_reset();

}  // namespace tolvane
