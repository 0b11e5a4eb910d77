/*
 * Holds one looping track by its play index and steers it by gain alone: start leaves it silent
 * with the paused flag set, and audio_music_control fades it in once it is wanted.
 */
#include "core/audio/music.h"

#include "core/log.h"

namespace tolvane {

namespace {

bool music_is_wanted() {
    MusicWorld& world = music_world();
    return world.chat_current_player_get() == 1 && !world.photo_viewer_is_showing_video();
}

}  // namespace

void audio_music_start(const std::string& music) {
    engine::Audio& audio = engine::audio();
    if (!audio.sound_exists(music))
        return;
    if (current_music_play_index != engine::no_sound) {
        log("WARNING!", "Сейчас уже играет какая-то музыка");
        return;
    }
    current_music_play_index = audio.sound_play(music, 100, true);
    audio.sound_gain_set(current_music_play_index, 0, 0);
    current_music_is_paused = true;
    log("Музыка запущена");
}

void audio_music_stop() {
    if (current_music_play_index == engine::no_sound)
        return;
    // The index is forgotten at once while the fade still runs, so a new track can start over the
    // old one's last 2 seconds.
    engine::audio().sound_stop(current_music_play_index, 2000);
    current_music_play_index = engine::no_sound;
    log("Музыка остановлена");
}

void audio_music_control() {
    if (current_music_play_index == engine::no_sound)
        return;
    const bool wanted = music_is_wanted();
    // The flag turns with each fade, so a fade is ordered once per change, not anew every frame.
    if (!wanted && !current_music_is_paused) {
        engine::audio().sound_gain_set(current_music_play_index, 0, 1000);
        current_music_is_paused = true;
    } else if (wanted && current_music_is_paused) {
        engine::audio().sound_gain_set(current_music_play_index, 1, 1000);
        current_music_is_paused = false;
    }
}

}  // namespace tolvane
