// A clip opened ahead hands over exactly what opening it then would have given: the same pictures in
// the same order, or the same refusal; it is opened once, and other clips open as usual.
#include "platform/PrefetchedVideo.h"
#include "platform/ScriptedVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace torvane {
namespace {

// The first byte of every picture, or of every `step`th only (the others moved past unseen, as a
// player does with late pictures); -1 where a picture had no pixels.
std::vector<int> PictureStream(VideoDecoder& decoder, VideoDecoder::Result& end, int step = 1) {
    std::vector<int> firstBytes;
    VideoPicture picture;
    std::string error;
    double seconds = 0;
    for (int i = 0; (end = decoder.Next(seconds, error)) == VideoDecoder::Result::Picture; ++i) {
        if (i % step != 0) continue;
        if (!decoder.Pixels(picture, error)) return firstBytes;
        firstBytes.push_back(picture.rgba.empty() || picture.seconds != seconds ? -1 : picture.rgba[0]);
    }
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
            for (int step : {1, 2}) {
                auto expected = direct.Open("intro.webm", error);
                ASSERT_TRUE(expected) << error;
                VideoDecoder::Result expectedEnd, end;
                std::vector<int> want = PictureStream(*expected, expectedEnd, step);

                PrefetchedVideo ahead(scripted, "intro.webm", pictures);
                auto decoder = ahead.Open("intro.webm", error);
                ASSERT_TRUE(decoder) << error;
                EXPECT_EQ(PictureStream(*decoder, end, step), want) << pictures << " ahead, step " << step;
                EXPECT_EQ(end, c.end) << pictures << " ahead";
            }
            EXPECT_EQ(scripted.OpenCount(), 2);
        }
    }
}

// Counts the pictures moved to (decoded) and the pictures' pixels made (converted) by the decoders
// it opens.
class CountingLibrary final : public VideoLibrary {
  public:
    explicit CountingLibrary(VideoLibrary& inner) : inner_(inner) {}
    std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error) override {
        auto decoder = inner_.Open(file, error);
        return decoder ? std::make_unique<Counting>(std::move(decoder), *this) : nullptr;
    }
    std::atomic<int> asked{0}, converted{0};

  private:
    class Counting final : public VideoDecoder {
      public:
        Counting(std::unique_ptr<VideoDecoder> inner, CountingLibrary& counts)
            : inner_(std::move(inner)), counts_(counts) {}
        Result Next(double& seconds, std::string& error) override {
            ++counts_.asked;
            return inner_->Next(seconds, error);
        }
        bool Pixels(VideoPicture& picture, std::string& error) override {
            ++counts_.converted;
            return inner_->Pixels(picture, error);
        }
        double FrameSeconds() const override { return inner_->FrameSeconds(); }
        const PcmSound& Sound() const override { return inner_->Sound(); }

      private:
        std::unique_ptr<VideoDecoder> inner_;
        CountingLibrary& counts_;
    };
    VideoLibrary& inner_;
};

TEST(PrefetchedVideo, TheFirstTwoPicturesAreDecodedAndOneConvertedBeforeTheClipIsHandedOver) {
    struct Case {
        int picturesInClip;
        int askedAhead;      // the pictures, and the end when it comes first
        int convertedAhead;  // the second waits until it is due: no picture is held beyond the one shown
    };
    for (const Case& c : {Case{5, 2, 1}, Case{1, 2, 1}, Case{0, 1, 0}}) {
        ScriptedVideo scripted;
        scripted.Add("intro.webm", ScriptedVideo::Evenly(c.picturesInClip));
        CountingLibrary counting(scripted);
        PrefetchedVideo ahead(counting, "intro.webm");
        std::string error;
        auto decoder = ahead.Open("intro.webm", error);
        ASSERT_TRUE(decoder) << error;
        EXPECT_EQ(counting.asked, c.askedAhead) << c.picturesInClip << " pictures";
        EXPECT_EQ(counting.converted, c.convertedAhead) << c.picturesInClip << " pictures";
        VideoPicture picture;
        for (int i = 0; i < std::min(c.picturesInClip, 2); ++i)
            EXPECT_EQ(decoder->NextPicture(picture, error), VideoDecoder::Result::Picture);
        EXPECT_EQ(counting.asked, c.askedAhead) << "a picture taken ahead was decoded again";
        EXPECT_EQ(counting.converted, std::min(c.picturesInClip, 2)) << "a picture was converted twice";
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
