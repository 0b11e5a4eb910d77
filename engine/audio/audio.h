// Sound effects, music and the mixer.
//
// One Audio object owns the mixer for the run. Sounds are assets named without folder or extension:
// "snd_message" is data/sounds/snd_message.ogg (or .wav, .mp3). A name that is not found there is
// looked up in data/music, so that a music asset can also be played as a voice with a handle,
// priority and gain fades, and an old track can fade out while a new one starts. Each asset is
// decoded once and kept. The music stream (music_*) plays one track from data/music, streamed
// from its file, with its own gain.
//
// Whether a voice plays is decided here, on the frame clock, not by the sound card: a voice plays for
// its decoded length from the frame in which it started, so logic that waits for a sound to end runs
// the same headless as on a device. Without an audio device (none at all, or AudioOptions::silent)
// the Audio runs silent: every call still works and reports as if the sound were heard.
//
// Channels and priorities: at most AudioOptions::channels voices play at once. When all channels
// are taken, a new voice takes the channel of the voice with the lowest priority (the oldest of them
// when several share it), provided its own priority is at least as high; that voice stops at once.
// A new voice of lower priority than every playing one is refused. A larger number is a higher
// priority.
//
// Bad input: a missing or undecodable asset logs one line naming it, sets last_error() and yields a
// handle that reads as not playing. Asset names with a folder part ("/", "\", "..") are refused the
// same way, so content cannot reach files outside the data folder. Unknown handles are ignored.
//
// Without any Audio, audio() answers through a stand-in that knows no sound at all: no asset exists,
// every play returns a handle that reads as not playing, music does not start, nothing is logged. Tests
// of pure logic and headless tools run on it without making an Audio of their own.
//
// Wiring, in the program: make the Audio, attach() it to the runtime, hand it to the VideoPlayer with
// set_audio(); destroy it after the player and before the runtime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/sound_decoder.h"
#include "engine/runtime/current.h"

namespace tolvane::engine {

class Runtime;

// A playing (or played) voice. Handles are never reused within a run.
using SoundId = std::int64_t;
inline constexpr SoundId no_sound = -4;

struct AudioOptions {
    std::string data_dir;  // "" means $TOLVANE_DATA_DIR, else the source tree's data folder
    int channels = 16;     // voices that play at once
    bool silent = false;   // never open a device (tests of pure logic)
};

class Audio {
  public:
    // Opens the default audio device; when that fails, logs why and runs silent.
    explicit Audio(AudioOptions options = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The Audio made last of those still alive; with none, the stand-in that knows no sound.
    static Audio& current();

    bool is_silent() const;
    const std::string& data_dir() const;
    // The last error: a missing or bad asset, a refused name. Cleared by nothing; for tests and logs.
    const std::string& last_error() const;

    // Moves voices, fades and the music on by `seconds` of play time.
    void update(double seconds);
    // Calls update() from the runtime's frame_end hook: 1/60 s a frame under a fixed (injected) clock,
    // else the wall time since the previous frame. The Audio must be destroyed, or detached, before
    // the runtime.
    // Attached, the sound also pauses while the runtime is suspended (the window minimised).
    void attach(Runtime& runtime);
    void detach();
    // Holds every voice, the music and the stream where they are (no sound reaches the device), or lets
    // them go on.
    void set_paused(bool paused);
    bool is_paused() const;

    // ---- sounds ------------------------------------------------------------------------------
    // Starts decoding the asset on a worker thread, so that its first use (which would decode it whole
    // on the frame's thread) finds it ready or waits only for the rest; the same sound either way.
    void sound_prepare(const std::string& asset);
    // True when the asset exists and decodes (it is then loaded and kept).
    bool sound_exists(const std::string& asset);
    // The decoded length in seconds; 0 for a missing asset.
    double sound_length(const std::string& asset);
    // Starts a voice at gain 1. Always returns a new handle; it reads as not playing when the asset
    // is missing or the voice was refused for its priority.
    SoundId sound_play(const std::string& asset, int priority, bool loop);
    bool sound_is_playing(SoundId sound) const;
    // True while any voice of the asset plays.
    bool sound_is_playing(const std::string& asset) const;
    // How many voices of the asset play now.
    int sound_voices_playing(const std::string& asset) const;
    // Stops a voice at once, or with fade_ms > 0 fades it to silence and stops it then (it reads as
    // playing until the fade has ended).
    void sound_stop(SoundId sound, double fade_ms = 0);
    void sound_stop(const std::string& asset);
    void sound_stop_all();
    // Moves a voice's gain (0..1, clamped) to `gain` linearly over `ms` milliseconds (0: at once),
    // starting from the gain it has now. It cancels a fading stop.
    void sound_gain_set(SoundId sound, double gain, double ms);
    // The voice's gain now; 0 for a voice that does not play.
    double sound_gain_get(SoundId sound) const;
    // Scales every voice, the music and the video's sound (0..1, clamped).
    void master_gain_set(double gain);
    double master_gain_get() const;

    // ---- music stream ----------------------------------------------------------------------------
    // Starts a track from data/music in place of the one that plays, at the music gain. Returns false
    // (and plays nothing) when the asset is missing or bad.
    bool music_play(const std::string& asset, bool loop);
    void music_stop();
    bool music_is_playing() const;
    // Seconds into the track (within the current round when looped); 0 when none plays.
    double music_position() const;
    double music_length() const;
    // Moves the music gain (0..1, clamped) to `gain` over `ms` milliseconds; it carries over to the next
    // track.
    void music_gain_set(double gain, double ms);
    double music_gain_get() const;

    // ---- a stream of samples (the video's sound) ---------------------------------------------------
    // The format that stream_push expects: interleaved signed 16-bit samples.
    SampleFormat stream_format() const;
    // Starts an empty stream on a channel of its own, at the master gain; it plays what is pushed,
    // silence when it runs dry. Does nothing audible when silent.
    void stream_begin();
    void stream_push(const std::int16_t* samples, std::size_t count);
    void stream_end();

  private:
    struct Absent {};
    explicit Audio(Absent);

    struct State;
    Current<Audio> current_;
    std::unique_ptr<State> state_;
};

// The running Audio; shorthand for Audio::current().
inline Audio& audio() {
    return Audio::current();
}

}  // namespace tolvane::engine
