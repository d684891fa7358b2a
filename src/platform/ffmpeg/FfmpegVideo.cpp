/*
 * Opens a video file with FFmpeg and hands out its pictures one at a time as RGBA, with the sound
 * already decoded whole. Open checks the file, picks a video stream and opens its decoder, then
 * passes both to FfmpegDecoder together with the sound, which DecodeSound reads through a second
 * opening of the same file. NextPicture takes frames from the codec and feeds it packets whenever
 * it runs dry; at the end of the file it flushes out the frames the codec still holds. Once it has
 * reported the end or an error, each later call reports the end.
 */
#include "platform/ffmpeg/FfmpegVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <mutex>
#include <system_error>

namespace torvane {
namespace {

// FFmpeg's own messages join the game's log (and are quiet without it) instead of going to stderr.
void ToGameLog(void* context, int level, const char* format, va_list args) {
    // FFmpeg's level numbers rise as messages matter less, so this keeps warnings and worse.
    if (level > AV_LOG_WARNING || !Log::Writes(Log::Level::Info)) return;
    char line[512];
    int prefix = 1;
    va_list copy;
    // Formatting uses up a va_list, so it works on a copy and the caller's list stays usable.
    va_copy(copy, args);
    av_log_format_line(context, level, format, copy, line, sizeof line, &prefix);
    va_end(copy);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!text.empty()) Log::Info("video", "ffmpeg: {}", text);
}

void RouteFfmpegLog() {
    // The callback is global to FFmpeg, so it is set once even when several threads open clips.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(ToGameLog); });
}

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct FormatCloser {
    // FFmpeg wants the pointer's address so it can null it; f is a by-value copy, which is enough
    // here.
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFreer {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;

Format OpenFormat(const std::filesystem::path& file, std::string& error) {
    AVFormatContext* raw = nullptr;
    // On failure FFmpeg frees the context itself, so raw is given to an owner only after this
    // succeeds.
    if (int code = avformat_open_input(&raw, file.c_str(), nullptr, nullptr); code < 0) {
        error = ErrorText(code);
        return nullptr;
    }
    Format format(raw);
    // Reads some packets ahead, because certain containers do not describe their streams fully in
    // the header. A failure here closes the file through format.
    if (int code = avformat_find_stream_info(raw, nullptr); code < 0) {
        error = ErrorText(code);
        return nullptr;
    }
    return format;
}

Codec OpenCodec(const AVStream& stream, std::string& error) {
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder) {
        error = "no decoder for its codec";
        return nullptr;
    }
    Codec codec(avcodec_alloc_context3(decoder));
    // The parameters are copied into the context, and this has to happen before the codec is
    // opened.
    if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0) {
        error = "cannot set up its decoder";
        return nullptr;
    }
    if (int code = avcodec_open2(codec.get(), decoder, nullptr); code < 0) {
        error = ErrorText(code);
        return nullptr;
    }
    return codec;
}

// One decoded audio frame appended as 16-bit samples, keeping at most two channels.
void AppendSamples(const AVFrame& frame, int channels, std::vector<std::int16_t>& out) {
    auto format = static_cast<AVSampleFormat>(frame.format);
    bool planar = av_sample_fmt_is_planar(format) != 0;
    int sourceChannels = frame.ch_layout.nb_channels;
    // Reads one sample as a float, nominally from -1 to 1. Planar formats keep each channel in its
    // own plane; interleaved ones share plane 0, so in stereo, sample 5 of channel 1 is at 5 * 2 +
    // 1 = 11.
    auto sample = [&](int index, int channel) -> float {
        int plane = planar ? channel : 0;
        int at = planar ? index : index * sourceChannels + channel;
        // extended_data reaches all planes, even when there are more channels than data has room
        // for.
        const std::uint8_t* data = frame.extended_data[plane];
        switch (format) {
            case AV_SAMPLE_FMT_FLT:
            case AV_SAMPLE_FMT_FLTP:
                return reinterpret_cast<const float*>(data)[at];
            case AV_SAMPLE_FMT_DBL:
            case AV_SAMPLE_FMT_DBLP:
                return static_cast<float>(reinterpret_cast<const double*>(data)[at]);
            case AV_SAMPLE_FMT_S16:
            case AV_SAMPLE_FMT_S16P:
                return reinterpret_cast<const std::int16_t*>(data)[at] / 32768.0f;
            case AV_SAMPLE_FMT_S32:
            case AV_SAMPLE_FMT_S32P:
                return static_cast<float>(reinterpret_cast<const std::int32_t*>(data)[at] / 2147483648.0);
            // A format not listed above becomes silence of the same length.
            default:
                return 0;
        }
    };
    for (int i = 0; i < frame.nb_samples; ++i)
        for (int c = 0; c < channels; ++c) {
            // Float audio may go past full scale. Without the clamp, 1.5 would scale to 49150 and
            // not fit in 16 bits; with it, the result is 32767.
            float v = std::clamp(sample(i, c), -1.0f, 1.0f);
            out.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
        }
}

// The first audio stream decoded whole, from a reading of its own (the pictures are read lazily).
// A clip without sound, or with sound that cannot be decoded, gives an empty sound.
PcmSound DecodeSound(const std::filesystem::path& file) {
    PcmSound sound;
    std::string ignored;
    Format format = OpenFormat(file, ignored);
    if (!format) return sound;
    int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) return sound;
    Codec codec = OpenCodec(*format->streams[index], ignored);
    if (!codec) return sound;
    // The demuxer can then skip the other streams' packets, pictures included, instead of
    // returning them.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != index) format->streams[i]->discard = AVDISCARD_ALL;
    // With more than two channels only the first two are kept; nothing is mixed down.
    int channels = std::min(2, codec->ch_layout.nb_channels);
    if (channels <= 0) return sound;
    sound.sampleRate = codec->sample_rate;
    sound.channels = channels;
    Packet packet(av_packet_alloc());
    Frame frame(av_frame_alloc());
    // One packet may hold several frames, so the codec is emptied after each packet, which also
    // makes room for the next one.
    auto drain = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            AppendSamples(*frame, channels, sound.samples);
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        // A packet the codec refuses is skipped and decoding goes on, so damage costs only that
        // part of the sound.
        if (packet->stream_index == index && avcodec_send_packet(codec.get(), packet.get()) == 0) drain();
        av_packet_unref(packet.get());
    }
    // A null packet starts the flush; without it the last frames held inside the codec would be
    // lost.
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    return sound;
}

