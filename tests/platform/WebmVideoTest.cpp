// The WebM backend on the game's own intro clip: every picture in order with its time stamp and its
// pixels, the sound track decoded whole and trimmed as its file says, and files that are not clips
// refused with a reason.
#include "platform/EbmlBuilder.h"
#include "platform/IntroPictures.h"
#include "platform/TempFolder.h"
#include "platform/webm/WebmVideo.h"

#include <gtest/gtest.h>

#include <fstream>

namespace torvane {
namespace {

const std::filesystem::path kClip =
    std::filesystem::path(TORVANE_SOURCE_DIR) / "assets" / "Video" / "Intro.webm";

TEST(WebmVideoTest, TheIntroClipDecodesToTheSamePicturesAtTheirTimes) {
    WebmVideo library;
    test::ExpectTheIntroPictures(library, kClip);
}

TEST(WebmVideoTest, TheIntroSoundIsTrimmedToTheClipAndSoundsAsBefore) {
    WebmVideo library;
    std::string error;
    auto clip = library.Open(kClip, error);
    ASSERT_TRUE(clip) << error;
    const PcmSound& sound = clip->Sound();
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.sampleRate, 48000);
    // 121 packets of 960 samples, less the 312 of pre-skip and the last packet's 648 of padding.
    ASSERT_EQ(sound.samples.size(), 115200u);
    // Samples FFmpeg's own Opus decoder gave at these places; libopus differs by at most one step.
    struct Sample {
        std::size_t at;
        int value;
    };
    for (Sample s : {Sample{14400, 2219},
                     {24000, -50},
                     {33600, -14477},
                     {43200, -1450},
                     {52800, -343},
                     {62400, 5723},
                     {72000, -3234}})
        EXPECT_NEAR(sound.samples[s.at], s.value, 1) << "sample " << s.at;
}

TEST(WebmVideoTest, FilesThatAreNotClipsAreRefusedWithAReason) {
    test::TempFolder folder;
    std::ofstream(folder.Path() / "noise.webm") << std::string(4096, '\x5a');
    std::ofstream(folder.Path() / "empty.webm");
    {
        std::ifstream in(kClip, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(folder.Path() / "cut.webm", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    WebmVideo library;
    for (const char* name : {"missing.webm", "noise.webm", "empty.webm", "cut.webm"}) {
        std::string error;
        EXPECT_EQ(library.Open(folder.Path() / name, error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// A small clip whose one video track is given as `codec`, `width` x `height`, with a block of
// `frame` at each of `timesMs`, and a default duration when it is not 0.
std::string CraftedClip(std::string_view codec, int width, int height, std::string_view frame,
                        std::vector<int> timesMs = {0}, std::uint64_t defaultDurationNs = 0) {
    using namespace test::ebml;
    Bytes track =
        Uint(0xD7, 1) + Uint(0x83, 1) + Text(0x86, codec) + El(0xE0, Uint(0xB0, width) + Uint(0xBA, height));
    if (defaultDurationNs) track = track + Uint(0x23E383, defaultDurationNs);
    Bytes cluster = Uint(0xE7, 0);
    for (int ms : timesMs) cluster = cluster + Block(0xA3, ms, 0x80, frame);
    const Bytes clip = El(0x1A45DFA3, Text(0x4282, "webm")) +
                       El(0x18538067, El(0x1654AE6B, El(0xAE, track)) + El(0x1F43B675, cluster));
    return std::string(clip.begin(), clip.end());
}

TEST(WebmVideoTest, APictureStaysUpForTheTracksOwnDuration) {
    struct Case {
        const char* name;
        std::uint64_t defaultDurationNs;
        std::vector<int> timesMs;
        double seconds;
    };
    const Case cases[] = {
        {"30 a second, in whole nanoseconds", 33333333, {0}, 1.0 / 30},
        {"25 a second", 40000000, {0}, 0.04},
        {"NTSC's 29.97 is no whole rate", 33366667, {0}, 0.033366667},
        {"no default duration: the first step", 0, {0, 0, 50, 90}, 0.05},
        {"no default duration and one block", 0, {0}, 1.0 / 30},
    };
    test::TempFolder folder;
    WebmVideo library;
    for (const Case& c : cases) {
        std::ofstream(folder.Path() / "clip.webm", std::ios::binary)
            << CraftedClip("V_VP9", 16, 16, "frame", c.timesMs, c.defaultDurationNs);
        std::string error;
        auto clip = library.Open(folder.Path() / "clip.webm", error);
        ASSERT_TRUE(clip) << c.name << ": " << error;
        EXPECT_DOUBLE_EQ(clip->FrameSeconds(), c.seconds) << c.name;
    }
}

TEST(WebmVideoTest, ClipsItCannotPlayAreRefusedOrBreakOffWithAReason) {
    test::TempFolder folder;
    std::ofstream(folder.Path() / "vp8.webm", std::ios::binary) << CraftedClip("V_VP8", 16, 16, "frame");
    std::ofstream(folder.Path() / "nosize.webm", std::ios::binary) << CraftedClip("V_VP9", 0, 16, "frame");
    std::ofstream(folder.Path() / "broken.webm", std::ios::binary)
        << CraftedClip("V_VP9", 16, 16, "no frame");
    WebmVideo library;
    for (const char* name : {"vp8.webm", "nosize.webm"}) {
        std::string error;
        EXPECT_EQ(library.Open(folder.Path() / name, error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    auto clip = library.Open(folder.Path() / "broken.webm", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_TRUE(clip->Sound().Empty());
    VideoPicture picture;
    EXPECT_EQ(clip->NextPicture(picture, error), VideoDecoder::Result::Error);
    EXPECT_NE(error.find("libvpx"), std::string::npos) << error;
    EXPECT_EQ(clip->NextPicture(picture, error), VideoDecoder::Result::End);
}

}  // namespace
}  // namespace torvane
