// The level editor's condition fields. The editor fills `level_editor_settings`, the record that the
// level writer of the board reads them from (puzzle/level_editor_fields.h).
#pragma once

#include "puzzle/level_editor_fields.h"
