// The sound card through SDL_mixer: channels that play decoded chunks, the music stream and a
// channel that plays pushed samples. It knows nothing of handles or priorities (audio.cpp decides
// those); it only makes the sound heard. Internal to engine/audio.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/sound_decoder.h"

namespace tolvane::engine {

struct ChunkFreer {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFreer {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using MixChunk = std::unique_ptr<Mix_Chunk, ChunkFreer>;
using MixMusic = std::unique_ptr<Mix_Music, MusicFreer>;

class MixerDevice {
  public:
    // Opens the audio subsystem and the mixer with `channels` voice channels plus one for the stream.
    // Returns null and sets `error` when there is no usable device.
    static std::unique_ptr<MixerDevice> open(int channels, std::string& error);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    SampleFormat format() const { return format_; }

    // The chunk does not own the samples; they must outlive it.
    MixChunk make_chunk(std::vector<std::int16_t>& samples) const;
    void play(int channel, Mix_Chunk* chunk, bool loop, double gain);
    void halt(int channel);
    // Every channel and the music held where they are, or going on again.
    void pause_all(bool paused);
    void volume(int channel, double gain);

    MixMusic load_music(const std::string& path, std::string& error) const;
    void music_play(Mix_Music* music, bool loop, double gain);
    void music_halt();
    void music_volume(double gain);

    void stream_begin(double gain);
    void stream_push(const std::int16_t* samples, std::size_t count);
    void stream_volume(double gain);
    void stream_end();

  private:
    MixerDevice() = default;
    static void stream_fill(int channel, void* stream, int length, void* self);

    SampleFormat format_;
    int stream_channel_ = 0;
    bool subsystem_open_ = false;
    bool mixer_open_ = false;
    // The stream channel loops this silence; its effect writes the pushed samples over it.
    std::vector<std::int16_t> silence_;
    MixChunk silence_chunk_;
    std::mutex stream_mutex_;  // the mixer's thread reads the queue
    std::deque<std::int16_t> stream_queue_;
};

}  // namespace tolvane::engine
