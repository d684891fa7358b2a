// The OpenAL backend heard through a loopback device: nothing plays on a sound card and time passes
// only as the test renders frames, so "stopped after 0.7 s of samples" is exact on any machine.

#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "TempFolder.h"
#include "platform/OpenAlAudio.h"
#include "platform/OpenAlClip.h"
#include "platform/OpenAudioOutput.h"
#include "platform/RecordingAudio.h"
#include "platform/SilentAudio.h"
#include "platform/VoiceLimits.h"

namespace torvane {
namespace {

// OpenAL Soft reads its environment once, on the first call into it, so this runs before any test.
// A driver list naming no real backend leaves alcOpenDevice(NULL) nothing to open, exactly as on a
// machine without a sound card, even where one exists; the loopback device needs no backend.
const bool kEnvironmentSet = [] {
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    return true;
}();

constexpr int kRate = 44100;
// Frames rendered between two looks at the voice's state: the stop is seen up to this late.
constexpr int kChunk = 64;

const std::filesystem::path kAssets = std::filesystem::path(TORVANE_SOURCE_DIR) / "assets";

class OpenAlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kEnvironmentSet);
        std::string error;
        audio = OpenAlAudio::OpenLoopback(kAssets, kRate, error);
        ASSERT_NE(audio, nullptr) << error;
    }

    std::vector<std::int16_t> Render(int frames) {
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
    int FramesUntilStopped(const AudioVoice& voice, int limit) {
        int frames = 0;
        while (voice.IsPlaying()) {
            if (frames >= limit) return -1;
            Render(kChunk);
            frames += kChunk;
        }
        return frames;
    }

    std::shared_ptr<const OpenAlClip> Clip(std::string_view path) {
        auto clip = std::dynamic_pointer_cast<const OpenAlClip>(audio->LoadClip(path));
        EXPECT_NE(clip, nullptr) << path;
        return clip;
    }

    // A voice ready to play `path` once at full volume.
    std::unique_ptr<AudioVoice> VoiceFor(std::string_view path) {
        auto voice = audio->CreateVoice();
        voice->SetClip(audio->LoadClip(path));
        return voice;
    }

    std::unique_ptr<OpenAlAudio> audio;
};

// Loud enough that it cannot be dither or rounding: the committed clips peak far above this.
constexpr int kAudible = 300;
// OpenAL Soft dithers its 16-bit output, so silence comes out as samples of at most one step.
constexpr int kSilent = 1;
// A stopped source is faded out over a few dozen frames rather than cut off (no click); this many
// frames leave room for that tail before a test listens for silence.
constexpr int kStopFade = 256;

TEST_F(OpenAlAudioTest, EveryCommittedClipDecodes) {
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
    }
    EXPECT_GT(found, 0) << "no clips under " << (kAssets / "Sound");
    // The music is the one long clip; a decoder that stopped after its first block would be caught here.
    EXPECT_GT(Clip("Sound/Bgm1")->Seconds(), 20.0);
}

TEST_F(OpenAlAudioTest, AClipIsDecodedOnceAndShared) {
    auto first = audio->LoadClip("Sound/GetCoin");
    auto second = audio->LoadClip("Sound/GetCoin");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_NE(audio->LoadClip("Sound/MergeCoin").get(), first.get());
}

TEST_F(OpenAlAudioTest, AMissingClipIsNoClipAndNoError) {
    test::LogCapture log;
    EXPECT_EQ(audio->LoadClip("Sound/NoSuchClip"), nullptr);
    EXPECT_EQ(audio->LoadClip("NoFolder/GetCoin"), nullptr);
    EXPECT_TRUE(log.Errors().empty());

    auto voice = audio->CreateVoice();
    voice->SetClip(nullptr);
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_LE(Peak(RenderSeconds(0.05)), kSilent);
}

