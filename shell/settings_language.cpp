/*
 * Turns a saved position into a language code, putting a position outside the list back to 0
 * first.
 */
#include "shell/settings_language.h"

#include <cmath>

#include "core/file_store.h"
#include "localisation/language.h"
#include "localisation/language_globals.h"

namespace tolvane {

void settings_apply_language(double position) {
    const bool in_list = position >= 0 && position < static_cast<double>(language_codes.size()) &&
                         position == std::floor(position);
    if (!in_list) {
        position = 0;
        settings_save_value("language", 0);
    }
    const std::size_t index = static_cast<std::size_t>(position);
    // "en" is reached when language_codes is empty, as position 0 is then outside it too.
    language_set_by_language_code(index < language_codes.size() ? language_codes[index] : "en");
}

}  // namespace tolvane
