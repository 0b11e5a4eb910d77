// The level editor's condition fields as the level writer reads them: a switch, a goal field, a pile
// field and a percent field per key. They answer from a settings record that the editor (tools/), which
// sits above the board, fills; the board never reaches up to the editor.
#pragma once

#include <string>

#include "puzzle/level_file.h"

namespace tolvane {

inline LevelSettings level_editor_settings;

// The switch of the key's row, as 1 or 0.
double ui_get_is_enable(const std::string& key);
double ui_get_goal_value(const std::string& key);
// The pile field of a refill kind.
double ui_get_chance_value(const std::string& key);
double ui_get_additional_value(const std::string& key);

}  // namespace tolvane
