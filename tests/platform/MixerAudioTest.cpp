// The mixer heard through a loopback device: nothing plays on a sound card and time passes only as
// the test renders frames, so "stopped after 0.7 s of samples" is exact on any machine. The mix has
// no dither and no limiter, so what a clip sounds like follows from its samples, its volume and its
// pitch alone, and the tests say which samples to expect.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Mixer.h"
#include "platform/MixerAudio.h"
#include "platform/MixerClip.h"
#include "platform/MixerResample.h"
#include "platform/MixerVoice.h"
#include "platform/OpenAudioOutput.h"
#include "platform/RecordingAudio.h"
#include "platform/SilentAudio.h"
#include "platform/VoiceLimits.h"
#include "support/LogCapture.h"

namespace torvane {
namespace {

constexpr int kRate = 44100;
// Frames rendered between two looks at the voice's state: the stop is seen at the first look after
// the clip's last frame.
constexpr int kChunk = 64;

const std::filesystem::path kAssets = std::filesystem::path(TORVANE_SOURCE_DIR) / "assets";

std::int64_t RoundUpToChunk(std::int64_t frames) {
    return (frames + kChunk - 1) / kChunk * kChunk;
}

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override { audio = MixerAudio::OpenLoopback(kAssets, kRate); }

    std::vector<std::int16_t> Render(std::int64_t frames) {
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
        EXPECT_TRUE(audio->RenderLoopback(out));
        return out;
    }
    std::vector<std::int16_t> RenderSeconds(double seconds) {
        return Render(static_cast<int>(seconds * kRate));
    }