class FfmpegDecoder : public VideoDecoder {
  public:
    FfmpegDecoder(Format format, Codec codec, int stream, PcmSound sound)
        : format_(std::move(format)),
          codec_(std::move(codec)),
          stream_(stream),
          sound_(std::move(sound)),
          packet_(av_packet_alloc()),
          frame_(av_frame_alloc()) {
        // The body must use the members, because the constructor's parameters have already been
        // moved from.
        const AVStream& s = *format_->streams[stream_];
        AVRational rate = av_guess_frame_rate(format_.get(), format_->streams[stream_], nullptr);
        // The rate is inverted into a duration: 25/1 gives 0.04 seconds. An unknown rate counts as
        // 30 pictures a second.
        frameSeconds_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
        timeBase_ = av_q2d(s.time_base);
        // Subtracted from each time stamp, so a stream that starts late still begins near zero.
        start_ = s.start_time != AV_NOPTS_VALUE ? s.start_time : 0;
    }

    Result NextPicture(VideoPicture& picture, std::string& error) override {
        if (done_) return Result::End;
        for (;;) {
            // Frames are taken before anything is read, so a packet that gave several frames is
            // used up first and the file is read only as far as needed.
            int code = avcodec_receive_frame(codec_.get(), frame_.get());
            if (code == 0) return Convert(picture, error);
            if (code == AVERROR_EOF) {
                done_ = true;
                return Result::End;
            }
            if (code != AVERROR(EAGAIN)) return Fail(error, "decoding: " + ErrorText(code));
            // After the flush there is nothing left to feed, so a codec still asking for data
            // means the end rather than another read.
            if (flushing_) {
                done_ = true;
                return Result::End;
            }
            // The decoder wants more: the next packet of our stream, or the flush at the end.
            code = av_read_frame(format_.get(), packet_.get());
            if (code == AVERROR_EOF) {
                flushing_ = true;
                avcodec_send_packet(codec_.get(), nullptr);
                continue;
            }
            if (code < 0) return Fail(error, "reading: " + ErrorText(code));
            // For another stream's packet, code keeps the non-negative value of the read and
            // passes the check below.
            if (packet_->stream_index == stream_) code = avcodec_send_packet(codec_.get(), packet_.get());
            // Released before the check, so the error path does not keep the packet's data.
            av_packet_unref(packet_.get());
            if (code < 0 && code != AVERROR(EAGAIN)) return Fail(error, "decoding: " + ErrorText(code));
        }
    }

