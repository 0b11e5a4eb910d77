// The settings tab's language row: applying a saved language position.
#pragma once

namespace tolvane {

// Sets the language at `position` in language_codes. A position that is not one of the list's (past
// its end, negative or not whole) becomes 0, which is saved as "language" in the settings.
void settings_apply_language(double position);

}  // namespace tolvane
