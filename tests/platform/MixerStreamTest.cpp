// The streamed music against the same samples played from one buffer, both heard through a loopback
// device: a stream that lost, repeated or misplaced a stretch, or broke the loop's seam, would differ.
// Both go through the same mix, which has no dither, so they must agree sample for sample.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Mixer.h"
#include "platform/MixerAudio.h"
#include "platform/MixerClip.h"
#include "platform/MixerResample.h"
#include "platform/MixerSleep.h"
#include "platform/MixerVoice.h"

namespace torvane {
namespace {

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
std::vector<std::int16_t> Hear(MixerAudio& audio, AudioVoice& voice, double seconds, bool& playingAtEnd) {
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
    return heard;
}

// The music as the mix should hear it at full volume: mono, spread to both sides.
std::int16_t Heard(const PcmSound& whole, std::int64_t frame) {
    return static_cast<std::int16_t>(
        std::lrint(kMonoSpread * whole.samples[static_cast<std::size_t>(frame)]));
}

class MixerStreamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(whole.channels, 1) << "the checks below read the music as mono";
        music = audio->CreateVoice();
        music->SetClip(audio->LoadClip("Sound/Bgm1"));
    }
    std::vector<std::int16_t> Render(std::int64_t frames) {
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
        EXPECT_TRUE(audio->RenderLoopback(out));
        return out;
    }
    std::unique_ptr<MixerAudio> audio = MixerAudio::OpenLoopback(kAssets, kRate);
    PcmSound whole = DecodeWhole(kAssets / "Sound/Bgm1.ogg");
    std::unique_ptr<AudioVoice> music;
};

TEST_F(MixerStreamTest, TheStreamedMusicSoundsLikeItsWholeBufferOnceAndLooping) {
    auto streamed = std::dynamic_pointer_cast<const MixerClip>(audio->LoadClip("Sound/Bgm1"));
    ASSERT_NE(streamed, nullptr);
    EXPECT_TRUE(streamed->Streamed()) << "the music is not decoded ahead";
    auto whole = std::dynamic_pointer_cast<const MixerClip>(
        audio->MakeClip("whole", DecodeWhole(kAssets / "Sound/Bgm1.ogg")));
    ASSERT_NE(whole, nullptr);
    ASSERT_FALSE(whole->Streamed());
    ASSERT_EQ(whole->Frames(), streamed->Frames());
    EXPECT_FALSE(std::dynamic_pointer_cast<const MixerClip>(audio->LoadClip("Sound/GetCoin"))->Streamed());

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
            if (fromStream[i] != fromBuffer[i]) {
                ++differing;
                firstDifference = std::min(firstDifference, i);
            }
        }
        EXPECT_GT(loudest, 1000) << "the music is heard at all";
        EXPECT_EQ(differing, 0u) << (loop ? "looping" : "once") << ": first at "
                                 << firstDifference / 2.0 / kRate << " s";
    }
}

TEST_F(MixerStreamTest, AFrameLoopHeldUpPastTheDecodedPartPausesTheMusicWhereItWas) {
    music->Play();
    // Ten seconds without a Settle: far more than is ever decoded ahead.
    std::vector<std::int16_t> held = Render(10 * kRate);
    std::size_t decoded = 0;
    while (decoded < held.size() / 2 && held[2 * decoded] == Heard(whole, static_cast<std::int64_t>(decoded)))
        ++decoded;
    EXPECT_GT(decoded, static_cast<std::size_t>(kRate)) << "at least a second is decoded ahead";
    EXPECT_LT(decoded, static_cast<std::size_t>(5 * kRate))
        << "the stream holds a few seconds, not the whole clip";
    // After the decoded part: silence, not a repeat of old frames.
    for (std::size_t i = decoded + 1; i < held.size() / 2; ++i) ASSERT_EQ(held[2 * i], 0) << "at frame " << i;
    EXPECT_TRUE(music->IsPlaying());

    audio->Settle();
    std::vector<std::int16_t> resumed = Render(kRate / 2);
    for (std::size_t i = 0; i < resumed.size() / 2; ++i)
        ASSERT_EQ(resumed[2 * i], Heard(whole, static_cast<std::int64_t>(decoded + i))) << "at frame " << i;
}

TEST_F(MixerStreamTest, EndingTheLoopLetsThePassBeingHeardFinish) {
    const auto frames = static_cast<std::int64_t>(whole.samples.size());
    music->SetLoop(true);
    music->Play();
    // Up to a second before the seam, settled as the frame loop would: the next pass is decoded by now.
    std::int64_t heard = 0;
    for (; heard < frames - kRate; heard += kRate / 4) {
        Render(kRate / 4);
        audio->Settle();
    }
    music->SetLoop(false);
    audio->Settle();
    std::int64_t left = frames - heard;
    std::vector<std::int16_t> rest = Render(left);
    EXPECT_EQ(rest[2 * static_cast<std::size_t>(left - 1)], Heard(whole, frames - 1));
    EXPECT_FALSE(music->IsPlaying()) << "it stops at the seam";
    audio->Settle();
    std::vector<std::int16_t> after = Render(kRate / 4);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::int16_t s) { return s == 0; }))
        << "what was decoded past the seam is not heard";
}

// The music muted while the device sleeps (the sound switched off) plays on in time, and unmuting
// brings it back where a running device would have, decoded from there. The mixer is driven by hand
// here, with a device whose pause only counts, so the time slept is the test's own.
TEST_F(MixerStreamTest, MutedMusicComesBackWhereTheTimeSleptBroughtIt) {
    auto mixer = std::make_shared<Mixer>(kRate);
    int pauses = 0;
    auto sleep = std::make_shared<MixerSleep>([&](bool paused) { pauses += paused ? 1 : -1; });
    MixerVoice voice(mixer, sleep);
    voice.SetClip(audio->LoadClip("Sound/Bgm1"));
    voice.SetLoop(true);
    voice.SetMute(true);
    voice.Play();
    sleep->SleepIfSilent();
    ASSERT_TRUE(sleep->Asleep());
    const auto slept = std::chrono::milliseconds(300);
    std::this_thread::sleep_for(slept);
    EXPECT_TRUE(voice.IsPlaying());
    voice.SetMute(false);
    EXPECT_FALSE(sleep->Asleep());
    EXPECT_EQ(pauses, 0) << "paused once, resumed once";

    std::vector<std::int16_t> heard(2000 * 2);
    mixer->Mix(std::span(heard));
    // Where in the music this is: at least the time slept in, and not much more on a busy machine.
    const auto from = static_cast<std::int64_t>(0.3 * kRate), to = static_cast<std::int64_t>(1.5 * kRate);
    std::int64_t found = -1;
    for (std::int64_t at = from; at < to && found < 0; ++at) {
        bool same = true;
        for (std::size_t k = 0; k < heard.size() / 2 && same; ++k)
            same = heard[2 * k] == Heard(whole, at + static_cast<std::int64_t>(k));
        if (same) found = at;
    }
    EXPECT_GE(found, from) << "not heard from anywhere between 0.3 s and 1.5 s into the music";
}

}  // namespace
}  // namespace torvane
