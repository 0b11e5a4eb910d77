/*
 * Plays sounds, one music track and a raw sample stream, and keeps its own record of what is
 * playing. Positions, fades and endings are counted from the seconds given to update, not asked of
 * the device, so the same bookkeeping runs without one. A sound passes through load, which decodes
 * and caches it, and take_channel, which finds or frees a mixer channel, before it becomes a
 * voice; update then moves it on and ends it. attach ties update and pausing to the runtime's
 * hooks.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <vector>

#include "engine/audio/gain_fade.h"
#include "engine/audio/mixer_device.h"
#include "engine/data/files.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"

namespace tolvane::engine {
namespace {

// Tried in this order, so within a folder an .ogg wins over a .wav of the same name.
constexpr const char* sound_extensions[] = {".ogg", ".wav", ".mp3"};

// Asset names come from content (the plot names call voices), so they must not reach other folders.
bool is_plain_name(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

double length_of_file(const std::string& path, std::string& error) {
    ffmpeg::Format input = ffmpeg::open_input(path, error);
    if (!input)
        return -1;
    // FFmpeg gives the duration in units of 1 / AV_TIME_BASE second, and AV_NOPTS_VALUE when it is
    // unknown.
    if (input->duration != AV_NOPTS_VALUE && input->duration > 0)
        return double(input->duration) / AV_TIME_BASE;
    // Some containers carry no length; count the samples instead.
    DecodedSound sound;
    if (!sound_decode_file(path, SampleFormat{}, sound, error))
        return -1;
    return sound.seconds();
}

// A cache entry for one asset. A failed load is kept too, with its message, so the file is not
// looked for again.
struct LoadedSound {
    bool ok = false;
    std::string error;
    double seconds = 0;
    std::vector<std::int16_t> samples;  // kept only when a device plays them
    MixChunk chunk;                     // declared after the samples: freed before them
};

struct Voice {
    SoundId id;
    std::string asset;
    int priority;
    bool loop;
    int channel;
    // Seconds played by the update clock; for a looping voice it grows past the length.
    double position = 0;
    double length = 0;
    GainFade gain{1};
    bool stop_when_faded = false;
    double applied_gain = -1;  // what the device was last told, to skip needless calls
};

struct Music {
    std::string asset;
    bool loop = false;
    double position = 0;
    double length = 0;
    MixMusic stream;
};

}  // namespace

struct Audio::State {
    AudioOptions options;
    // Null when silence was asked for or the mixer did not open. Declared before the sounds and
    // the music so that it is destroyed after them, once their chunks and streams are gone.
    std::unique_ptr<MixerDevice> device;
    SampleFormat format;
    std::string last_error;
    std::map<std::string, std::unique_ptr<LoadedSound>, std::less<>> sounds;
    // In start order, which take_channel relies on; end keeps it by erasing in place.
    std::vector<Voice> voices;
    SoundId next_id = 1;
    double master = 1;
    std::optional<Music> music;
    // Belongs to the player, not the track: a gain set or a fade begun without music carries over
    // to the next one.
    GainFade music_gain{1};
    double music_applied_gain = -1;
    Runtime* runtime = nullptr;
    Runtime::HookId hook = 0;
    Runtime::HookId suspend_hook = 0;
    Runtime::HookId resume_hook = 0;
    bool paused = false;
    double last_frame_time = 0;
    bool absent = false;  // the stand-in for no Audio: it knows no sound and logs nothing
    // Sounds being decoded on worker threads (sound_prepare), taken by load(). Declared last, so that
    // it waits for them before the rest goes.
    struct Prepared {
        bool ok = false;
        DecodedSound decoded;
        std::string error;
    };
    std::map<std::string, std::future<Prepared>, std::less<>> preparing;

    void fail(const std::string& message, bool log = true) {
        last_error = message;
        if (log)
            std::fprintf(stderr, "audio: %s\n", message.c_str());
    }

    // Gives an empty string when no extension matches. The error_code form of is_regular_file
    // keeps an unreadable path from throwing.
    std::string find_file(const std::string& folder, const std::string& asset) const {
        for (const char* extension : sound_extensions) {
            auto path = std::filesystem::path(options.data_dir) / folder / (asset + extension);
            std::error_code code;
            if (std::filesystem::is_regular_file(path, code))
                return path.string();
        }
        return {};
    }

    // Returns an entry even on failure, so callers must test ok. The reference stays valid, as
    // entries are held by pointer and not removed.
    LoadedSound& load(const std::string& asset) {
        if (auto found = sounds.find(asset); found != sounds.end()) {
            if (!found->second->ok)
                last_error = found->second->error;
            return *found->second;
        }
        auto sound = std::make_unique<LoadedSound>();
        if (absent) {
            sound->error = "no audio: sound \"" + asset + "\" is not played";
        } else if (!is_plain_name(asset)) {
            sound->error = "sound name \"" + asset + "\" is not a plain asset name";
        } else {
            // The sounds folder comes first, so a name found in both plays from there.
            std::string path = find_file("sounds", asset);
            if (path.empty())
                path = find_file("music", asset);
            DecodedSound decoded;
            std::string error;
            bool decoded_ok = false;
            if (auto prepared = preparing.find(asset); prepared != preparing.end()) {
                // get waits when the worker has not finished, so asking early costs time but gives
                // the same result.
                Prepared done = prepared->second.get();
                preparing.erase(prepared);
                decoded_ok = done.ok, decoded = std::move(done.decoded), error = std::move(done.error);
            } else if (!path.empty()) {
                decoded_ok = sound_decode_file(path, format, decoded, error);
            }
            if (path.empty()) {
                sound->error =
                    "sound \"" + asset + "\" not found in " + options.data_dir + "/sounds or /music";
            } else if (!decoded_ok) {
                sound->error = "sound \"" + asset + "\": " + error;
            } else if (decoded.samples.empty()) {
                sound->error = "sound \"" + asset + "\" (" + path + ") holds no samples";
            } else {
                sound->ok = true;
                sound->seconds = decoded.seconds();
                // Without a device only the length is needed, and the samples are dropped with
                // `decoded`.
                if (device) {
                    sound->samples = std::move(decoded.samples);
                    // Built on the entry's own vector, after the move, because the chunk relies on
                    // those samples for as long as it lives.
                    sound->chunk = device->make_chunk(sound->samples);
                }
            }
        }
        // Logged once: content that asks every frame for a missing sound must not flood the log.
        if (!sound->ok)
            fail(sound->error, !absent);
        return *sounds.emplace(asset, std::move(sound)).first->second;
    }

    // The pointer holds only until a voice is added or erased. An id that has ended or was refused
    // gives nullptr.
    Voice* find(SoundId id) {
        for (Voice& voice : voices)
            if (voice.id == id)
                return &voice;
        return nullptr;
    }
    const Voice* find(SoundId id) const { return const_cast<State*>(this)->find(id); }

    // Voices after `index` move down by one, so a loop that calls this must allow for it.
    void end(std::size_t index) {
        if (device)
            device->halt(voices[index].channel);
        voices.erase(voices.begin() + std::ptrdiff_t(index));
    }

    // The channel for a new voice of `priority`, freeing one when all are taken; -1 when refused.
    int take_channel(int priority) {
        for (int channel = 0; channel < options.channels; ++channel)
            if (std::none_of(voices.begin(), voices.end(),
                             [&](const Voice& v) { return v.channel == channel; }))
                return channel;
        // Voices are kept in start order, so the first of the lowest priority is the oldest.
        auto lowest = std::min_element(voices.begin(), voices.end(), [](const Voice& a, const Voice& b) {
            return a.priority < b.priority;
        });
        // An equal priority is enough to take over: with all channels busy and 5 the lowest, a new
        // 5 replaces the oldest 5, while a new 4 is refused.
        if (lowest == voices.end() || lowest->priority > priority)
            return -1;
        int channel = lowest->channel;
        end(std::size_t(lowest - voices.begin()));
        return channel;
    }

    // What is heard is the voice's own gain times the master: 0.8 under a master of 0.5 gives 0.4.
    void apply_gain(Voice& voice) {
        double gain = voice.gain.value() * master;
        if (device && gain != voice.applied_gain)
            device->volume(voice.channel, gain);
        voice.applied_gain = gain;
    }

    void apply_music_gain() {
        double gain = music_gain.value() * master;
        if (device && music && gain != music_applied_gain)
            device->music_volume(gain);
        music_applied_gain = gain;
    }

    void update_voices(double seconds) {
        // The index does not move after end, because the next voice has slid into slot i.
        for (std::size_t i = 0; i < voices.size();) {
            Voice& voice = voices[i];
            voice.position += seconds;
            voice.gain.advance(seconds);
            // Summed frame times carry rounding errors, so the end is accepted a hair early. Here
            // a looping voice ends only through a fading stop.
            bool over = !voice.loop && voice.position >= voice.length - 1e-9;
            if (over || (voice.stop_when_faded && voice.gain.done())) {
                end(i);
                continue;
            }
            apply_gain(voice);
            ++i;
        }
    }

    void update_music(double seconds) {
        music_gain.advance(seconds);
        if (!music)
            return;
        music->position += seconds;
        if (!music->loop && music->position >= music->length - 1e-9) {
            if (device)
                device->music_halt();
            music.reset();
            return;
        }
        apply_music_gain();
    }
};

Audio::Audio(AudioOptions options) : current_(this), state_(std::make_unique<State>()) {
    State& s = *state_;
    s.options = std::move(options);
    if (s.options.data_dir.empty())
        s.options.data_dir = files_data_dir().string();
    s.options.channels = std::max(1, s.options.channels);
    // A mixer that does not open is no error to the caller: the game runs on without a device, and
    // is_silent tells.
    if (!s.options.silent) {
        std::string error;
        s.device = MixerDevice::open(s.options.channels, error);
        if (!s.device)
            std::fprintf(stderr, "audio: %s; playing silent\n", error.c_str());
    }
    if (s.device)
        s.format = s.device->format();
}

Audio::Audio(Absent) : current_(nullptr), state_(std::make_unique<State>()) {
    state_->options.silent = true;
    state_->absent = true;
}

Audio::~Audio() {
    // The hooks capture this, so they must be off the runtime before the object goes.
    detach();
}

Audio& Audio::current() {
    if (Audio* audio = Current<Audio>::find())
        return *audio;
    static Audio absent{Absent{}};
    return absent;
}

bool Audio::is_silent() const {
    return !state_->device;
}
const std::string& Audio::data_dir() const {
    return state_->options.data_dir;
}
const std::string& Audio::last_error() const {
    return state_->last_error;
}

void Audio::update(double seconds) {
    seconds = std::max(0.0, seconds);
    state_->update_voices(seconds);
    state_->update_music(seconds);
}

// The runtime is kept by pointer and must outlive the attachment, since detach calls it.
void Audio::attach(Runtime& runtime) {
    // Attaching again first removes the old hooks; otherwise one frame would advance the voices
    // twice.
    detach();
    state_->runtime = &runtime;
    state_->last_frame_time = clock_monotonic_seconds();
    state_->hook = runtime.add_hook(FrameStage::frame_end, [this] {
        // Under a fixed clock a frame is exactly 1 / frames_per_second long. Otherwise it is the
        // time since the last frame: 0.016 s counts whole, a 3 s stall as 0.25 s.
        double now = clock_monotonic_seconds();
        // A long stall (a debugger, a suspended laptop) must not skip whole sounds in one frame.
        double elapsed =
            clock_is_fixed() ? 1.0 / frames_per_second : std::min(0.25, now - state_->last_frame_time);
        state_->last_frame_time = now;
        update(elapsed);
    });
    // A minimised game is silent; the frame clock of the voices stands still with its frames.
    state_->suspend_hook = runtime.add_hook(FrameStage::on_suspend, [this] { set_paused(true); });
    state_->resume_hook = runtime.add_hook(FrameStage::on_resume, [this] { set_paused(false); });
}

void Audio::set_paused(bool paused) {
    State& s = *state_;
    if (paused == s.paused)
        return;
    s.paused = paused;
    if (s.device)
        s.device->pause_all(paused);
    // Time spent paused must not count as played, so the frame clock starts afresh.
    if (!paused)
        s.last_frame_time = clock_monotonic_seconds();
}

bool Audio::is_paused() const {
    return state_->paused;
}

void Audio::detach() {
    if (state_->runtime) {
        state_->runtime->remove_hook(state_->hook);
        state_->runtime->remove_hook(state_->suspend_hook);
        state_->runtime->remove_hook(state_->resume_hook);
    }
    state_->runtime = nullptr;
}

// Starts decoding ahead, so that the first play has less to wait for. The result is used once:
// load takes it out of `preparing` and caches the sound.
void Audio::sound_prepare(const std::string& asset) {
    State& s = *state_;
    if (s.absent || !is_plain_name(asset) || s.sounds.count(asset) != 0 || s.preparing.count(asset) != 0)
        return;
    std::string path = s.find_file("sounds", asset);
    if (path.empty())
        path = s.find_file("music", asset);
    if (path.empty())
        return;  // load() says so when the sound is asked for
    // std::launch::async forces a thread, as a deferred task would only run at get. The worker has
    // its own copies of the path and format and touches no State.
    s.preparing.emplace(asset, std::async(std::launch::async, [path, format = s.format] {
                            State::Prepared done;
                            done.ok = sound_decode_file(path, format, done.decoded, done.error);
                            return done;
                        }));
}

// The first question for a name decodes the whole file unless it was prepared, and a missing one
// is logged.
bool Audio::sound_exists(const std::string& asset) {
    return state_->load(asset).ok;
}

double Audio::sound_length(const std::string& asset) {
    LoadedSound& sound = state_->load(asset);
    return sound.ok ? sound.seconds : 0;
}

// An id comes back even when the sound is missing or refused; it belongs to no voice, so stopping
// it or setting its gain does nothing.
SoundId Audio::sound_play(const std::string& asset, int priority, bool loop) {
    State& s = *state_;
    SoundId id = s.next_id++;
    LoadedSound& sound = s.load(asset);
    if (!sound.ok)
        return id;
    // Asked only once the sound has loaded, so a missing file never pushes out a playing voice.
    int channel = s.take_channel(priority);
    if (channel < 0)
        return id;
    Voice voice{id, asset, priority, loop, channel};
    voice.length = sound.seconds;
    // A new voice has gain 1, so the master is its whole gain and the value passed to play.
    voice.applied_gain = s.master;
    if (s.device)
        s.device->play(channel, sound.chunk.get(), loop, s.master);
    s.voices.push_back(std::move(voice));
    return id;
}

bool Audio::sound_is_playing(SoundId sound) const {
    return state_->find(sound) != nullptr;
}

bool Audio::sound_is_playing(const std::string& asset) const {
    const auto& voices = state_->voices;
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.asset == asset; });
}

int Audio::sound_voices_playing(const std::string& asset) const {
    const auto& voices = state_->voices;
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.asset == asset; }));
}

// With a fade the voice still counts as playing and holds its channel until update has finished
// the fade; a time of zero or less stops it at once.
void Audio::sound_stop(SoundId sound, double fade_ms) {
    State& s = *state_;
    Voice* voice = s.find(sound);
    if (!voice)
        return;
    if (fade_ms > 0) {
        voice->gain.start(0, fade_ms / 1000);
        voice->stop_when_faded = true;
        return;
    }
    s.end(std::size_t(voice - s.voices.data()));
}

void Audio::sound_stop(const std::string& asset) {
    auto& voices = state_->voices;
    // Backwards, because end shifts only the voices behind i, which have already been looked at.
    for (std::size_t i = voices.size(); i-- > 0;)
        if (voices[i].asset == asset)
            state_->end(i);
}

void Audio::sound_stop_all() {
    while (!state_->voices.empty())
        state_->end(state_->voices.size() - 1);
}

void Audio::sound_gain_set(SoundId sound, double gain, double ms) {
    Voice* voice = state_->find(sound);
    if (!voice)
        return;
    voice->gain.start(std::clamp(gain, 0.0, 1.0), ms / 1000);
    // A new gain calls off a fading stop, so the sound plays on.
    voice->stop_when_faded = false;
    state_->apply_gain(*voice);
}

double Audio::sound_gain_get(SoundId sound) const {
    const Voice* voice = state_->find(sound);
    return voice ? voice->gain.value() : 0;
}

void Audio::master_gain_set(double gain) {
    State& s = *state_;
    s.master = std::clamp(gain, 0.0, 1.0);
    for (Voice& voice : s.voices)
        s.apply_gain(voice);
    s.apply_music_gain();
    if (s.device)
        s.device->stream_volume(s.master);
}

double Audio::master_gain_get() const {
    return state_->master;
}

// The new track is found, measured and opened before the old one is stopped, so a failure returns
// false and leaves the old music playing.
bool Audio::music_play(const std::string& asset, bool loop) {
    State& s = *state_;
    if (s.absent)
        return false;
    std::string path = is_plain_name(asset) ? s.find_file("music", asset) : std::string();
    if (path.empty()) {
        s.fail(is_plain_name(asset) ? "music \"" + asset + "\" not found in " + s.options.data_dir + "/music"
                                    : "music name \"" + asset + "\" is not a plain asset name");
        return false;
    }
    std::string error;
    double length = length_of_file(path, error);
    if (length <= 0) {
        s.fail("music \"" + asset + "\": " + (error.empty() ? "holds no sound" : error));
        return false;
    }
    Music music{asset, loop, 0, length, nullptr};
    if (s.device) {
        music.stream = s.device->load_music(path, error);
        if (!music.stream) {
            s.fail("music \"" + asset + "\": " + error);
            return false;
        }
    }
    music_stop();
    s.music = std::move(music);
    if (s.device)
        s.device->music_play(s.music->stream.get(), loop, s.music_gain.value() * s.master);
    s.music_applied_gain = s.music_gain.value() * s.master;
    return true;
}

void Audio::music_stop() {
    State& s = *state_;
    if (!s.music)
        return;
    // Halted first, so that the stream is not freed while the mixer plays it.
    if (s.device)
        s.device->music_halt();
    s.music.reset();
}

bool Audio::music_is_playing() const {
    return state_->music.has_value();
}

double Audio::music_position() const {
    const auto& music = state_->music;
    if (!music)
        return 0;
    // A loop's position grows without end, so it is folded back: 125 s into a 60 s track gives 5.
    // music_play refuses a length of 0, so the divisor is never zero.
    return music->loop ? std::fmod(music->position, music->length) : music->position;
}

double Audio::music_length() const {
    return state_->music ? state_->music->length : 0;
}

void Audio::music_gain_set(double gain, double ms) {
    state_->music_gain.start(std::clamp(gain, 0.0, 1.0), ms / 1000);
    state_->apply_music_gain();
}

double Audio::music_gain_get() const {
    return state_->music_gain.value();
}

SampleFormat Audio::stream_format() const {
    return state_->format;
}

// Streamed sound goes straight to the device under the master gain and makes no voice; without a
// device the three stream calls do nothing.
void Audio::stream_begin() {
    if (state_->device)
        state_->device->stream_begin(state_->master);
}

void Audio::stream_push(const std::int16_t* samples, std::size_t count) {
    if (state_->device)
        state_->device->stream_push(samples, count);
}

void Audio::stream_end() {
    if (state_->device)
        state_->device->stream_end();
}

}  // namespace tolvane::engine
