#include "platform/PrefetchedVideo.h"

#include <deque>
#include <utility>

namespace torvane {
namespace {

// A decoder whose first answers (pictures, or the end or error that stops them) were taken ahead; the
// rest comes from the decoder.
class AheadDecoder final : public VideoDecoder {
  public:
    AheadDecoder(std::unique_ptr<VideoDecoder> decoder, int pictures) : decoder_(std::move(decoder)) {
        for (int i = 0; i < pictures; ++i) {
            Answer& answer = ahead_.emplace_back();
            answer.result = decoder_->NextPicture(answer.picture, answer.error);
            if (answer.result != Result::Picture) break;
        }
    }
    Result NextPicture(VideoPicture& picture, std::string& error) override {
        if (ahead_.empty()) return decoder_->NextPicture(picture, error);
        Answer& answer = ahead_.front();
        Result result = answer.result;
        if (result == Result::Picture) picture = std::move(answer.picture);
        if (result == Result::Error) error = std::move(answer.error);
        ahead_.pop_front();
        return result;
    }
    double FrameSeconds() const override { return decoder_->FrameSeconds(); }
    const PcmSound& Sound() const override { return decoder_->Sound(); }

  private:
    struct Answer {
        Result result = Result::End;
        VideoPicture picture;
        std::string error;
    };
    std::unique_ptr<VideoDecoder> decoder_;
    std::deque<Answer> ahead_;
};

}  // namespace

PrefetchedVideo::PrefetchedVideo(VideoLibrary& library, std::filesystem::path file, int pictures)
    : library_(library), file_(std::move(file)) {
    ahead_ = std::async(std::launch::async, [this, pictures] {
        Ahead ahead;
        ahead.decoder = library_.Open(file_, ahead.error);
        if (ahead.decoder) ahead.decoder = std::make_unique<AheadDecoder>(std::move(ahead.decoder), pictures);
        return ahead;
    });
}

PrefetchedVideo::~PrefetchedVideo() {
    if (ahead_.valid()) ahead_.wait();
}

std::unique_ptr<VideoDecoder> PrefetchedVideo::Open(const std::filesystem::path& file, std::string& error) {
    if (!ahead_.valid() || file != file_) return library_.Open(file, error);
    Ahead ahead = ahead_.get();
    error = std::move(ahead.error);
    return std::move(ahead.decoder);
}

}  // namespace torvane
