/*
 * Reads one file through FFmpeg and turns it, on demand, into RGBA pictures and converted sound.
 * advance_to() is the loop that drives everything: it calls read_packet() until a picture beyond
 * the play time is waiting and enough sound has gone out, and read_packet() sends each packet to
 * the picture decoder or the sound converter. receive_pictures() stamps decoded pictures and
 * queues them in pending_ in time order, and deliver() converts only the one to be shown. At the
 * end of the file both decoders are drained before pictures_ended_ is set. An error beyond the
 * tolerated damage sets failed_, after which advance_to() reads nothing more.
 */
#include "engine/video/video_decoder.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace tolvane::engine {
namespace {

// Sound is decoded this far ahead of the picture, so the mixer has something to play between frames.
constexpr double sound_lead_seconds = 0.3;
// At most this many pictures wait decoded; a file whose sound lags far behind its pictures plays its
// sound late rather than filling memory.
constexpr std::size_t max_pending_pictures = 48;
// A few damaged packets are skipped; a file that is mostly damage fails.
constexpr int max_bad_packets = 16;

}  // namespace

void RgbaFrameBuffer::video_frame(const VideoFrame& frame) {
    width = frame.width;
    height = frame.height;
    time = frame.time;
    ++frames_received;
    std::size_t row = std::size_t(frame.width) * 4;
    pixels.resize(row * std::size_t(frame.height));
    // Rows are copied one by one because the source may pad them: a picture 100 wide has 400 bytes
    // of pixels per row, but deliver() spaces its rows 448 bytes apart. The copy is packed, so its
    // stride is width × 4.
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(pixels.data() + row * std::size_t(y),
                    frame.rgba + std::size_t(frame.stride) * std::size_t(y), row);
}

// The FFmpeg objects and stream facts of one open file. Members are destroyed in reverse order, so
// the decoders go before the format they were opened from. A null `sound` means the video plays
// without sound.
struct VideoDecoder::Streams {
    ffmpeg::Format format;
    int video = -1;
    int audio = -1;
    ffmpeg::Codec picture_decoder;
    std::unique_ptr<SoundConverter> sound;
    SampleFormat sound_format;
    SoundOutput output;
    ffmpeg::Packet packet;
    ffmpeg::Frame frame;
    ffmpeg::Scaler scaler;
    double time_base = 0;
    std::int64_t start = 0;
    double frame_rate = 0;
    double frame_duration = 0;
    double length = 0;
    // Negative until the first picture. At 25 frames a second a first picture without a stamp
    // would get -1 + 0.04 = -0.96, which receive_pictures() raises to 0.
    double last_time = -1;
};

VideoDecoder::VideoDecoder() : streams_(std::make_unique<Streams>()) {}
// Defined here because Streams is incomplete in the header and unique_ptr needs the whole type to
// delete it.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::string& path, const SampleFormat* sound_format,
                                                 SoundOutput sound, std::string& error) {
    auto decoder = std::unique_ptr<VideoDecoder>(new VideoDecoder());
    Streams& s = *decoder->streams_;
    s.format = ffmpeg::open_input(path, error);
    if (!s.format)
        return nullptr;
    s.video = av_find_best_stream(s.format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s.video < 0) {
        error = "\"" + path + "\" holds no picture";
        return nullptr;
    }
    s.picture_decoder = ffmpeg::open_decoder(*s.format, s.video, error);
    if (!s.picture_decoder) {
        error = "\"" + path + "\": " + error;
        return nullptr;
    }
    if (s.picture_decoder->width <= 0 || s.picture_decoder->height <= 0) {
        error = "\"" + path + "\" has no picture size";
        return nullptr;
    }
    AVStream* stream = s.format->streams[s.video];
    s.time_base = av_q2d(stream->time_base);
    // Subtracted from each stamp so that play time begins at 0: with a time base of 1/12800 and a
    // start of 1024, stamp 1536 becomes 512 / 12800 = 0.04 s.
    s.start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    AVRational rate = av_guess_frame_rate(s.format.get(), stream, nullptr);
    s.frame_rate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    s.frame_duration = 1.0 / s.frame_rate;
    // The container's duration counts in AV_TIME_BASE units (5000000 is 5 s), the stream's in its
    // own time base. If neither is stated the length stays 0 and the last picture decides the end.
    if (s.format->duration != AV_NOPTS_VALUE && s.format->duration > 0)
        s.length = double(s.format->duration) / AV_TIME_BASE;
    else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        s.length = double(stream->duration) * s.time_base;

    if (sound_format && sound) {
        // Naming the video stream as the related one makes FFmpeg prefer sound that belongs to the
        // same programme.
        s.audio = av_find_best_stream(s.format.get(), AVMEDIA_TYPE_AUDIO, -1, s.video, nullptr, 0);
        if (s.audio >= 0) {
            std::string sound_error;
            s.sound = SoundConverter::open(*s.format, s.audio, *sound_format, sound_error);
            // A video whose sound cannot be decoded still shows its picture.
            if (!s.sound)
                s.audio = -1;
            s.sound_format = *sound_format;
            s.output = std::move(sound);
        }
    }
    s.packet.reset(av_packet_alloc());
    s.frame.reset(av_frame_alloc());
    return decoder;
}

