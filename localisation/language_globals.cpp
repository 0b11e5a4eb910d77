/*
 * Frees both tables and empties the lists and the cache; expand_keys checks for a null interface
 * table, so later lookups show bare key names.
 */
#include "localisation/language_globals.h"

namespace tolvane {

void localisation_globals_reset() {
    language_codes.clear();
    language_captions.clear();
    language.clear();
    map_of_translated_plot.reset();
    map_of_translated_interface.reset();
    map_of_buffer_translated_interface.clear();
}

}  // namespace tolvane
