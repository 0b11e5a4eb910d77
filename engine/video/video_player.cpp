/*
 * Plays one named video at a time, keeping the slow opening off the frame thread. play() checks
 * the file and starts a worker that opens the decoder and decodes the first picture; the
 * frame_begin hook runs update(), which takes over the worker's result and then moves the decoder
 * on by the elapsed time. The worker's data is read only after its `done` flag is seen or its
 * thread joined. The end of a video and any failure reach the asking instance as an async "video"
 * event, while stop() ends playback without one.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/data/files.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/clock.h"

namespace tolvane::engine {
namespace {

// Tried in this order, so a name present as both .mp4 and .webm plays the .mp4.
constexpr const char* video_extensions[] = {".mp4", ".webm", ".mkv", ".mov", ".ogv"};

std::string find_video(const std::string& data_dir, const std::string& name, std::string& error) {
    // Separators and ".." are refused so that a name cannot lead out of the video directory; even
    // "a..b" is turned down.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name.find("..") != std::string::npos) {
        error = "video name \"" + name + "\" is not a plain asset name";
        return {};
    }
    for (const char* extension : video_extensions) {
        auto path = std::filesystem::path(data_dir) / "video" / (name + extension);
        // With an error code the check reports failure as "not a file" instead of throwing, and
        // the search goes on.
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

// The worker's part of play(): the decoders opened and the first picture decoded, with the sound
// decoded meanwhile kept for the frame thread to hand on.
struct VideoPlayer::Opening {
    std::thread worker;
    // Stored with release as the worker's last act and loaded with acquire, so a thread that reads
    // true also sees the decoder, error, picture and sound written before it.
    std::atomic<bool> done{false};
    std::unique_ptr<VideoDecoder> decoder;
    std::string error;
    RgbaFrameBuffer first;
    std::vector<std::int16_t> sound;

    // Destroying a joinable std::thread ends the program, and the worker writes to the members
    // below, so it must finish before they go.
    ~Opening() {
        if (worker.joinable())
            worker.join();
    }
    void run(std::string path, std::optional<SampleFormat> format) {
        SoundOutput keep;
        if (format)
            keep = [this](const std::int16_t* samples, std::size_t count) {
                sound.insert(sound.end(), samples, samples + count);
            };
        decoder = VideoDecoder::open(path, format ? &*format : nullptr, std::move(keep), error);
        // Time 0 brings the first picture and about 0.3 s of sound, which `keep` collects. The
        // error is copied before the decoder holding it is destroyed.
        if (decoder && decoder->advance_to(0, first) == VideoDecoder::Status::failed) {
            error = decoder->error();
            decoder.reset();
        }
        done.store(true, std::memory_order_release);
    }
};

VideoPlayer::VideoPlayer(VideoOptions options) : current_(this), options_(std::move(options)) {
    if (options_.data_dir.empty())
        options_.data_dir = files_data_dir().string();
}

VideoPlayer::VideoPlayer(Absent) : current_(nullptr), absent_(true) {}

// The hook captures `this`, so it must be removed before the player goes.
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
    // Attaching again must not leave the earlier hook running, or time would advance twice a
    // frame.
    detach();
    runtime_ = &runtime;
    last_frame_time_ = clock_monotonic_seconds();
    // Under the system clock a stall of 2 s moves the video on by only 0.25 s; under a fixed clock
    // each call adds exactly one frame.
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

// True means only that the file was found and its header read; decoding failures come later as an
// event. A video already playing is stopped first, and its asker hears nothing.
bool VideoPlayer::play(const std::string& name, InstanceId asker) {
    stop();
    if (absent_) {
        last_error_ = "no video player: video \"" + name + "\" is not played";
        answer(asker, {{"type", "sp_video_extension"}, {"data", "error"}, {"message", last_error_}});
        return false;
    }
    std::string error;
    std::string path = find_video(options_.data_dir, name, error);
    double length = 0;
    // An empty path skips both branches and carries find_video()'s message to the shared error
    // exit below.
    if (!path.empty() && !VideoDecoder::probe(path, length, error))
        error = "video \"" + name + "\": " + error;
    else if (!path.empty()) {
        name_ = name;
        asker_ = asker;
        position_ = 0;
        length_ = length;
        std::optional<SampleFormat> format;
        if (audio_ && !audio_->is_silent())
            format = audio_->stream_format();
        opening_ = std::make_unique<Opening>();
        // The worker keeps a plain pointer to the Opening, which stays valid when take_opened()
        // moves the unique_ptr because the object itself does not move.
        opening_->worker = std::thread(&Opening::run, opening_.get(), std::move(path), format);
        return true;
    }
    last_error_ = error;
    std::fprintf(stderr, "video: %s\n", error.c_str());
    answer(asker, {{"type", "sp_video_extension"}, {"data", "error"}, {"message", error}});
    return false;
}

// Under the system clock this does nothing until the worker is done; under a fixed clock it waits
// for it.
void VideoPlayer::show_first_picture() {
    if (!opening_ || (!clock_is_fixed() && !opening_->done.load(std::memory_order_acquire)))
        return;
    take_opened();
}

bool VideoPlayer::take_opened() {
    // Taken out of the member first, so is_playing() depends on decoder_ alone from here and the
    // stop() inside fail() finds no opening left.
    std::unique_ptr<Opening> opened = std::move(opening_);
    opened->worker.join();
    if (!opened->decoder) {
        fail("video \"" + name_ + "\": " + opened->error);
        return false;
    }
    decoder_ = std::move(opened->decoder);
    if (audio_ && !audio_->is_silent()) {
        audio_->stream_begin();
        sound_open_ = true;
        // The worker's sound goes in before the output is switched, which keeps the samples in
        // order.
        if (!opened->sound.empty())
            audio_->stream_push(opened->sound.data(), opened->sound.size());
        decoder_->set_sound_output([audio = audio_](const std::int16_t* samples, std::size_t count) {
            audio->stream_push(samples, count);
        });
    }
    const RgbaFrameBuffer& first = opened->first;
    if (first.frames_received > 0) {
        FrameSink& sink = sink_ ? *sink_ : g_dropping_sink;
        sink.video_frame(
            VideoFrame{first.width, first.height, first.width * 4, first.pixels.data(), first.time});
    }
    return true;
}

void VideoPlayer::fail(std::string error) {
    // stop() resets asker_, so it is saved first; last_error_ survives stop() and can still be
    // sent afterwards.
    const InstanceId asker = asker_;
    last_error_ = std::move(error);
    std::fprintf(stderr, "video: %s\n", last_error_.c_str());
    stop();
    answer(asker, {{"type", "sp_video_extension"}, {"data", "error"}, {"message", last_error_}});
}

void VideoPlayer::stop() {
    end_sound();
    opening_.reset();  // waits for its worker
    decoder_.reset();
    name_.clear();
    asker_ = noone;
    position_ = 0;
    length_ = 0;
}

bool VideoPlayer::is_playing() const {
    return decoder_ != nullptr || opening_ != nullptr;
}
const std::string& VideoPlayer::name() const {
    return name_;
}
double VideoPlayer::length() const {
    // Until the decoder is taken over, the length read by probe() stands in.
    return decoder_ ? decoder_->length() : length_;
}
double VideoPlayer::position() const {
    return position_;
}

void VideoPlayer::update(double seconds) {
    if (opening_) {
        // Under the system clock the video starts when its first picture is there; under a fixed one
        // its play time has run from play().
        const bool fixed = clock_is_fixed();
        if (!fixed && !opening_->done.load(std::memory_order_acquire))
            return;
        // Under a fixed clock this joins the worker however long it takes, so the video's timing
        // does not depend on decoding speed, and this frame's time is counted below. Under the
        // system clock the first picture is shown at position 0 and time starts with the next
        // frame.
        if (!take_opened())
            return;
        if (!fixed)
            return;
    }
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
    fail("video \"" + name_ + "\": " + decoder_->error());
}

void VideoPlayer::answer(InstanceId asker, nlohmann::json data) {
    // Falls back to the current runtime when none is attached; with neither, the answer is
    // dropped.
    Runtime* runtime = runtime_ ? runtime_ : Current<Runtime>::find();
    if (runtime)
        runtime->post_async(asker, AsyncEvent{"video", std::move(data)});
}

void VideoPlayer::end_sound() {
    // Ends only a stream that take_opened() began; clearing the flag makes repeated stops
    // harmless.
    if (sound_open_ && audio_)
        audio_->stream_end();
    sound_open_ = false;
}

}  // namespace tolvane::engine