bool VideoDecoder::probe(const std::string& path, double& length, std::string& error) {
    length = 0;
    AVFormatContext* raw = nullptr;
    if (int code = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); code < 0) {
        error = "cannot open \"" + path + "\": " + ffmpeg::error_text(code);
        return false;
    }
    // Owns the context from here, so each later return closes it. A failed avformat_open_input()
    // leaves nothing to close.
    const ffmpeg::Format format(raw);
    const int video = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        length = double(format->duration) / AV_TIME_BASE;
    else if (video >= 0) {
        const AVStream* stream = format->streams[video];
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            length = double(stream->duration) * av_q2d(stream->time_base);
    }
    return true;
}

void VideoDecoder::set_sound_output(SoundOutput sound) {
    if (streams_->sound)
        streams_->output = std::move(sound);
}

int VideoDecoder::width() const {
    return streams_->picture_decoder->width;
}
int VideoDecoder::height() const {
    return streams_->picture_decoder->height;
}
double VideoDecoder::frame_rate() const {
    return streams_->frame_rate;
}
double VideoDecoder::length() const {
    return streams_->length;
}

// Returns false so that callers can fail and return in one statement.
bool VideoDecoder::fail(const std::string& message) {
    failed_ = true;
    error_ = message;
    return false;
}

// Shows the newest picture due and drops those it passes over. With pictures every 0.04 s and
// `seconds` at 0.1, those at 0, 0.04 and 0.08 are taken in turn, 0.08 is delivered and 0.12 stays
// in pending_.
VideoDecoder::Status VideoDecoder::advance_to(double seconds, FrameSink& sink) {
    if (failed_)
        return Status::failed;
    Streams& s = *streams_;
    std::optional<Picture> due;
    for (;;) {
        // The small tolerance absorbs rounding in a play time summed from frame lengths, which
        // could otherwise land just short of a stamp and show the picture a frame late.
        while (!pending_.empty() && pending_.front().time <= seconds + 1e-9) {
            due = std::move(pending_.front());
            pending_.pop_front();
        }
        // An empty queue means the next picture's time is unknown, so the one in `due` might not
        // be the newest yet.
        bool want_picture = pending_.empty() && !pictures_ended_;
        bool want_sound = s.sound && !demux_ended_ && sound_decoded_ < seconds + sound_lead_seconds;
        if (!(want_picture || want_sound) || pending_.size() >= max_pending_pictures)
            break;
        if (!read_packet())
            return Status::failed;
    }
    if (due)
        deliver(*due, sink);
    if (!pictures_ended_ || !pending_.empty())
        return Status::playing;
    if (pictures_decoded_ == 0) {
        fail("no picture of the video decodes");
        return Status::failed;
    }
    // The later of the two ends counts: if the file states 5 s and its last picture ends at 4.96
    // s, the video finishes at 5 s.
    return seconds + 1e-9 >= std::max(s.length, last_picture_end_) ? Status::finished : Status::playing;
}