    static int Peak(const std::vector<std::int16_t>& samples) {
        int peak = 0;
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    // Frames rendered from now until the voice reports it stopped, in steps of kChunk; -1 if it is
    // still playing after `limit` frames.
    std::int64_t FramesUntilStopped(const AudioVoice& voice, std::int64_t limit) {
        std::int64_t frames = 0;
        while (voice.IsPlaying()) {
            if (frames >= limit) return -1;
            Render(kChunk);
            frames += kChunk;
        }
        return frames;
    }

    std::shared_ptr<const MixerClip> Clip(std::string_view path) {
        auto clip = std::dynamic_pointer_cast<const MixerClip>(audio->LoadClip(path));
        EXPECT_NE(clip, nullptr) << path;
        return clip;
    }

    // A voice ready to play `path` once at full volume.
    std::unique_ptr<AudioVoice> VoiceFor(std::string_view path) {
        auto voice = audio->CreateVoice();
        voice->SetClip(audio->LoadClip(path));
        return voice;
    }

    std::unique_ptr<MixerAudio> audio;
};

// Loud enough that it cannot be rounding: the committed clips peak far above this.
constexpr int kAudible = 300;

// A clip of `frames` frames whose samples follow `wave(frame, channel)`.
PcmSound Made(int rate, int channels, int frames, const std::function<int(int, int)>& wave) {
    PcmSound sound{rate, channels, {}};
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) sound.samples.push_back(static_cast<std::int16_t>(wave(i, c)));
    return sound;
}

// Distinct values frame by frame and side by side, far from full scale.
int Ramp(int frame, int channel) {
    return (channel == 0 ? 1 : -1) * (frame * 37 % 20000);
}

TEST_F(MixerAudioTest, WhatIsHeardFollowsTheSamplesTheVolumeAndThePitch) {
    struct Case {
        const char* name;
        int rate;
        int channels;
        float volume;
        float pitch;
        // The expected output sample of output frame `k` on side `side`, from the clip's samples.
        std::function<double(const PcmSound&, int k, int side)> expected;
    };
    auto at = [](const PcmSound& s, int frame, int side) {
        return static_cast<double>(
            s.samples[static_cast<std::size_t>(frame * s.channels + side % s.channels)]);
    };
    const Case cases[] = {
        {"stereo as it is", kRate, 2, 1.0f, 1.0f, [&](auto& s, int k, int side) { return at(s, k, side); }},
        {"stereo at half volume is half as loud", kRate, 2, 0.5f, 1.0f,
         [&](auto& s, int k, int side) { return 0.5 * at(s, k, side); }},
        {"mono on both sides at equal power", kRate, 1, 1.0f, 1.0f,
         [&](auto& s, int k, int side) { return kMonoSpread * at(s, k, side); }},
        // Half pitch: every other output frame lies halfway between two of the clip's.
        {"half pitch reads each frame twice as slowly", kRate, 2, 1.0f, 0.5f,
         [&](auto& s, int k, int side) {
             return k % 2 == 0 ? at(s, k / 2, side) : (at(s, k / 2, side) + at(s, k / 2 + 1, side)) / 2;
         }},
        {"a clip at half the device's rate is stretched to its length", kRate / 2, 2, 1.0f, 1.0f,
         [&](auto& s, int k, int side) {
             return k % 2 == 0 ? at(s, k / 2, side) : (at(s, k / 2, side) + at(s, k / 2 + 1, side)) / 2;
         }},
        {"double pitch skips every other frame", kRate, 2, 1.0f, 2.0f,
         [&](auto& s, int k, int side) { return at(s, 2 * k, side); }},
    };
    constexpr int kFrames = 2000, kHeard = 900;  // heard: output frames, all within the clip
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PcmSound sound = Made(c.rate, c.channels, kFrames, Ramp);
        auto voice = audio->CreateVoice();
        voice->SetClip(audio->MakeClip("made", sound));
        voice->SetVolume(c.volume);
        voice->SetPitch(c.pitch);
        voice->Play();
        std::vector<std::int16_t> heard = Render(kHeard);
        int wrong = 0;
        for (int k = 0; k < kHeard; ++k)
            for (int side = 0; side < 2; ++side) {
                double want = c.expected(sound, k, side);
                // The mix rounds to the nearest step once; float arithmetic adds less than half a step.
                if (std::abs(heard[static_cast<std::size_t>(2 * k + side)] - want) > 1.0 && wrong++ < 3)
                    ADD_FAILURE() << "frame " << k << " side " << side << ": heard "
                                  << heard[static_cast<std::size_t>(2 * k + side)] << ", expected " << want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(MixerAudioTest, VoicesAddUpAndTheSumIsClippedAtFullScale) {
    auto full = audio->MakeClip(
        "full", Made(kRate, 2, 1000, [](int, int side) { return side == 0 ? 30000 : -30000; }));
    auto a = audio->CreateVoice(), b = audio->CreateVoice();
    a->SetClip(full);
    b->SetClip(full);
    a->SetVolume(0.25f);
    b->SetVolume(0.25f);
    a->Play();
    b->Play();
    std::vector<std::int16_t> quiet = Render(10);
    EXPECT_EQ(quiet[0], 15000);  // 30000 × 0.25, twice
    EXPECT_EQ(quiet[1], -15000);
    a->SetVolume(1.0f);
    b->SetVolume(1.0f);
    std::vector<std::int16_t> loud = Render(10);
    EXPECT_EQ(loud[0], 32767) << "60000 does not fit: it is held at full scale, not wrapped";
    EXPECT_EQ(loud[1], -32768);
}

// A device that takes float gets the same mix as one that takes 16-bit samples, full scale at 1.
TEST(MixerOutputTest, FloatOutputIsTheSameMixScaledToOne) {
    auto mixer = std::make_shared<Mixer>(kRate);
    MixerVoice voice(mixer);
    voice.SetClip(MixerClip::FromSamples("made", Made(kRate, 2, 2000, Ramp)));
    voice.SetLoop(true);
    std::vector<std::int16_t> asShorts(800);
    std::vector<float> asFloats(800);
    voice.Play();
    mixer->Mix(std::span(asShorts));
    voice.Play();
    mixer->Mix(std::span(asFloats));
    for (std::size_t i = 0; i < asShorts.size(); ++i)
        ASSERT_NEAR(asFloats[i] * 32768.0f, asShorts[i], 0.5f) << "sample " << i;
    EXPECT_GT(*std::max_element(asFloats.begin(), asFloats.end()), 0.1f) << "something was heard";
}

TEST_F(MixerAudioTest, EveryCommittedClipDecodes) {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "Sound")) {
        if (entry.path().extension() != ".ogg") continue;
        ++found;
        std::string path = "Sound/" + entry.path().stem().string();
        auto clip = Clip(path);
        if (!clip) continue;
        EXPECT_EQ(clip->Path(), path);
        EXPECT_GT(clip->Frames(), 0) << path;
        EXPECT_GT(clip->SampleRate(), 0) << path;
        EXPECT_TRUE(clip->Channels() == 1 || clip->Channels() == 2) << path;
        if (!clip->Streamed()) {
            EXPECT_EQ(clip->Samples().size(), static_cast<std::size_t>(clip->Frames() * clip->Channels()))
                << path;
        }
    }
    EXPECT_GT(found, 0) << "no clips under " << (kAssets / "Sound");
    // The music is the one long clip; a decoder that stopped after its first block would be caught here.
    EXPECT_GT(Clip("Sound/Bgm1")->Seconds(), 20.0);
}

TEST_F(MixerAudioTest, AClipIsDecodedOnceAndShared) {
    auto first = audio->LoadClip("Sound/GetCoin");
    auto second = audio->LoadClip("Sound/GetCoin");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_NE(audio->LoadClip("Sound/MergeCoin").get(), first.get());
}

TEST_F(MixerAudioTest, AMissingClipIsNoClipAndNoError) {
    test::LogCapture log;
    EXPECT_EQ(audio->LoadClip("Sound/NoSuchClip"), nullptr);
    EXPECT_EQ(audio->LoadClip("NoFolder/GetCoin"), nullptr);
    EXPECT_TRUE(log.Errors().empty());

    auto voice = audio->CreateVoice();
    voice->SetClip(nullptr);
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(Peak(RenderSeconds(0.05)), 0);
}

TEST_F(MixerAudioTest, AnUndecodableFileIsLoggedOnceAndIsNoClip) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Sound");
    std::ofstream(folder.Path() / "Sound" / "Broken.ogg") << "this is not an ogg file";
    audio = MixerAudio::OpenLoopback(folder.Path(), kRate);