TEST_F(OpenAlAudioTest, AnUndecodableFileIsLoggedOnceAndIsNoClip) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Sound");
    std::ofstream(folder.Path() / "Sound" / "Broken.ogg") << "this is not an ogg file";
    audio.reset();
    std::string error;
    audio = OpenAlAudio::OpenLoopback(folder.Path(), kRate, error);
    ASSERT_NE(audio, nullptr) << error;

    test::LogCapture log;
    EXPECT_EQ(audio->LoadClip("Sound/Broken"), nullptr);
    EXPECT_EQ(audio->LoadClip("Sound/Broken"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Broken.ogg"), std::string::npos) << log.Errors()[0];
}

TEST_F(OpenAlAudioTest, NothingPlayingRendersSilence) {
    auto voice = VoiceFor("Sound/GetCoin");
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_LE(Peak(RenderSeconds(0.1)), kSilent);
}

TEST_F(OpenAlAudioTest, AOneShotSoundsForItsLengthThenStops) {
    auto clip = Clip("Sound/GetCoin");
    auto voice = VoiceFor("Sound/GetCoin");
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_GT(Peak(RenderSeconds(0.1)), kAudible);
    EXPECT_TRUE(voice->IsPlaying());

    int rendered = static_cast<int>(0.1 * kRate);
    int more = FramesUntilStopped(*voice, 10 * kRate);
    ASSERT_GE(more, 0) << "still playing long after the clip's end";
    // Seen stopped within the chunk in which the clip ran out.
    EXPECT_NEAR(rendered + more, clip->Frames(), kChunk);
    Render(kStopFade);
    EXPECT_LE(Peak(RenderSeconds(0.1)), kSilent);
}

TEST_F(OpenAlAudioTest, PlayRestartsAPlayingVoiceFromTheBeginning) {
    auto clip = Clip("Sound/GetCoin");
    auto voice = VoiceFor("Sound/GetCoin");
    voice->Play();
    int half = static_cast<int>(clip->Frames() / 2);
    Render(half);
    voice->Play();
    int frames = FramesUntilStopped(*voice, 10 * kRate);
    ASSERT_GE(frames, 0);
    EXPECT_NEAR(frames, clip->Frames(), kChunk) << "it went on from the middle instead of restarting";
}

TEST_F(OpenAlAudioTest, AMutedVoiceKeepsPlayingSilentlyAndUnmutingBringsItBack) {
    auto clip = Clip("Sound/MergeCoin");
    auto voice = VoiceFor("Sound/MergeCoin");
    voice->SetMute(true);
    voice->Play();
    EXPECT_LE(Peak(RenderSeconds(0.2)), kSilent);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(voice->Mute());
    EXPECT_FLOAT_EQ(voice->Volume(), 1.0f) << "muting must not lose the volume";

    voice->SetMute(false);
    EXPECT_GT(Peak(RenderSeconds(0.1)), kAudible);

    // Muted time counted as played time: the clip still ends at its own length.
    int rendered = static_cast<int>(0.2 * kRate) + static_cast<int>(0.1 * kRate);
    int more = FramesUntilStopped(*voice, 10 * kRate);
    ASSERT_GE(more, 0);
    EXPECT_NEAR(rendered + more, clip->Frames(), kChunk);
}

TEST_F(OpenAlAudioTest, ALoopingVoicePlaysPastTheClipsLength) {
    auto clip = Clip("Sound/GetCoin");
    auto voice = VoiceFor("Sound/GetCoin");
    voice->SetLoop(true);
    voice->Play();
    Render(static_cast<int>(clip->Frames()) * 3);
    EXPECT_TRUE(voice->IsPlaying());
    // The start of the fourth pass is as loud as the start of the first.
    EXPECT_GT(Peak(Render(static_cast<int>(clip->Frames() / 4))), kAudible);

    // Ending the loop lets the current pass finish, so it stops within one length.
    voice->SetLoop(false);
    EXPECT_GE(FramesUntilStopped(*voice, static_cast<int>(clip->Frames()) + kChunk), 0);
}

TEST_F(OpenAlAudioTest, HalfPitchPlaysTwiceAsLong) {
    auto clip = Clip("Sound/GetCoin");
    auto normal = VoiceFor("Sound/GetCoin");
    normal->Play();
    int atOne = FramesUntilStopped(*normal, 10 * kRate);

    auto slow = VoiceFor("Sound/GetCoin");
    slow->SetPitch(0.5f);
    slow->Play();
    int atHalf = FramesUntilStopped(*slow, 10 * kRate);

    ASSERT_GT(atOne, 0);
    ASSERT_GT(atHalf, 0);
    // Each count is late by less than one chunk, and the resampler may hold back a few frames of
    // history at the end; two chunks covers both with room, while a pitch ignored (ratio 1) or applied
    // twice (ratio 4) is tens of thousands of frames off.
    EXPECT_NEAR(atHalf, 2 * clip->Frames(), 2 * kChunk);
    EXPECT_NEAR(atOne, clip->Frames(), kChunk);
    EXPECT_FLOAT_EQ(slow->Pitch(), 0.5f);
}

TEST_F(OpenAlAudioTest, ChangingTheClipStopsTheVoice) {
    auto voice = VoiceFor("Sound/Bgm1");
    voice->Play();
    Render(kChunk);
    ASSERT_TRUE(voice->IsPlaying());

    voice->SetClip(audio->LoadClip("Sound/GetCoin"));
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->Clip()->Path(), "Sound/GetCoin");
    Render(kStopFade);
    EXPECT_LE(Peak(RenderSeconds(0.05)), kSilent) << "the music went on after its clip was taken away";

    voice->Play();
    int frames = FramesUntilStopped(*voice, 10 * kRate);
    EXPECT_NEAR(frames, Clip("Sound/GetCoin")->Frames(), kChunk) << "the new clip should play, not the music";

    voice->SetClip(nullptr);
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->Clip(), nullptr);
}

