/*
 * Prepares the palette, the event bus and the saved music on creation, then keeps colours, delayed
 * sounds and music running each step. The class has the same name as the full controller, so one
 * program can link only one of them.
 */
#include "narrative/dialogue_controller_standin.h"

#include "core/audio/music.h"
#include "core/audio/sound_table.h"
#include "core/event_bus/pub_sub.h"
#include "core/file_store.h"
#include "core/palette/palette.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

void o_dialogue_controller::on_create() {
    color_init();
    engine::runtime().create<o_pub_sub_controller>(0, 0, 0);
    current_music_play_index = engine::no_sound;
    current_music_is_paused = false;
    const Value music = file_get_value("music", "current_music", "");
    if (music.is_string() && !music.get<std::string>().empty())
        audio_music_start(music.get<std::string>());
}

void o_dialogue_controller::on_step() {
    color_control();
    sound_delay_controller();
    audio_music_control();
}

}  // namespace tolvane
