// A clip opened ahead hands over exactly what opening it then would have given: the same pictures in
// the same order, or the same refusal; it is opened once, and other clips open as usual.
#include "platform/PrefetchedVideo.h"
#include "platform/ScriptedVideo.h"

#include <gtest/gtest.h>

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
        ScriptedVideo direct, scripted;
        direct.Add("intro.webm", c.script);
        scripted.Add("intro.webm", c.script);
        std::string error;
        auto expected = direct.Open("intro.webm", error);
        ASSERT_TRUE(expected) << error;
        VideoDecoder::Result expectedEnd, end;
        std::vector<int> want = PictureStream(*expected, expectedEnd);

        PrefetchedVideo ahead(scripted, "intro.webm");
        auto decoder = ahead.Open("intro.webm", error);
        ASSERT_TRUE(decoder) << error;
        EXPECT_EQ(PictureStream(*decoder, end), want);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(scripted.OpenCount(), 1);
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
