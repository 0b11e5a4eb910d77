// The full-screen video player: plays one video from data/video at a time over the game and tells
// the instance that asked for it when the video has finished or failed.
//
// A video is named like any asset, without folder or extension: "video_intro" is
// data/video/video_intro.mp4 (or .webm, .mkv, .mov, .ogv). Its pictures advance with the frame loop
// at the video's own frame rate (a frame_begin hook: 1/60 s a frame under a fixed clock, else wall
// time) and go to the frame sink; its sound plays through the Audio's stream, when there is one.
//
// Answers are AsyncEvents of kind "video" posted to the asker:
//   {"type": "sp_video_extension", "data": "finish"}                       the video has played out;
//   {"type": "sp_video_extension", "data": "error", "message": "..."}      it cannot be played.
// A video that cannot be found, opened or decoded answers with its error in the next frame, so a
// caller never waits for ever; length() gives the video's own length for a caller that wants a time
// limit as well. A stopped video (or one replaced by another play) sends nothing.
//
// play() reads only the file's header on the caller's thread; the decoders are opened and the first
// picture decoded on a worker thread, which takes a few tens of milliseconds. With the system clock
// the video starts (its first picture shown, its play time running) at the first frame after that
// work is done, and no frame waits for it. Under a fixed clock (tests, headless runs) every run must
// show the same pictures at the same frames, so the video keeps today's timeline: its play time runs
// from play(), the screen waits for the first picture where it draws that frame (show_first_picture),
// and the first frame's update waits for it otherwise.
//
// Without any VideoPlayer, current() answers through a stand-in that has no videos: play() refuses
// with the same error answer, so a caller goes on as after a video that cannot be played.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/runtime/current.h"
#include "engine/runtime/instance.h"
#include "engine/runtime/runtime.h"
#include "engine/video/video_decoder.h"

namespace tolvane::engine {

class Audio;

struct VideoOptions {
    std::string data_dir;  // "" means $TOLVANE_DATA_DIR, else the source tree's data folder
};

class VideoPlayer {
  public:
    explicit VideoPlayer(VideoOptions options = {});
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // The VideoPlayer made last of those still alive; with none, the stand-in that has no videos.
    static VideoPlayer& current();

    // Advances the video from the runtime's frame_begin hook, and posts the answers through it.
    // The player must be destroyed, or detached, before the runtime.
    void attach(Runtime& runtime);
    void detach();
    // Where pictures go (the drawing layer's texture); null drops them. Not owned.
    void set_frame_sink(FrameSink* sink) { sink_ = sink; }
    // Plays the video's sound through `audio` (not owned); null plays it silent.
    void set_audio(Audio* audio) { audio_ = audio; }

    // Starts a video for `asker`, stopping the one that plays; its decoders open on a worker thread.
    // Returns false when it cannot be played (no such file, or one that does not open), and the error
    // answer is posted all the same; a file that opens but does not decode answers its error once
    // the worker has found that out.
    bool play(const std::string& name, InstanceId asker);
    // Hands the first picture of a video still opening to the frame sink: at once when the worker is
    // done, and under a fixed clock after waiting for it (see above). The screen calls it before
    // drawing the video; update() calls it too.
    void show_first_picture();
    void stop();
    bool is_playing() const;
    // The playing (or opening) video's name, its own length in seconds (0 when its file does not say)
    // and the time played so far; "" and 0 when none plays.
    const std::string& name() const;
    double length() const;
    double position() const;
    // The last error message, for logs and tests.
    const std::string& last_error() const { return last_error_; }

    // Moves the playing video on by `seconds` of play time.
    void update(double seconds);

  private:
    struct Absent {};
    struct Opening;
    explicit VideoPlayer(Absent);
    // Takes the worker's decoder and first picture; false when the video failed (answered, stopped).
    bool take_opened();
    void fail(std::string error);
    void answer(InstanceId asker, nlohmann::json data);
    void end_sound();

    Current<VideoPlayer> current_;
    VideoOptions options_;
    bool absent_ = false;
    std::unique_ptr<VideoDecoder> decoder_;
    std::unique_ptr<Opening> opening_;  // the worker opening the video, until its result is taken
    std::string name_;
    std::string last_error_;
    InstanceId asker_ = noone;
    double position_ = 0;
    double length_ = 0;
    FrameSink* sink_ = nullptr;
    Audio* audio_ = nullptr;
    bool sound_open_ = false;
    Runtime* runtime_ = nullptr;
    Runtime::HookId hook_ = 0;
    double last_frame_time_ = 0;
};

}  // namespace tolvane::engine
