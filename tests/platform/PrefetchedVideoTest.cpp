// A clip opened ahead hands over exactly what opening it then would have given: the same pictures in
// the same order, or the same refusal; it is opened once, and other clips open as usual.
#include "platform/PrefetchedVideo.h"
#include "platform/ScriptedVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace torvane {
namespace {

std::vector<int> PictureStream(VideoDecoder& decoder, VideoDecoder::Result& end) {
    std::vector<int> firstBytes;
    VideoPicture picture;
    std::string error;
    while ((end = decoder.NextPicture(picture, error)) == VideoDecoder::Result::Picture)
        firstBytes.push_back(picture.rgba.empty() ? -1 : picture.rgba[0]);
    return firstBytes;
}

TEST(PrefetchedVideo, HandsOverTheClipItOpenedAheadPictureForPicture) {
    struct Case {
        ScriptedVideo::Script script;
        VideoDecoder::Result end;
    };
    ScriptedVideo::Script broken = ScriptedVideo::Evenly(3);
    broken.breaksAfterPictures = true;
    for (const Case& c : {Case{ScriptedVideo::Evenly(5), VideoDecoder::Result::End},
                          Case{broken, VideoDecoder::Result::Error},
                          Case{ScriptedVideo::Evenly(0), VideoDecoder::Result::End}}) {
        for (int pictures : {1, 3, 7}) {
            ScriptedVideo direct, scripted;
            direct.Add("intro.webm", c.script);
            scripted.Add("intro.webm", c.script);
            std::string error;
            auto expected = direct.Open("intro.webm", error);
            ASSERT_TRUE(expected) << error;
            VideoDecoder::Result expectedEnd, end;
            std::vector<int> want = PictureStream(*expected, expectedEnd);

            PrefetchedVideo ahead(scripted, "intro.webm", pictures);
            auto decoder = ahead.Open("intro.webm", error);
            ASSERT_TRUE(decoder) << error;
            EXPECT_EQ(PictureStream(*decoder, end), want) << pictures << " ahead";
            EXPECT_EQ(end, c.end) << pictures << " ahead";
            EXPECT_EQ(scripted.OpenCount(), 1);
        }
    }
}

// Counts the pictures asked of the decoders it opens.
class CountingLibrary final : public VideoLibrary {
  public:
    explicit CountingLibrary(VideoLibrary& inner) : inner_(inner) {}
    std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error) override {
        auto decoder = inner_.Open(file, error);
        return decoder ? std::make_unique<Counting>(std::move(decoder), asked) : nullptr;
    }
    std::atomic<int> asked{0};

  private:
    class Counting final : public VideoDecoder {
      public:
        Counting(std::unique_ptr<VideoDecoder> inner, std::atomic<int>& asked)
            : inner_(std::move(inner)), asked_(asked) {}
        Result NextPicture(VideoPicture& picture, std::string& error) override {
            ++asked_;
            return inner_->NextPicture(picture, error);
        }
        double FrameSeconds() const override { return inner_->FrameSeconds(); }
        const PcmSound& Sound() const override { return inner_->Sound(); }

      private:
        std::unique_ptr<VideoDecoder> inner_;
        std::atomic<int>& asked_;
    };
    VideoLibrary& inner_;
};

TEST(PrefetchedVideo, TheFirstThreePicturesAreDecodedBeforeTheClipIsHandedOver) {
    struct Case {
        int picturesInClip;
        int askedAhead;  // the pictures, and the end when it comes first
    };
    for (const Case& c : {Case{5, 3}, Case{2, 3}, Case{0, 1}}) {
        ScriptedVideo scripted;
        scripted.Add("intro.webm", ScriptedVideo::Evenly(c.picturesInClip));
        CountingLibrary counting(scripted);
        PrefetchedVideo ahead(counting, "intro.webm");
        std::string error;
        auto decoder = ahead.Open("intro.webm", error);
        ASSERT_TRUE(decoder) << error;
        EXPECT_EQ(counting.asked, c.askedAhead) << c.picturesInClip << " pictures";
        VideoPicture picture;
        for (int i = 0; i < std::min(c.picturesInClip, 3); ++i)
            EXPECT_EQ(decoder->NextPicture(picture, error), VideoDecoder::Result::Picture);
        EXPECT_EQ(counting.asked, c.askedAhead) << "a picture taken ahead was decoded again";
    }
}

TEST(PrefetchedVideo, AClipThatDoesNotOpenGivesItsReasonAndOtherClipsOpenAsUsual) {
    ScriptedVideo scripted;
    scripted.Add("other.webm", ScriptedVideo::Evenly(2));
    PrefetchedVideo ahead(scripted, "missing.webm");
    std::string error;
    EXPECT_FALSE(ahead.Open("missing.webm", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(ahead.Open("other.webm", error)) << error;
    EXPECT_TRUE(ahead.Open("other.webm", error)) << error;
    EXPECT_FALSE(ahead.Open("missing.webm", error));  // the second time through the library
    EXPECT_EQ(scripted.OpenCount(), 4);
}

}  // namespace
}  // namespace torvane
