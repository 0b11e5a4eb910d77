// Owning wrappers for the FFmpeg objects that the audio and video decoders use.
//
// Each handle frees its object with the function FFmpeg asks for, so a decoder that bails out half-way
// through opening a file leaks nothing. Internal to engine/audio and engine/video.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>

namespace tolvane::engine::ffmpeg {

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Scaler = std::unique_ptr<SwsContext, ScalerFreer>;
using Resampler = std::unique_ptr<SwrContext, ResamplerFreer>;

inline std::string error_text(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Opens `path` and reads its stream information. Returns null and sets `error` on failure.
Format open_input(const std::string& path, std::string& error);

// Opens a decoder for stream `index` of `format`. Returns null and sets `error` on failure.
Codec open_decoder(AVFormatContext& format, int index, std::string& error);

// A resampler from the decoder's output to interleaved signed 16-bit samples at `rate` with `channels`.
Resampler open_resampler(const AVCodecContext& decoder, int rate, int channels, std::string& error);

}  // namespace tolvane::engine::ffmpeg
