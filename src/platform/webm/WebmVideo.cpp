#include "platform/webm/WebmVideo.h"

#include "engine/Log.h"
#include "platform/webm/OpusSound.h"
#include "platform/webm/RgbaConverter.h"
#include "platform/webm/Vp9Decoder.h"
#include "platform/webm/WebmReader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

namespace torvane {
namespace {

constexpr double kNsPerSecond = 1e9;

// In floating point: a crafted file's time stamps may be far enough apart to overflow a subtraction.
double SecondsBetween(std::int64_t fromNs, std::int64_t toNs) {
    return (static_cast<double>(toNs) - static_cast<double>(fromNs)) / kNsPerSecond;
}

// Muxers write the default duration in whole nanoseconds (1/30 s as 33333333 ns): a rate that is a
// whole number of pictures a second but for that rounding is taken as that number.
double WholeRateSeconds(double seconds) {
    const double rate = 1 / seconds, whole = std::round(rate);
    return whole >= 1 && std::abs(rate - whole) < whole * 1e-6 ? 1 / whole : seconds;
}

// How long a picture stays up: the track's default duration, else the first step between time
// stamps, else 30 pictures a second.
double FrameSecondsOf(const WebmFile& file, const WebmTrack& track) {
    if (track.defaultDurationNs > 0)
        return WholeRateSeconds(static_cast<double>(track.defaultDurationNs) / kNsPerSecond);
    const WebmBlock* previous = nullptr;
    for (const WebmBlock& block : file.blocks) {
        if (block.track != track.number) continue;
        if (previous && block.timeNs > previous->timeNs)
            return SecondsBetween(previous->timeNs, block.timeNs);
        previous = &block;
    }
    return 1.0 / 30;
}

class WebmDecoder : public VideoDecoder {
  public:
    WebmDecoder(WebmFile file, const WebmTrack& track, std::unique_ptr<Vp9Decoder> vp9, PcmSound sound)
        : file_(std::move(file)),
          track_(track.number),
          frameSeconds_(FrameSecondsOf(file_, track)),
          vp9_(std::move(vp9)),
          sound_(std::move(sound)) {
        for (const WebmBlock& block : file_.blocks)
            if (block.track == track_) {
                start_ = block.timeNs;
                break;
            }
    }

    Result Next(double& seconds, std::string& error) override {
        picture_.reset();
        if (done_) return Result::End;
        for (;;) {
            std::string reason;
            if ((picture_ = vp9_->NextPicture(reason))) {
                // Time stamps never run backwards on screen, whatever the file says.
                seconds_ = std::max(due_, std::max(0.0, seconds_));
                seconds = seconds_;
                return Result::Picture;
            }
            if (!reason.empty()) return Fail(error, std::move(reason));
            if (flushed_) {
                done_ = true;
                return Result::End;
            }
            // The decoder wants more: the next block of our track, or the flush at the end.
            while (next_ < file_.blocks.size() && file_.blocks[next_].track != track_) ++next_;
            if (next_ == file_.blocks.size()) {
                flushed_ = true;
                if (!vp9_->Flush(reason)) return Fail(error, "decoding: " + reason);
                continue;
            }
            const WebmBlock& block = file_.blocks[next_++];
            due_ = SecondsBetween(start_, block.timeNs);
            if (!vp9_->Decode(file_.Frame(block), reason)) return Fail(error, "decoding: " + reason);
        }
    }

    bool Pixels(VideoPicture& picture, std::string& error) override {
        if (!picture_) {
            error = "no picture to convert";
            return false;
        }
        // libvpx's picture stays valid until the next Decode or Flush, which only Next calls.
        if (!rgba_.Convert(*picture_, picture)) {
            Fail(error, "no conversion of its pictures to RGBA");
            return false;
        }
        picture.seconds = seconds_;
        return true;
    }

    double FrameSeconds() const override { return frameSeconds_; }
    const PcmSound& Sound() const override { return sound_; }

  private:
    Result Fail(std::string& error, std::string reason) {
        done_ = true;
        error = std::move(reason);
        return Result::Error;
    }

    WebmFile file_;
    std::uint64_t track_;
    double frameSeconds_;
    std::unique_ptr<Vp9Decoder> vp9_;
    RgbaConverter rgba_;
    PcmSound sound_;
    std::int64_t start_ = 0;
    std::size_t next_ = 0;  // the next block to look at
    double due_ = 0;        // of the pictures the last block gave
    double seconds_ = 0;    // the picture Next moved to is due then
    std::optional<YuvPicture> picture_;  // the picture Next moved to, in libvpx's buffers
    bool flushed_ = false;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<VideoDecoder> WebmVideo::Open(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file";
        return nullptr;
    }
    auto webm = LoadWebm(file, error);
    if (!webm) return nullptr;
    const WebmTrack* video = webm->FindTrack(WebmTrack::kVideo, "V_VP9");
    if (!video) {
        error = "no VP9 video track";
        return nullptr;
    }
    if (video->width <= 0 || video->height <= 0) {
        error = "pictures of no size";
        return nullptr;
    }
    auto vp9 = Vp9Decoder::Open(error);
    if (!vp9) return nullptr;
    PcmSound sound;
    if (const WebmTrack* audio = webm->FindTrack(WebmTrack::kAudio, "A_OPUS")) {
        std::string reason;
        sound = DecodeOpusSound(*webm, *audio, reason);
        if (sound.Empty())
            Log::Info("video", "{}: its sound is left out: {}", file.filename().string(), reason);
    }
    const WebmTrack track = *video;
    return std::make_unique<WebmDecoder>(std::move(*webm), track, std::move(vp9), std::move(sound));
}

}  // namespace torvane