    test::LogCapture log;
    EXPECT_EQ(audio->LoadClip("Sound/Broken"), nullptr);
    EXPECT_EQ(audio->LoadClip("Sound/Broken"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Broken.ogg"), std::string::npos) << log.Errors()[0];
}

TEST_F(MixerAudioTest, SamplesThatCannotPlayAreLoggedAndAreNoClip) {
    test::LogCapture log;
    EXPECT_EQ(audio->MakeClip("six", Made(kRate, 6, 100, Ramp)), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("six"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(audio->MakeClip("empty", PcmSound{kRate, 2, {}}), nullptr);
}

TEST_F(MixerAudioTest, NothingPlayingRendersSilence) {
    auto voice = VoiceFor("Sound/GetCoin");
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(Peak(RenderSeconds(0.1)), 0);
}

TEST_F(MixerAudioTest, AOneShotSoundsForItsLengthThenStops) {
    auto clip = Clip("Sound/GetCoin");
    auto voice = VoiceFor("Sound/GetCoin");
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_GT(Peak(Render(10 * kChunk)), kAudible);
    EXPECT_TRUE(voice->IsPlaying());

    std::int64_t more = FramesUntilStopped(*voice, 10 * kRate);
    ASSERT_GE(more, 0) << "still playing long after the clip's end";
    EXPECT_EQ(10 * kChunk + more, RoundUpToChunk(clip->Frames()));
    EXPECT_EQ(Peak(RenderSeconds(0.1)), 0);
}

TEST_F(MixerAudioTest, PlayRestartsAPlayingVoiceFromTheBeginning) {
    auto clip = Clip("Sound/GetCoin");
    auto voice = VoiceFor("Sound/GetCoin");
    voice->Play();
    Render(clip->Frames() / 2);
    voice->Play();
    EXPECT_EQ(FramesUntilStopped(*voice, 10 * kRate), RoundUpToChunk(clip->Frames()))
        << "it went on from the middle instead of restarting";
}

TEST_F(MixerAudioTest, AMutedVoiceKeepsPlayingSilentlyAndUnmutingBringsItBack) {
    auto clip = Clip("Sound/MergeCoin");
    auto voice = VoiceFor("Sound/MergeCoin");
    voice->SetMute(true);
    voice->Play();
    EXPECT_EQ(Peak(Render(100 * kChunk)), 0);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(voice->Mute());
    EXPECT_FLOAT_EQ(voice->Volume(), 1.0f) << "muting must not lose the volume";

    voice->SetMute(false);
    EXPECT_GT(Peak(Render(50 * kChunk)), kAudible);

    // Muted time counted as played time: the clip still ends at its own length.
    std::int64_t more = FramesUntilStopped(*voice, 10 * kRate);
    ASSERT_GE(more, 0);
    EXPECT_EQ(150 * kChunk + more, RoundUpToChunk(clip->Frames()));
}

TEST_F(MixerAudioTest, ALoopingVoiceGoesOnAcrossTheSeamWithoutAGap) {
    // Shorter than a block of the mix, so one block crosses the seam more than once.
    PcmSound sound = Made(kRate, 2, 300, Ramp);
    auto voice = audio->CreateVoice();
    voice->SetClip(audio->MakeClip("loop", sound));
    voice->SetLoop(true);
    voice->Play();
    std::vector<std::int16_t> heard = Render(5000);
    EXPECT_TRUE(voice->IsPlaying());
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], sound.samples[i % sound.samples.size()]) << "at frame " << i / 2;

    // Ending the loop lets the current pass finish: 5000 frames are 16 passes and 200 frames, so
    // 100 frames are left.
    voice->SetLoop(false);
    std::vector<std::int16_t> rest = Render(100);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(rest.back(), sound.samples.back());
    EXPECT_EQ(Peak(Render(10)), 0);
}

TEST_F(MixerAudioTest, HalfPitchPlaysTwiceAsLong) {
    auto clip = Clip("Sound/GetCoin");
    auto normal = VoiceFor("Sound/GetCoin");
    normal->Play();
    std::int64_t atOne = FramesUntilStopped(*normal, 10 * kRate);

    auto slow = VoiceFor("Sound/GetCoin");
    slow->SetPitch(0.5f);
    slow->Play();
    std::int64_t atHalf = FramesUntilStopped(*slow, 10 * kRate);

    EXPECT_EQ(atOne, RoundUpToChunk(clip->Frames()));
    EXPECT_EQ(atHalf, RoundUpToChunk(2 * clip->Frames()));
    EXPECT_FLOAT_EQ(slow->Pitch(), 0.5f);
}

TEST_F(MixerAudioTest, ChangingTheClipStopsTheVoice) {
    auto voice = VoiceFor("Sound/Bgm1");
    voice->Play();
    Render(kChunk);
    ASSERT_TRUE(voice->IsPlaying());

    voice->SetClip(audio->LoadClip("Sound/GetCoin"));
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->Clip()->Path(), "Sound/GetCoin");
    EXPECT_EQ(Peak(RenderSeconds(0.05)), 0) << "the music went on after its clip was taken away";

    voice->Play();
    EXPECT_EQ(FramesUntilStopped(*voice, 10 * kRate), RoundUpToChunk(Clip("Sound/GetCoin")->Frames()))
        << "the new clip should play, not the music";

    voice->SetClip(nullptr);
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->Clip(), nullptr);
}

