/*
 * Plays sound through SDL_mixer: chunks on numbered voice channels, one music track, and pushed
 * samples on an extra channel after the voices. The destructor undoes whatever part of open() was
 * reached, so a failed open leaves nothing running. Pushed samples cross threads: stream_push
 * queues them on the caller's thread, and stream_fill takes them out on the mixer's thread under
 * the same mutex.
 */
#include "engine/audio/mixer_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolvane::engine {
namespace {

// SDL_mixer counts volume in whole steps from 0 to 128, so gain 0.5 gives 64 and 0.3 gives 38
// (38.4 rounded).
int to_volume(double gain) {
    return int(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(int channels, std::string& error) {
    auto device = std::unique_ptr<MixerDevice>(new MixerDevice());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    device->subsystem_open_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        return nullptr;
    }
    device->mixer_open_ = true;
    int rate = 0;
    Uint16 format = 0;
    int count = 0;
    // The device may settle on another rate or channel count than asked for, so format_ takes what
    // it really has.
    Mix_QuerySpec(&rate, &format, &count);
    if (format != AUDIO_S16SYS || count < 1) {
        error = "the audio device does not take 16-bit samples";
        return nullptr;
    }
    device->format_ = SampleFormat{rate, count};
    // With 16 voices, channels 0 to 15 are theirs and 16 is the stream's.
    Mix_AllocateChannels(channels + 1);
    device->stream_channel_ = channels;
    device->silence_.assign(std::size_t(1024) * count, 0);
    device->silence_chunk_ = device->make_chunk(device->silence_);
    return device;
}

MixerDevice::~MixerDevice() {
    if (mixer_open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Freed by hand because members are destroyed only after this body, when the mixer is
        // already closed.
        silence_chunk_.reset();
        Mix_CloseAudio();
    }
    if (subsystem_open_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixChunk MixerDevice::make_chunk(std::vector<std::int16_t>& samples) const {
    return MixChunk(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                      Uint32(samples.size() * sizeof(std::int16_t))));
}

void MixerDevice::play(int channel, Mix_Chunk* chunk, bool loop, double gain) {
    if (!chunk)
        return;
    // A channel keeps the volume of its last voice, so the new gain is set before the chunk
    // starts.
    Mix_Volume(channel, to_volume(gain));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerDevice::halt(int channel) {
    Mix_HaltChannel(channel);
}

void MixerDevice::volume(int channel, double gain) {
    Mix_Volume(channel, to_volume(gain));
}

MixMusic MixerDevice::load_music(const std::string& path, std::string& error) const {
    MixMusic music(Mix_LoadMUS(path.c_str()));
    if (!music)
        error = "\"" + path + "\" does not load: " + Mix_GetError();
    return music;
}

void MixerDevice::music_play(Mix_Music* music, bool loop, double gain) {
    Mix_VolumeMusic(to_volume(gain));
    Mix_PlayMusic(music, loop ? -1 : 0);
}

void MixerDevice::pause_all(bool paused) {
    if (paused) {
        // -1 takes in the stream channel too; while it is held its effect does not run, so queued
        // samples wait.
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void MixerDevice::music_halt() {
    Mix_HaltMusic();
}

void MixerDevice::music_volume(double gain) {
    Mix_VolumeMusic(to_volume(gain));
}

void MixerDevice::stream_begin(double gain) {
    stream_end();
    Mix_Volume(stream_channel_, to_volume(gain));
    // Registered on every begin, after the start, because SDL_mixer drops a channel's effects when
    // it halts.
    if (Mix_PlayChannel(stream_channel_, silence_chunk_.get(), -1) == stream_channel_)
        Mix_RegisterEffect(stream_channel_, &MixerDevice::stream_fill, nullptr, this);
}

void MixerDevice::stream_push(const std::int16_t* samples, std::size_t count) {
    std::lock_guard lock(stream_mutex_);
    stream_queue_.insert(stream_queue_.end(), samples, samples + count);
}

void MixerDevice::stream_volume(double gain) {
    Mix_Volume(stream_channel_, to_volume(gain));
}

void MixerDevice::stream_end() {
    // Halting takes the mixer's lock, so the effect is not running once this returns.
    Mix_HaltChannel(stream_channel_);
    // Locked only after the halt: stream_fill asks for this mutex while the mixer's lock is held,
    // so halting with it held could deadlock.
    std::lock_guard lock(stream_mutex_);
    stream_queue_.clear();
}

void MixerDevice::stream_fill(int, void* stream, int length, void* self) {
    auto& device = *static_cast<MixerDevice*>(self);
    auto* out = static_cast<std::int16_t*>(stream);
    // `length` is in bytes: 4096 asks for 2048 samples. With 500 queued, those are copied and the
    // other 1548 become silence.
    std::size_t wanted = std::size_t(length) / sizeof(std::int16_t);
    std::lock_guard lock(device.stream_mutex_);
    std::size_t given = std::min(wanted, device.stream_queue_.size());
    std::copy_n(device.stream_queue_.begin(), given, out);
    device.stream_queue_.erase(device.stream_queue_.begin(),
                               device.stream_queue_.begin() + std::ptrdiff_t(given));
    std::fill(out + given, out + wanted, std::int16_t(0));
}

}  // namespace tolvane::engine
