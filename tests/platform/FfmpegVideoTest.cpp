// The FFmpeg backend on the game's own intro clip: every picture in order with its time stamp, the
// sound track decoded whole, and files that are not clips refused with a reason.
#include "platform/TempFolder.h"
#include "platform/ffmpeg/FfmpegVideo.h"

#include <gtest/gtest.h>

#include <fstream>

namespace torvane {
namespace {

const std::filesystem::path kClip =
    std::filesystem::path(TORVANE_SOURCE_DIR) / "assets" / "Video" / "Intro.webm";

TEST(FfmpegVideoTest, TheIntroClipDecodesPictureByPictureWithItsSound) {
    FfmpegVideo library;
    std::string error;
    auto clip = library.Open(kClip, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->FrameSeconds(), 1.0 / 30, 1e-6);
    VideoPicture picture;
    int count = 0;
    // Below zero, so a first picture stamped 0 passes the strict comparison in the loop.
    double last = -1;
    VideoDecoder::Result result;
    std::uint64_t firstSum = 0, laterSum = 0;
    while ((result = clip->NextPicture(picture, error)) == VideoDecoder::Result::Picture) {
        ASSERT_EQ(picture.width, 540);
        ASSERT_EQ(picture.height, 960);
        ASSERT_EQ(picture.rgba.size(), 540u * 960u * 4u);
        EXPECT_GT(picture.seconds, last) << "picture " << count;
        // Picture 30 is due at 1.0 s. The tolerance is far below the 33 ms between pictures, so a
        // skipped or repeated one fails here, and counting from zero keeps small errors from
        // adding up.
        EXPECT_NEAR(picture.seconds, count / 30.0, 0.002) << "picture " << count;
        last = picture.seconds;
        std::uint64_t sum = 0;
        // Four bytes make one pixel; red and green are enough to measure brightness, and an opaque
        // alpha would add the same amount even to a black picture.
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) sum += picture.rgba[i] + picture.rgba[i + 1];
        (count == 0 ? firstSum : laterSum) = sum;
        ++count;
    }
    EXPECT_EQ(result, VideoDecoder::Result::End) << error;
    EXPECT_EQ(count, 72);  // 2.4 s at 30 frames a second
    EXPECT_LT(firstSum * 2, laterSum) << "the clip fades in from black";
    // Asking again after the end must repeat End rather than fail or start over.
    EXPECT_EQ(clip->NextPicture(picture, error), VideoDecoder::Result::End);
    const PcmSound& sound = clip->Sound();
    EXPECT_EQ(sound.channels, 1);
    EXPECT_NEAR(sound.Seconds(), 2.4, 0.05);
}

TEST(FfmpegVideoTest, FilesThatAreNotClipsAreRefusedWithAReason) {
    test::TempFolder folder;
    std::ofstream(folder.Path() / "noise.webm") << std::string(4096, '\x5a');
    // Opening the stream and dropping it at once leaves a file of zero bytes.
    std::ofstream(folder.Path() / "empty.webm");
    FfmpegVideo library;
    // The first name is never created, so the three cases are no file, a file of meaningless bytes
    // and a file without content. The error string is new for each, so one reason cannot stand in
    // for the next.
    for (const char* name : {"missing.webm", "noise.webm", "empty.webm"}) {
        std::string error;
        EXPECT_EQ(library.Open(folder.Path() / name, error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

}  // namespace
}  // namespace torvane
