// The globals of the messenger: the debug speed switch's two modes and the count of new-message
// banners shown.
#pragma once

namespace tolvane {

inline bool debug_is_fast_messages = false;
inline bool debug_is_instant_messages = false;
// How many new-message banners were shown.
inline int chat_new_message_banners = 0;

// Puts all three back to their values at program start, for a restart of the game.
void messenger_globals_reset();

}  // namespace tolvane
