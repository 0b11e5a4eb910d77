#include "puzzle/sprite_settings.h"

#include "core/audio/sound_table.h"
#include "core/globals.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

void o_dots_sprite_settings::on_create() {
    sound_arr_init();
    sound_arr_create_button();
}

void o_dots_sprite_settings::on_step() {
    if (debug_is_debug_mode)
        sound_arr_step(0);
}

bool is_in_mini_game() {
    return engine::runtime().exists_kind<o_dots_core>();
}

}  // namespace tolvane