    double FrameSeconds() const override { return frameSeconds_; }
    const PcmSound& Sound() const override { return sound_; }

  private:
    // Setting done_ makes an error final: it is reported once, and later calls give End.
    Result Fail(std::string& error, std::string reason) {
        done_ = true;
        error = std::move(reason);
        return Result::Error;
    }

    Result Convert(VideoPicture& picture, std::string& error) {
        int w = frame_->width, h = frame_->height;
        // The call reuses the old context or frees it and makes a new one when size or pixel
        // format changes. Ownership therefore has to be released first, or the old context could
        // be freed twice.
        scale_.reset(sws_getCachedContext(scale_.release(), w, h, static_cast<AVPixelFormat>(frame_->format),
                                          w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scale_) {
            av_frame_unref(frame_.get());
            return Fail(error, "no conversion of its pictures to RGBA");
        }
        picture.width = w;
        picture.height = h;
        // swscale's vector code writes whole blocks, past the end of a row: it converts into padded
        // rows, which are then copied out at the picture's own width.
        const std::size_t row = static_cast<std::size_t>(w) * 4;
        // Rounds up to a multiple of 64: a width of 100 gives a row of 400 bytes and a padded row
        // of 448.
        const std::size_t paddedRow = (row + kRowPadding - 1) / kRowPadding * kRowPadding;
        // The extra block at the end takes whatever is written past the last row.
        converted_.resize(paddedRow * static_cast<std::size_t>(h) + kRowPadding);
        std::uint8_t* planes[4] = {converted_.data(), nullptr, nullptr, nullptr};
        int strides[4] = {static_cast<int>(paddedRow), 0, 0, 0};
        sws_scale(scale_.get(), frame_->data, frame_->linesize, 0, h, planes, strides);
        picture.rgba.resize(row * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            std::copy_n(converted_.data() + paddedRow * y, row, picture.rgba.data() + row * y);
        // With a time base of 1/90000 and start_ at 3000, a stamp of 12000 gives 0.1 seconds. A
        // frame without a stamp is placed one frame duration after the last picture.
        std::int64_t pts = frame_->best_effort_timestamp;
        double seconds =
            pts != AV_NOPTS_VALUE ? static_cast<double>(pts - start_) * timeBase_ : last_ + frameSeconds_;
        // Time stamps never run backwards on screen, whatever the file says.
        picture.seconds = std::max(seconds, std::max(0.0, last_));
        last_ = picture.seconds;
        av_frame_unref(frame_.get());
        return Result::Picture;
    }

    Format format_;
    Codec codec_;
    int stream_;
    PcmSound sound_;
    Packet packet_;
    Frame frame_;
    std::unique_ptr<SwsContext, ScaleFreer> scale_;
    // Kept between calls so that pictures of the same size need no new allocation.
    std::vector<std::uint8_t> converted_;  // the last picture in padded rows
    static constexpr std::size_t kRowPadding = 64;
    double frameSeconds_ = 1.0 / 30;
    double timeBase_ = 0;
    std::int64_t start_ = 0;
    double last_ = -1;
    // Set once the null packet has been sent; no packet may be sent to the codec after that.
    bool flushing_ = false;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<VideoDecoder> FfmpegVideo::Open(const std::filesystem::path& file, std::string& error) {
    RouteFfmpegLog();
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined is reported as
    // missing too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file";
        return nullptr;
    }
    Format format = OpenFormat(file, error);
    if (!format) return nullptr;
    int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        error = "no video stream";
        return nullptr;
    }
    Codec codec = OpenCodec(*format->streams[index], error);
    if (!codec) return nullptr;
    if (codec->width <= 0 || codec->height <= 0) {
        error = "pictures of no size";
        return nullptr;
    }
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != index) format->streams[i]->discard = AVDISCARD_ALL;
    // DecodeSound runs to its end before Open returns, so a long sound track delays opening. It
    // opens the file itself and leaves this format's read position alone.
    return std::make_unique<FfmpegDecoder>(std::move(format), std::move(codec), index, DecodeSound(file));
}

}  // namespace torvane