TEST_F(MixerAudioTest, ValuesAreClamped) {
    auto voice = VoiceFor("Sound/MergeCoin");
    voice->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(voice->Volume(), 1.0f);
    voice->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(voice->Volume(), 0.0f);
    voice->SetPitch(0.0f);
    EXPECT_FLOAT_EQ(voice->Pitch(), kMinPitch);
    voice->Play();
    EXPECT_EQ(Peak(RenderSeconds(0.1)), 0) << "volume 0 is silent";
    EXPECT_TRUE(voice->IsPlaying());
}

TEST_F(MixerAudioTest, VoicesPastTheLimitAreSilentAndLoggedOnce) {
    test::LogCapture log;
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (std::size_t i = 0; i < MixerAudio::kMaxVoices + 3; ++i)
        voices.push_back(VoiceFor("Sound/MergeCoin"));
    for (auto& voice : voices) voice->Play();
    Render(kChunk);
    for (std::size_t i = 0; i < voices.size(); ++i)
        EXPECT_EQ(voices[i]->IsPlaying(), i < MixerAudio::kMaxVoices) << "voice " << i;
    EXPECT_EQ(log.Errors().size(), 1u);
    voices.pop_back();
    voices.erase(voices.begin());
    EXPECT_NE(dynamic_cast<MixerVoice*>(audio->CreateVoice().get()), nullptr)
        << "a voice given back is free again";
}

TEST(OpenAudioOutputTest, WithoutASoundCardTheGameGetsASilentDeviceAndOneLogLine) {
    // A driver that exists nowhere: SDL's audio cannot start, exactly as on a machine without a card.
    setenv("SDL_AUDIODRIVER", "torvane-no-such-driver", 1);
    test::LogCapture log;
    auto output = OpenAudioOutput(kAssets);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(output, nullptr);
    EXPECT_NE(dynamic_cast<SilentAudio*>(output.get()), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(output->CreateVoice(), nullptr);
}

TEST(OpenAudioOutputTest, AnOpenedDeviceIsHandedOnWithoutALogLine) {
    test::LogCapture log;
    RecordingAudio* opened = nullptr;
    auto output = OpenAudioOutput(kAssets, [&](const std::filesystem::path&, std::string&) {
        auto device = std::make_unique<RecordingAudio>();
        opened = device.get();
        return std::unique_ptr<AudioOutput>(std::move(device));
    });
    EXPECT_EQ(output.get(), opened);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(OpenAudioOutputTest, AFailedOpeningIsLoggedWithItsReason) {
    test::LogCapture log;
    auto output = OpenAudioOutput(kAssets, [](const std::filesystem::path&, std::string& error) {
        error = "device unplugged";
        return std::unique_ptr<AudioOutput>();
    });
    EXPECT_NE(dynamic_cast<SilentAudio*>(output.get()), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("device unplugged"), std::string::npos);
}

}  // namespace
}  // namespace torvane
