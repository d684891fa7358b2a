// The streamed music against the same samples played from one buffer, both heard through a loopback
// device: a stream that lost, repeated or misplaced a stretch, or broke the loop's seam, would differ.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/OpenAlAudio.h"
#include "platform/OpenAlClip.h"

namespace torvane {
namespace {

const bool kEnvironmentSet = [] {
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    return true;
}();

constexpr int kRate = 44100;
const std::filesystem::path kAssets = std::filesystem::path(TORVANE_SOURCE_DIR) / "assets";

PcmSound DecodeWhole(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    EXPECT_NE(sound, nullptr) << file;
    if (!sound) return {};
    PcmSound pcm{info.samplerate, info.channels,
                 std::vector<std::int16_t>(static_cast<std::size_t>(info.frames * info.channels))};
    sf_count_t read = sf_readf_short(sound, pcm.samples.data(), info.frames);
    pcm.samples.resize(static_cast<std::size_t>(read * info.channels));
    sf_close(sound);
    return pcm;
}

// `seconds` of what `voice` plays alone, the frame loop settling the device four times a second.
std::vector<std::int16_t> Hear(OpenAlAudio& audio, AudioVoice& voice, double seconds, bool& playingAtEnd) {
    constexpr int kStep = kRate / 4;
    std::vector<std::int16_t> heard;
    std::vector<std::int16_t> out(static_cast<std::size_t>(kStep) * 2);
    voice.Play();
    for (int done = 0; done < seconds * kRate; done += kStep) {
        EXPECT_TRUE(audio.RenderLoopback(out));
        heard.insert(heard.end(), out.begin(), out.end());
        audio.Settle();
    }
    playingAtEnd = voice.IsPlaying();
    voice.SetClip(nullptr);
    EXPECT_TRUE(audio.RenderLoopback(out));  // the stopped voice's fade-out, heard by neither
    return heard;
}

TEST(OpenAlStream, TheStreamedMusicSoundsLikeItsWholeBufferOnceAndLooping) {
    ASSERT_TRUE(kEnvironmentSet);
    std::string error;
    auto audio = OpenAlAudio::OpenLoopback(kAssets, kRate, error);
    ASSERT_NE(audio, nullptr) << error;
    auto streamed = std::dynamic_pointer_cast<const OpenAlClip>(audio->LoadClip("Sound/Bgm1"));
    ASSERT_NE(streamed, nullptr);
    EXPECT_TRUE(streamed->Streamed()) << "the music is not decoded ahead";
    auto whole = std::dynamic_pointer_cast<const OpenAlClip>(
        audio->MakeClip("whole", DecodeWhole(kAssets / "Sound/Bgm1.ogg")));
    ASSERT_NE(whole, nullptr);
    ASSERT_FALSE(whole->Streamed());
    ASSERT_EQ(whole->Frames(), streamed->Frames());
    EXPECT_FALSE(std::dynamic_pointer_cast<const OpenAlClip>(audio->LoadClip("Sound/GetCoin"))->Streamed());

    // Past the clip's end: a one-shot ends there, a loop goes on across the seam.
    const double seconds = whole->Seconds() + 1.5;
    for (bool loop : {false, true}) {
        auto voice = audio->CreateVoice();
        voice->SetLoop(loop);
        voice->SetVolume(0.5f);
        bool streamPlaying = false, bufferPlaying = false;
        voice->SetClip(streamed);
        std::vector<std::int16_t> fromStream = Hear(*audio, *voice, seconds, streamPlaying);
        voice->SetClip(whole);
        std::vector<std::int16_t> fromBuffer = Hear(*audio, *voice, seconds, bufferPlaying);

        EXPECT_EQ(streamPlaying, loop);
        EXPECT_EQ(bufferPlaying, loop);
        ASSERT_EQ(fromStream.size(), fromBuffer.size());
        std::size_t differing = 0, firstDifference = fromStream.size();
        int loudest = 0;
        for (std::size_t i = 0; i < fromStream.size(); ++i) {
            loudest = std::max(loudest, std::abs(static_cast<int>(fromBuffer[i])));
            // OpenAL Soft dithers its 16-bit output: a step either way is the same sound.
            if (std::abs(fromStream[i] - fromBuffer[i]) > 2) {
                ++differing;
                firstDifference = std::min(firstDifference, i);
            }
        }
        EXPECT_GT(loudest, 1000) << "the music is heard at all";
        EXPECT_EQ(differing, 0u) << (loop ? "looping" : "once") << ": first at "
                                 << firstDifference / 2.0 / kRate << " s";
    }
}

}  // namespace
}  // namespace torvane
