#include "platform/PrefetchedVideo.h"

#include <deque>
#include <optional>
#include <utility>

namespace torvane {
namespace {

// A decoder whose first answers (pictures, or the end or error that stops them) were taken ahead; the
// rest comes from the decoder. The last picture taken ahead is only decoded: its pixels are made when
// asked for, as every later picture's are, so no more pictures are held than the player shows.
class AheadDecoder final : public VideoDecoder {
  public:
    AheadDecoder(std::unique_ptr<VideoDecoder> decoder, int pictures) : decoder_(std::move(decoder)) {
        for (int i = 0; i < pictures; ++i) {
            Answer& answer = ahead_.emplace_back();
            answer.result = decoder_->Next(answer.seconds, answer.error);
            if (answer.result != Result::Picture) break;
            if (i + 1 < pictures && !decoder_->Pixels(answer.picture, answer.error)) {
                answer.result = Result::Error;
                break;
            }
            answer.converted = i + 1 < pictures;
        }
    }
    Result Next(double& seconds, std::string& error) override {
        if (ahead_.empty()) {
            current_.reset();
            return decoder_->Next(seconds, error);
        }
        current_ = std::move(ahead_.front());
        ahead_.pop_front();
        if (current_->result == Result::Picture) seconds = current_->seconds;
        if (current_->result == Result::Error) error = current_->error;
        return current_->result;
    }
    bool Pixels(VideoPicture& picture, std::string& error) override {
        if (!current_ || !current_->converted) return decoder_->Pixels(picture, error);
        std::swap(picture, current_->picture);  // the player's old buffer goes with the answer
        current_.reset();
        return true;
    }
    double FrameSeconds() const override { return decoder_->FrameSeconds(); }
    const PcmSound& Sound() const override { return decoder_->Sound(); }

  private:
    struct Answer {
        Result result = Result::End;
        double seconds = 0;
        VideoPicture picture;
        bool converted = false;  // its pixels are in `picture`, else still the decoder's
        std::string error;
    };
    std::unique_ptr<VideoDecoder> decoder_;
    std::deque<Answer> ahead_;
    std::optional<Answer> current_;  // the answer Next last handed out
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
