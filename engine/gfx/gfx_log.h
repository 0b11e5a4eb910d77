// Error reporting of the drawing layer: bad content (a missing sprite, a font that does not load, a
// shader that does not compile) is logged once per distinct message with its asset's name, and the
// caller gets a safe default. Tests read the messages back.
#pragma once

#include <string>
#include <vector>

namespace tolvane::engine {

// Writes "gfx: <message>" to stderr the first time a message is seen.
void gfx_error(const std::string& message);
// Every distinct message so far, oldest first.
const std::vector<std::string>& gfx_errors();
void gfx_errors_clear();

// The folder the game's data is read from: $TOLVANE_DATA_DIR, else the source tree's data/.
std::string gfx_data_dir();

}  // namespace tolvane::engine
