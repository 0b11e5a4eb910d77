// The story's background music: one track at a time, started by the plot and remembered across
// launches in the save file "music". It is heard only on owner 1's phone and while no video shows in
// the photo viewer; otherwise it keeps running silently, and fades in again when it is wanted.
#pragma once

#include <string>

#include "core/globals.h"
#include "engine/audio/audio.h"

namespace tolvane {

// Starts the asset in a loop at priority 100, silent, when no music is held; a missing asset, or a
// music already held, changes nothing.
void audio_music_start(const std::string& music);
// Fades the music out over 2 seconds and forgets it; nothing without music.
void audio_music_stop();
// Fades the music in or out over 1 second as the phone owner and the photo viewer want it; every frame.
void audio_music_control();

}  // namespace tolvane