TEST_F(OpenAlAudioTest, VolumeScalesTheSoundAndValuesAreClamped) {
    auto full = VoiceFor("Sound/MergeCoin");
    full->Play();
    int loud = Peak(RenderSeconds(0.2));
    full->SetClip(nullptr);
    Render(kStopFade);

    auto half = VoiceFor("Sound/MergeCoin");
    half->SetVolume(0.5f);
    half->Play();
    int quiet = Peak(RenderSeconds(0.2));

    ASSERT_GT(loud, kAudible);
    // The same samples at half gain; 10 % allows for rounding and the mixer's gain ramp at the start.
    EXPECT_NEAR(quiet, loud / 2, loud / 10);

    half->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(half->Volume(), 1.0f);
    half->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(half->Volume(), 0.0f);
    half->SetPitch(0.0f);
    EXPECT_FLOAT_EQ(half->Pitch(), kMinPitch);
}

TEST_F(OpenAlAudioTest, ManyVoicesAtOnceAllPlay) {
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < 11; ++i) voices.push_back(VoiceFor("Sound/MergeCoin"));
    for (auto& voice : voices) voice->Play();
    Render(kChunk);
    for (auto& voice : voices) EXPECT_TRUE(voice->IsPlaying());
}

// Each effect send costs every one of OpenAL's voices its state from the start; the game has no effects.
TEST_F(OpenAlAudioTest, TheContextHasNoEffectSends) {
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    ASSERT_NE(device, nullptr);
    ALCint sends = -1;
    alcGetIntegerv(device, ALC_MAX_AUXILIARY_SENDS, 1, &sends);
    EXPECT_EQ(sends, 0);
}

TEST(OpenAudioOutputTest, WithoutASoundCardTheGameGetsASilentDeviceAndOneLogLine) {
    ASSERT_TRUE(kEnvironmentSet);
    test::LogCapture log;
    auto output = OpenAudioOutput(kAssets);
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
