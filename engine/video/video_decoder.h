// Decoding of one video file into RGBA pictures at the video's own frame rate, and of its sound.
//
// The decoder is pulled, not pushed: the player asks for the picture that is due at a play time and
// the decoder reads only as far as it must (plus a little sound ahead, so that the mixer never runs
// dry). Pictures go to a FrameSink, so decoding is testable without any drawing. It never blocks and
// has no thread of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_decoder.h"

namespace tolvane::engine {

// One decoded picture: rows of width × 4 bytes (red, green, blue, alpha), `stride` bytes apart.
struct VideoFrame {
    int width = 0;
    int height = 0;
    int stride = 0;
    const std::uint8_t* rgba = nullptr;
    double time = 0;  // seconds from the start of the video
};

// Where decoded pictures go: the drawing layer's texture, or a buffer in tests.
class FrameSink {
  public:
    virtual ~FrameSink() = default;
    // Called with each picture that becomes due; the pixels are valid only during the call.
    virtual void video_frame(const VideoFrame& frame) = 0;
};

// A sink that keeps a copy of the last picture.
class RgbaFrameBuffer : public FrameSink {
  public:
    void video_frame(const VideoFrame& frame) override;
    int width = 0;
    int height = 0;
    double time = 0;
    int frames_received = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4, rows without padding
};

// Receives the video's sound, interleaved signed 16-bit samples in the format given to open().
using SoundOutput = std::function<void(const std::int16_t* samples, std::size_t count)>;

class VideoDecoder {
  public:
    enum class Status { playing, finished, failed };

    // Opens a file and its first video stream. With `sound_format` set and a sound output, the first
    // audio stream is decoded too. Returns null and sets `error` when the file cannot be opened, has no
    // picture or no decoder for it.
    static std::unique_ptr<VideoDecoder> open(const std::string& path, const SampleFormat* sound_format,
                                              SoundOutput sound, std::string& error);
    // Reads only the file's header, as open() begins: whether the file opens at all, and the length
    // open() will give (0 when the file does not say). Much cheaper than open(), which also finds and
    // opens the decoders and reads the first packets to learn the streams' formats.
    static bool probe(const std::string& path, double& length, std::string& error);
    // Sends the sound from here on to `sound` (a video opened with sound only).
    void set_sound_output(SoundOutput sound);
    ~VideoDecoder();

    int width() const;
    int height() const;
    double frame_rate() const;
    // The video's length in seconds as its file states it (0 when the file does not say).
    double length() const;
    const std::string& error() const { return error_; }

    // Decodes up to play time `seconds` and hands the newest due picture to `sink` (none when the
    // due picture was handed over already). Returns finished once the last picture has been shown for
    // its time and the file's length has passed; failed, with error(), when the data does not decode.
    Status advance_to(double seconds, FrameSink& sink);

  private:
    struct Picture {
        double time;
        ffmpeg::Frame frame;
    };

    VideoDecoder();
    bool read_packet();
    bool receive_pictures();
    void deliver(const Picture& picture, FrameSink& sink);
    bool fail(const std::string& message);

    struct Streams;
    std::unique_ptr<Streams> streams_;
    std::deque<Picture> pending_;  // decoded pictures not yet due, in time order
    std::vector<std::uint8_t> rgba_;
    std::vector<std::int16_t> sound_buffer_;
    std::string error_;
    bool demux_ended_ = false;
    bool pictures_ended_ = false;
    bool failed_ = false;
    int pictures_decoded_ = 0;
    int bad_packets_ = 0;
    double sound_decoded_ = 0;  // seconds of sound handed to the output
    double last_picture_end_ = 0;
};

}  // namespace tolvane::engine
