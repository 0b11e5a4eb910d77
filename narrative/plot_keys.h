// Plot keys (named flags the plot sets and tests across chats) and reputation (a score from -3 to 3 per
// story character). Both live in the main save, "plotkeys" and "reputation", each rewritten whole on
// every change.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/values.h"
#include "narrative/narrative_globals.h"

namespace tolvane {

inline constexpr double reputation_min = -3;
inline constexpr double reputation_max = 3;

// Loads the saved "plotkeys" into the current plot database's db_plotkeys, or on the first run makes
// every name of "plot/PlotKeys.plotkeys" false and saves that. A saved map is used as it is.
void plot_keys_init();
// Stores the value and saves the whole map.
void plot_key_set(std::string_view name, const Value& value);
// The value; undefined for a name the map lacks.
Value plot_key_get(std::string_view name);
// A value read as a truth value (true, or a number other than 0).
bool plot_key_is_true(const Value& value);

// The saved map or an empty one; on a first launch (no main save yet) "Michael" starts at 2.
void reputation_init();
// Stores the value limited to -3..3 and saves. A value that is not a number is refused with an error.
void reputation_set(std::string_view actor, double value);
void reputation_plus(std::string_view actor);
void reputation_minus(std::string_view actor);
// The value; 0 (kept in memory, saved with the next change) for a character without an entry.
double reputation_get(std::string_view actor);
// The interface text of the level: "%reputation_minus_3%" ... "%reputation_0%" ... "%reputation_plus_3%".
std::string reputation_string(double value);

}  // namespace tolvane
