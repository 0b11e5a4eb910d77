#include "engine/video/video_player.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/data/files.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/clock.h"

namespace tolvane::engine {
namespace {

constexpr const char* video_extensions[] = {".mp4", ".webm", ".mkv", ".mov", ".ogv"};

std::string find_video(const std::string& data_dir, const std::string& name, std::string& error) {
    if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name.find("..") != std::string::npos) {
        error = "video name \"" + name + "\" is not a plain asset name";
        return {};
    }
    for (const char* extension : video_extensions) {
        auto path = std::filesystem::path(data_dir) / "video" / (name + extension);
        std::error_code code;
        if (std::filesystem::is_regular_file(path, code))
            return path.string();
    }
    error = "video \"" + name + "\" not found in " + data_dir + "/video";
    return {};
}

// Stands in when no sink is set, so the decoder's work (and its failures) stay the same.
class DroppingSink : public FrameSink {
  public:
    void video_frame(const VideoFrame&) override {}
};

DroppingSink g_dropping_sink;

}  // namespace

VideoPlayer::VideoPlayer(VideoOptions options) : current_(this), options_(std::move(options)) {
    if (options_.data_dir.empty())
        options_.data_dir = files_data_dir().string();
}

VideoPlayer::VideoPlayer(Absent) : current_(nullptr), absent_(true) {}

VideoPlayer::~VideoPlayer() {
    stop();
    detach();
}

VideoPlayer& VideoPlayer::current() {
    if (VideoPlayer* player = Current<VideoPlayer>::find())
        return *player;
    static VideoPlayer absent{Absent{}};
    return absent;
}

void VideoPlayer::attach(Runtime& runtime) {
    detach();
    runtime_ = &runtime;
    last_frame_time_ = clock_monotonic_seconds();
    hook_ = runtime.add_hook(FrameStage::frame_begin, [this] {
        double now = clock_monotonic_seconds();
        // After a stall the picture jumps on rather than racing through every frame it missed.
        double elapsed = clock_is_fixed() ? 1.0 / frames_per_second : std::min(0.25, now - last_frame_time_);
        last_frame_time_ = now;
        update(elapsed);
    });
}

void VideoPlayer::detach() {
    if (runtime_)
        runtime_->remove_hook(hook_);
    runtime_ = nullptr;
}

bool VideoPlayer::play(const std::string& name, InstanceId asker) {
    stop();
    if (absent_) {
        last_error_ = "no video player: video \"" + name + "\" is not played";
        answer(asker, {{"type", "sp_video_extension"}, {"data", "error"}, {"message", last_error_}});
        return false;
    }
    std::string error;
    std::string path = find_video(options_.data_dir, name, error);
    bool with_sound = audio_ && !audio_->is_silent();
    if (!path.empty()) {
        SampleFormat format = with_sound ? audio_->stream_format() : SampleFormat{};
        SoundOutput output;
        if (with_sound)
            output = [audio = audio_](const std::int16_t* samples, std::size_t count) {
                audio->stream_push(samples, count);
            };
        decoder_ = VideoDecoder::open(path, with_sound ? &format : nullptr, std::move(output), error);
        if (!decoder_)
            error = "video \"" + name + "\": " + error;
    }
    if (decoder_) {
        name_ = name;
        asker_ = asker;
        position_ = 0;
        if (with_sound) {
            audio_->stream_begin();
            sound_open_ = true;
        }
        // The first picture now: a file that opens but does not decode answers at once.
        if (decoder_->advance_to(0, sink_ ? *sink_ : g_dropping_sink) != VideoDecoder::Status::failed)
            return true;
        error = "video \"" + name + "\": " + decoder_->error();
        stop();
    }
    last_error_ = error;
    std::fprintf(stderr, "video: %s\n", error.c_str());
    answer(asker, {{"type", "sp_video_extension"}, {"data", "error"}, {"message", error}});
    return false;
}

void VideoPlayer::stop() {
    end_sound();
    decoder_.reset();
    name_.clear();
    asker_ = noone;
    position_ = 0;
}

bool VideoPlayer::is_playing() const {
    return decoder_ != nullptr;
}
const std::string& VideoPlayer::name() const {
    return name_;
}
double VideoPlayer::length() const {
    return decoder_ ? decoder_->length() : 0;
}
double VideoPlayer::position() const {
    return position_;
}

void VideoPlayer::update(double seconds) {
    if (!decoder_)
        return;
    position_ += std::max(0.0, seconds);
    auto status = decoder_->advance_to(position_, sink_ ? *sink_ : g_dropping_sink);
    if (status == VideoDecoder::Status::playing)
        return;
    InstanceId asker = asker_;
    if (status == VideoDecoder::Status::finished) {
        stop();
        answer(asker, {{"type", "sp_video_extension"}, {"data", "finish"}});
        return;
    }
    last_error_ = "video \"" + name_ + "\": " + decoder_->error();
    std::fprintf(stderr, "video: %s\n", last_error_.c_str());
    stop();
    answer(asker, {{"type", "sp_video_extension"}, {"data", "error"}, {"message", last_error_}});
}

void VideoPlayer::answer(InstanceId asker, nlohmann::json data) {
    Runtime* runtime = runtime_ ? runtime_ : Current<Runtime>::find();
    if (runtime)
        runtime->post_async(asker, AsyncEvent{"video", std::move(data)});
}

void VideoPlayer::end_sound() {
    if (sound_open_ && audio_)
        audio_->stream_end();
    sound_open_ = false;
}

}  // namespace tolvane::engine
