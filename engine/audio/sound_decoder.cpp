/*
 * Turns compressed sound into interleaved 16-bit samples in the format the caller asks for.
 * SoundConverter pairs a decoder with a resampler: convert() sends in one packet, then
 * drain_frames() takes out the frames that are ready, resamples them and appends them to the
 * caller's vector. Packets must come in stream order, followed by a null packet that lets out what
 * both stages still hold. sound_decode_file() runs this sequence over a whole file.
 */
#include "engine/audio/sound_decoder.h"

namespace tolvane::engine {

std::unique_ptr<SoundConverter> SoundConverter::open(AVFormatContext& format, int stream, SampleFormat out,
                                                     std::string& error) {
    auto converter = std::unique_ptr<SoundConverter>(new SoundConverter());
    converter->out_ = out;
    converter->decoder_ = ffmpeg::open_decoder(format, stream, error);
    if (!converter->decoder_)
        return nullptr;
    converter->resampler_ = ffmpeg::open_resampler(*converter->decoder_, out.rate, out.channels, error);
    if (!converter->resampler_)
        return nullptr;
    converter->frame_.reset(av_frame_alloc());
    // Notes what the resampler was built for, so that drain_frames() can see a change. If the
    // decoder reports 0 channels at first, the resampler is made for mono while 0 is noted here,
    // so a first stereo frame already counts as a change.
    converter->in_format_ = converter->decoder_->sample_fmt;
    converter->in_rate_ = converter->decoder_->sample_rate;
    converter->in_channels_ = converter->decoder_->ch_layout.nb_channels;
    return converter;
}

bool SoundConverter::convert(const AVPacket* packet, std::vector<std::int16_t>& out, std::string& error) {
    // drain_frames() empties the decoder after each packet, so it has room for the next one here.
    int code = avcodec_send_packet(decoder_.get(), packet);
    // A drained decoder answers EOF to a second drain; that is not a fault.
    if (code < 0 && code != AVERROR_EOF) {
        error = "sound does not decode: " + ffmpeg::error_text(code);
        return false;
    }
    if (!drain_frames(out, error))
        return false;
    if (!packet) {
        // The resampler keeps a few samples back for its filter; let them out at the end.
        int room = swr_get_out_samples(resampler_.get(), 0);
        if (room > 0) {
            std::size_t start = out.size();
            out.resize(start + std::size_t(room) * out_.channels);
            auto* target = reinterpret_cast<std::uint8_t*>(out.data() + start);
            int made = swr_convert(resampler_.get(), &target, room, nullptr, 0);
            // `room` is an upper bound. In stereo, a room of 40 grows the vector by 80 samples; if
            // 32 frames come out, 64 of those are kept, and a failed call keeps none.
            out.resize(start + std::size_t(made > 0 ? made : 0) * out_.channels);
        }
    }
    return true;
}

bool SoundConverter::drain_frames(std::vector<std::int16_t>& out, std::string& error) {
    for (;;) {
        int code = avcodec_receive_frame(decoder_.get(), frame_.get());
        // EAGAIN means the decoder wants another packet, EOF that it is drained; both end this
        // round normally.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0) {
            error = "sound does not decode: " + ffmpeg::error_text(code);
            return false;
        }
        if (frame_->format != in_format_ || frame_->sample_rate != in_rate_ ||
            frame_->ch_layout.nb_channels != in_channels_) {
            // The stream changed shape (files joined end to end): the old resampler would read planes the
            // frame does not have. Convert what follows with one made for it, or drop a frame it cannot take.
            const bool context_follows = decoder_->sample_fmt == frame_->format &&
                                         decoder_->sample_rate == frame_->sample_rate &&
                                         decoder_->ch_layout.nb_channels == frame_->ch_layout.nb_channels;
            std::string reason;
            ffmpeg::Resampler fresh =
                context_follows ? ffmpeg::open_resampler(*decoder_, out_.rate, out_.channels, reason)
                                : nullptr;
            if (!fresh) {
                // The noted input format stays as it was, so the next frame is compared and tried
                // afresh.
                av_frame_unref(frame_.get());
                continue;
            }
            resampler_ = std::move(fresh);
            in_format_ = frame_->format;
            in_rate_ = frame_->sample_rate;
            in_channels_ = frame_->ch_layout.nb_channels;
        }
        // Allows for samples the resampler still holds from earlier frames as well as this
        // frame's.
        int room = swr_get_out_samples(resampler_.get(), frame_->nb_samples);
        if (room < 0) {
            av_frame_unref(frame_.get());
            error = "sound does not convert: " + ffmpeg::error_text(room);
            return false;
        }
        std::size_t start = out.size();
        out.resize(start + std::size_t(room) * out_.channels);
        // Taken after the resize, which may move the vector's storage.
        auto* target = reinterpret_cast<std::uint8_t*>(out.data() + start);
        int made = swr_convert(resampler_.get(), &target, room,
                               const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples);
        av_frame_unref(frame_.get());
        if (made < 0) {
            out.resize(start);
            error = "sound does not convert: " + ffmpeg::error_text(made);
            return false;
        }
        out.resize(start + std::size_t(made) * out_.channels);
    }
}

bool sound_decode_file(const std::string& path, SampleFormat format, DecodedSound& out, std::string& error) {
    // Cleared first, so nothing from an earlier decode remains; after a failure it may hold the
    // samples decoded up to then.
    out = DecodedSound{};
    out.format = format;
    ffmpeg::Format input = ffmpeg::open_input(path, error);
    if (!input)
        return false;
    int stream = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0) {
        error = "\"" + path + "\" holds no sound";
        return false;
    }
    auto converter = SoundConverter::open(*input, stream, format, error);
    if (!converter) {
        error = "\"" + path + "\": " + error;
        return false;
    }
    ffmpeg::Packet packet(av_packet_alloc());
    for (;;) {
        int code = av_read_frame(input.get(), packet.get());
        if (code == AVERROR_EOF)
            break;
        if (code < 0) {
            error = "\"" + path + "\" does not read: " + ffmpeg::error_text(code);
            return false;
        }
        // Packets of other streams, such as cover art, count as fine and never reach the
        // converter.
        bool ok = packet->stream_index != stream || converter->convert(packet.get(), out.samples, error);
        av_packet_unref(packet.get());
        if (!ok) {
            error = "\"" + path + "\": " + error;
            return false;
        }
    }
    // Without this null packet, the last samples held in the decoder and resampler would be
    // missing from the end.
    if (!converter->convert(nullptr, out.samples, error)) {
        error = "\"" + path + "\": " + error;
        return false;
    }
    return true;
}

}  // namespace tolvane::engine
