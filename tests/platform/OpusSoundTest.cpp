// The Opus track's head read and refused as libopus alone can play it, and the sound trimmed at both
// ends as the file asks: the pre-skip at the start, the discard padding at the end.
#include "platform/webm/OpusSound.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Head(int version, int channels, int preSkip, int gain, int family) {
    Bytes head = {'O',
                  'p',
                  'u',
                  's',
                  'H',
                  'e',
                  'a',
                  'd',
                  static_cast<std::uint8_t>(version),
                  static_cast<std::uint8_t>(channels)};
    head.push_back(static_cast<std::uint8_t>(preSkip));
    head.push_back(static_cast<std::uint8_t>(preSkip >> 8));
    head.insert(head.end(), {0x80, 0xBB, 0, 0});  // 48 kHz input
    head.push_back(static_cast<std::uint8_t>(gain));
    head.push_back(static_cast<std::uint8_t>(gain >> 8));
    head.push_back(static_cast<std::uint8_t>(family));
    return head;
}

TEST(OpusSoundTest, HeadsAreReadOrRefused) {
    struct Case {
        const char* name;
        Bytes head;
        bool ok;
        int channels, preSkip, gain;
    };
    Bytes noMagic = Head(1, 1, 312, 0, 0);
    noMagic[0] = 'o';
    Bytes cut = Head(1, 1, 0, 0, 0);
    cut.pop_back();
    const Case cases[] = {
        {"mono", Head(1, 1, 312, 0, 0), true, 1, 312, 0},
        {"stereo with a gain", Head(1, 2, 3840, -256, 0), true, 2, 3840, -256},
        {"a minor version", Head(15, 1, 0, 0, 0), true, 1, 0, 0},
        {"a major version", Head(16, 1, 0, 0, 0), false, 0, 0, 0},
        {"no magic", noMagic, false, 0, 0, 0},
        {"cut", cut, false, 0, 0, 0},
        {"surround", Head(1, 6, 312, 0, 1), false, 0, 0, 0},
        {"no channels", Head(1, 0, 312, 0, 0), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto head = ReadOpusHead(c.head, error);
        ASSERT_EQ(head.has_value(), c.ok) << c.name << ": " << error;
        if (!head) {
            EXPECT_FALSE(error.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(head->channels, c.channels) << c.name;
        EXPECT_EQ(head->preSkip, c.preSkip) << c.name;
        EXPECT_EQ(head->gainQ8, c.gain) << c.name;
    }
}

// The intro's own packets (121 of 960 samples) with its head's pre-skip and its last block's padding
// changed: each trims exactly what it says.
TEST(OpusSoundTest, PreSkipAndDiscardPaddingTrimTheSound) {
    std::string error;
    auto file =
        LoadWebm(std::filesystem::path(TORVANE_SOURCE_DIR) / "assets" / "Video" / "Intro.webm", error);
    ASSERT_TRUE(file) << error;
    WebmTrack track = *file->FindTrack(WebmTrack::kAudio, "A_OPUS");
    struct Case {
        int preSkip;
        std::int64_t lastPaddingNs;
        std::size_t samples;
    };
    const Case cases[] = {
        {312, 13500000, 115200},  // as the file is
        {0, 13500000, 115512},   {312, 0, 115848},
        {0, 0, 116160},          {2000, 0, 114160},  // a pre-skip longer than one packet
        {312, 20000000, 114888},                     // the whole last packet
        {0, -5000000, 116160},                       // negative padding asks for nothing
    };
    for (const Case& c : cases) {
        WebmFile changed = *file;
        WebmTrack head = track;
        head.codecPrivate[10] = static_cast<std::uint8_t>(c.preSkip);
        head.codecPrivate[11] = static_cast<std::uint8_t>(c.preSkip >> 8);
        changed.blocks.back().discardPaddingNs = c.lastPaddingNs;
        PcmSound sound = DecodeOpusSound(changed, head, error);
        EXPECT_EQ(sound.samples.size(), c.samples)
            << "pre-skip " << c.preSkip << ", padding " << c.lastPaddingNs;
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.sampleRate, 48000);
    }
}

// An empty packet and a broken one in the middle of the intro's sound: each is left out, nothing is
// concealed in its place, and the packets around it still play.
TEST(OpusSoundTest, EmptyAndBrokenPacketsAreLeftOut) {
    std::string error;
    auto file =
        LoadWebm(std::filesystem::path(TORVANE_SOURCE_DIR) / "assets" / "Video" / "Intro.webm", error);
    ASSERT_TRUE(file) << error;
    const WebmTrack track = *file->FindTrack(WebmTrack::kAudio, "A_OPUS");
    std::vector<WebmBlock*> packets;
    for (WebmBlock& block : file->blocks)
        if (block.track == track.number) packets.push_back(&block);
    ASSERT_EQ(packets.size(), 121u);
    packets[40]->size = 0;
    // A code 3 packet whose frame count byte says none: libopus refuses it.
    file->bytes[packets[80]->offset] |= 0x03;
    file->bytes[packets[80]->offset + 1] = 0;
    PcmSound sound = DecodeOpusSound(*file, track, error);
    EXPECT_EQ(sound.samples.size(), 115200u - 2 * 960) << error;
}

}  // namespace
}  // namespace torvane
