// Decoding of sound files and of a video's sound track into the mixer's sample format.
//
// Everything is converted to interleaved signed 16-bit samples at the rate and channel count the
// mixer was opened with, so a decoded sound can be handed to the mixer as it is and its length is
// exact. Internal to engine/audio and engine/video.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ffmpeg_handles.h"

namespace tolvane::engine {

struct SampleFormat {
    int rate = 44100;
    int channels = 2;
};

// Decodes one audio stream packet by packet and converts what comes out.
class SoundConverter {
  public:
    // Returns null and sets `error` when the stream has no usable decoder.
    static std::unique_ptr<SoundConverter> open(AVFormatContext& format, int stream, SampleFormat out,
                                                std::string& error);
    // Feeds one packet (null drains the decoder) and appends the converted samples to `out`.
    // Returns false and sets `error` when the data cannot be decoded.
    bool convert(const AVPacket* packet, std::vector<std::int16_t>& out, std::string& error);

  private:
    bool drain_frames(std::vector<std::int16_t>& out, std::string& error);

    ffmpeg::Codec decoder_;
    ffmpeg::Resampler resampler_;
    ffmpeg::Frame frame_;
    SampleFormat out_;
    // What the resampler was made for; a frame of another shape needs a new one.
    int in_format_ = -1;
    int in_rate_ = 0;
    int in_channels_ = 0;
};

struct DecodedSound {
    std::vector<std::int16_t> samples;  // interleaved
    SampleFormat format;
    double seconds() const {
        return samples.empty() ? 0.0 : double(samples.size()) / format.channels / format.rate;
    }
};

// Decodes the first audio stream of a file whole. Returns false and sets `error` (naming the file)
// when it cannot be opened, has no sound or does not decode.
bool sound_decode_file(const std::string& path, SampleFormat format, DecodedSound& out, std::string& error);

}  // namespace tolvane::engine
