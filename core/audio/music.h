// The story's background music: one track at a time, started by the plot and remembered across
// launches in the save file "music". It is heard only on owner 1's phone and while no video shows in
// the photo viewer; otherwise it keeps running silently, and fades in again when it is wanted.
#pragma once

#include <string>

#include "core/globals.h"
#include "core/world.h"
#include "engine/audio/audio.h"

namespace tolvane {

// What the music asks of the messenger: the phone owner now (1 or 2) and whether the photo viewer shows
// a video. The inert defaults answer owner 2 and no video, so no music is wanted.
class MusicWorld {
  public:
    virtual ~MusicWorld() = default;
    virtual int chat_current_player_get() { return 2; }
    virtual bool photo_viewer_is_showing_video() { return false; }
};
inline MusicWorld& music_world() {
    return WorldSlot<MusicWorld>::get();
}

// Starts the asset in a loop at priority 100, silent, when no music is held; a missing asset, or a
// music already held, changes nothing.
void audio_music_start(const std::string& music);
// Fades the music out over 2 seconds and forgets it; nothing without music.
void audio_music_stop();
// Fades the music in or out over 1 second as the phone owner and the photo viewer want it; every frame.
void audio_music_control();

}  // namespace tolvane
