/*
 * Runs the library's Open and the first decode on another thread and passes the result on through
 * a future. The decoder handed over is wrapped, so its user receives the early picture first and
 * notices no difference. The future also records whether the clip is still to be handed over.
 */
#include "platform/PrefetchedVideo.h"

#include <optional>
#include <utility>

namespace torvane {
namespace {

// A decoder whose first picture (or first answer) was taken ahead; the rest comes from the decoder.
class AheadDecoder final : public VideoDecoder {
  public:
    explicit AheadDecoder(std::unique_ptr<VideoDecoder> decoder) : decoder_(std::move(decoder)) {
        VideoPicture picture;
        // End and error results are kept as well, and come out at the first NextPicture call.
        first_ = decoder_->NextPicture(picture, firstError_);
        if (*first_ == Result::Picture) firstPicture_ = std::move(picture);
    }
    Result NextPicture(VideoPicture& picture, std::string& error) override {
        if (!first_) return decoder_->NextPicture(picture, error);
        // Emptying first_ makes every later call go straight to the decoder.
        Result result = *std::exchange(first_, std::nullopt);
        if (result == Result::Picture) picture = std::move(firstPicture_);
        if (result == Result::Error) error = std::move(firstError_);
        return result;
    }
    double FrameSeconds() const override { return decoder_->FrameSeconds(); }
    const PcmSound& Sound() const override { return decoder_->Sound(); }

  private:
    std::unique_ptr<VideoDecoder> decoder_;
    std::optional<Result> first_;
    VideoPicture firstPicture_;
    std::string firstError_;
};

}  // namespace

PrefetchedVideo::PrefetchedVideo(VideoLibrary& library, std::filesystem::path file)
    : library_(library), file_(std::move(file)) {
    ahead_ = std::async(std::launch::async, [this] {
        Ahead ahead;
        ahead.decoder = library_.Open(file_, ahead.error);
        if (ahead.decoder) ahead.decoder = std::make_unique<AheadDecoder>(std::move(ahead.decoder));
        return ahead;
    });
}

PrefetchedVideo::~PrefetchedVideo() {
    // The task reads library_ and file_ through `this`, so it must finish before they are
    // destroyed.
    if (ahead_.valid()) ahead_.wait();
}

std::unique_ptr<VideoDecoder> PrefetchedVideo::Open(const std::filesystem::path& file, std::string& error) {
    if (!ahead_.valid() || file != file_) return library_.Open(file, error);
    // Waits if the task is still running, and leaves the future invalid, so the next Open goes to
    // the library.
    Ahead ahead = ahead_.get();
    error = std::move(ahead.error);
    return std::move(ahead.decoder);
}

}  // namespace torvane