// Handles one packet of whichever stream comes next; false means fail() has been called.
bool VideoDecoder::read_packet() {
    Streams& s = *streams_;
    int code = av_read_frame(s.format.get(), s.packet.get());
    if (code == AVERROR_EOF) {
        demux_ended_ = true;
        if (s.sound) {
            sound_buffer_.clear();
            std::string ignored;
            if (s.sound->convert(nullptr, sound_buffer_, ignored) && !sound_buffer_.empty())
                s.output(sound_buffer_.data(), sound_buffer_.size());
        }
        // A null packet puts the decoder into draining mode, so receive_pictures() also gets the
        // pictures it held back for reordering. pictures_ended_ is set only after that, when they
        // are all in pending_.
        avcodec_send_packet(s.picture_decoder.get(), nullptr);
        bool ok = receive_pictures();
        pictures_ended_ = true;
        return ok;
    }
    if (code < 0)
        return fail("the video does not read: " + ffmpeg::error_text(code));
    bool ok = true;
    if (s.packet->stream_index == s.video) {
        code = avcodec_send_packet(s.picture_decoder.get(), s.packet.get());
        // The count is shared by picture and sound and is not reset, so the seventeenth damaged
        // packet of the file fails it. EAGAIN is not damage and is not counted.
        if (code < 0 && code != AVERROR(EAGAIN) && ++bad_packets_ > max_bad_packets)
            ok = fail("the video does not decode: " + ffmpeg::error_text(code));
        else
            ok = receive_pictures();
    } else if (s.sound && s.packet->stream_index == s.audio) {
        sound_buffer_.clear();
        std::string error;
        if (s.sound->convert(s.packet.get(), sound_buffer_, error)) {
            if (!sound_buffer_.empty())
                s.output(sound_buffer_.data(), sound_buffer_.size());
            // Samples are counted over all channels: 8820 samples of stereo at 44100 Hz are 8820 /
            // 2 / 44100 = 0.1 s.
            sound_decoded_ += double(sound_buffer_.size()) / s.sound_format.channels / s.sound_format.rate;
        } else if (++bad_packets_ > max_bad_packets) {
            ok = fail("the video's sound does not decode: " + error);
        }
    }
    // The packet is reused, so its data must be released before the next read. Failures above set
    // `ok` instead of returning in order to pass here too.
    av_packet_unref(s.packet.get());
    return ok;
}

// One packet may yield no picture or several, so this loops until the decoder asks for more input
// or is drained. A tolerated error also returns true, and decoding goes on with the next packet.
bool VideoDecoder::receive_pictures() {
    Streams& s = *streams_;
    for (;;) {
        int code = avcodec_receive_frame(s.picture_decoder.get(), s.frame.get());
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0) {
            if (++bad_packets_ > max_bad_packets)
                return fail("the video does not decode: " + ffmpeg::error_text(code));
            return true;
        }
        std::int64_t stamp = s.frame->best_effort_timestamp;
        double time =
            stamp == AV_NOPTS_VALUE ? s.last_time + s.frame_duration : double(stamp - s.start) * s.time_base;
        // Decoders hand pictures over in display order; a stray stamp must not send time backwards.
        time = std::max(time, s.last_time < 0 ? 0.0 : s.last_time);
        s.last_time = time;
        last_picture_end_ = std::max(last_picture_end_, time + s.frame_duration);
        ++pictures_decoded_;
        ffmpeg::Frame picture(av_frame_alloc());
        // Moves the reference without copying pixels and leaves s.frame blank for the next
        // receive.
        av_frame_move_ref(picture.get(), s.frame.get());
        pending_.push_back(Picture{time, std::move(picture)});
    }
}

void VideoDecoder::deliver(const Picture& picture, FrameSink& sink) {
    Streams& s = *streams_;
    const AVFrame& frame = *picture.frame;
    // sws_getCachedContext() either returns the context it is given or frees it and makes another,
    // so the scaler gives up ownership first; otherwise the old context would be freed twice.
    s.scaler.reset(sws_getCachedContext(s.scaler.release(), frame.width, frame.height,
                                        AVPixelFormat(frame.format), frame.width, frame.height,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!s.scaler)
        return;
    // The scaler's vector code writes whole blocks, past a row's last pixel and past the last row:
    // rows start 64-byte aligned and the buffer keeps a block to spare, or the heap after it is hit.
    constexpr int scaler_block = 64;
    // Rounds the row up to whole blocks: a width of 100 gives 400 bytes, and (400 + 63) / 64 = 7
    // blocks make 448.
    const int stride = (frame.width * 4 + scaler_block - 1) / scaler_block * scaler_block;
    rgba_.resize(std::size_t(stride) * std::size_t(frame.height) + scaler_block);
    std::uint8_t* planes[] = {rgba_.data()};
    int strides[] = {stride};
    sws_scale(s.scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    sink.video_frame(VideoFrame{frame.width, frame.height, stride, rgba_.data(), picture.time});
}

}  // namespace tolvane::engine
