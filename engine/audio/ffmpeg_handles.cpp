/*
 * Opens media files, decoders and resamplers through FFmpeg and returns each as an owning handle.
 * A caller goes from open_input to open_decoder on one of its streams, then to open_resampler on
 * that decoder. A step that fails returns null with `error` filled, and its handles free what it
 * had built by then.
 */
#include "engine/audio/ffmpeg_handles.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace tolvane::engine::ffmpeg {

Format open_input(const std::string& path, std::string& error) {
    AVFormatContext* raw = nullptr;
    // FFmpeg frees the context itself when this call fails, so the handle takes ownership only
    // after it succeeds.
    if (int code = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); code < 0) {
        error = "cannot open \"" + path + "\": " + error_text(code);
        return nullptr;
    }
    Format format(raw);
    if (int code = avformat_find_stream_info(format.get(), nullptr); code < 0) {
        error = "cannot read streams of \"" + path + "\": " + error_text(code);
        return nullptr;
    }
    return format;
}

// The caller must pass an `index` that `format` has, since it goes straight into the stream array.
Codec open_decoder(AVFormatContext& format, int index, std::string& error) {
    const AVCodecParameters* parameters = format.streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) {
        error = std::string("no decoder for ") + avcodec_get_name(parameters->codec_id);
        return nullptr;
    }
    Codec context(avcodec_alloc_context3(codec));
    if (!context) {
        error = "out of memory";
        return nullptr;
    }
    if (int code = avcodec_parameters_to_context(context.get(), parameters); code < 0) {
        error = "bad codec parameters: " + error_text(code);
        return nullptr;
    }
    context->pkt_timebase = format.streams[index]->time_base;
    if (int code = avcodec_open2(context.get(), codec, nullptr); code < 0) {
        error = std::string("cannot open decoder ") + codec->name + ": " + error_text(code);
        return nullptr;
    }
    return context;
}

Resampler open_resampler(const AVCodecContext& decoder, int rate, int channels, std::string& error) {
    // Zeroed: av_channel_layout_copy frees what the target holds first.
    AVChannelLayout out_layout{};
    av_channel_layout_default(&out_layout, channels);
    AVChannelLayout in_layout{};
    // Some sources give a channel count without saying which speakers the channels are. The
    // default layout for that count stands in: 2 becomes stereo, and 0 becomes mono through the
    // fallback to 1.
    if (decoder.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || decoder.ch_layout.nb_channels <= 0)
        av_channel_layout_default(&in_layout,
                                  decoder.ch_layout.nb_channels > 0 ? decoder.ch_layout.nb_channels : 1);
    else
        av_channel_layout_copy(&in_layout, &decoder.ch_layout);
    SwrContext* raw = nullptr;
    int code = swr_alloc_set_opts2(&raw, &out_layout, AV_SAMPLE_FMT_S16, rate, &in_layout, decoder.sample_fmt,
                                   decoder.sample_rate, 0, nullptr);
    // The resampler keeps its own copies of both layouts, so these can go whether or not the call
    // succeeded.
    av_channel_layout_uninit(&in_layout);
    av_channel_layout_uninit(&out_layout);
    Resampler resampler(raw);
    if (code < 0 || (code = swr_init(resampler.get())) < 0) {
        error = "cannot convert the sound: " + error_text(code);
        return nullptr;
    }
    return resampler;
}

}  // namespace tolvane::engine::ffmpeg
