// The globals of the core helpers and the file store. Each is a plain variable of the game's one frame
// loop; nothing else owns them.
#pragma once

namespace tolvane {

// Debug mode: the log writes and the debug tools show only while it is on. Off at every start and
// never saved.
inline bool debug_is_debug_mode = false;

}  // namespace tolvane
