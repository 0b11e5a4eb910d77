// The globals of the localisation subsystem: the selectable languages, the language in force and the
// two tables in force with the interface cache.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "localisation/interface_table.h"
#include "story_text/story_text_table.h"

namespace tolvane {

// "en", "ru", "de", "fr": a code's position is what the settings file keeps under "language".
extern std::vector<std::string> language_codes;
// The names shown for the codes, in the same order.
extern std::vector<std::string> language_captions;
// The code in force; "" until the first set.
extern std::string language;

// The story text table in force; null until the first set.
extern std::unique_ptr<StoryTextTable> map_of_translated_plot;
// The interface table in force; null until the first set.
extern std::unique_ptr<InterfaceTable> map_of_translated_interface;
// Finished texts of lookups without values, by template as passed; emptied at every language set.
extern InterfaceTable map_of_buffer_translated_interface;

// Puts every global above back to its value at program start (no languages, no code, no tables), for
// a restart of the game.
void localisation_globals_reset();

}  // namespace tolvane
