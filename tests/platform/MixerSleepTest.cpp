// The audio device's sleep on a real playback device: SDL's dummy driver runs the callback on its own
// thread in real time, into nothing, as a sound card would, so the device can be paused and resumed.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "platform/MixerAudio.h"
#include "platform/PcmSound.h"

namespace torvane {
namespace {

// SDL reads the driver's name when its audio starts, in SetUp.
const bool kEnvironmentSet = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

constexpr int kRate = 44100;

PcmSound Tone(double seconds) {
    PcmSound sound{kRate, 1, {}};
    sound.samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = static_cast<std::int16_t>(8000 * std::sin(0.06 * static_cast<double>(i)));
    return sound;
}

// Waits, a little at a time and at most a few seconds, until `voice` has stopped; false if it never did.
bool EndsSoon(const AudioVoice& voice) {
    for (int i = 0; i < 500 && voice.IsPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !voice.IsPlaying();
}

class MixerSleepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kEnvironmentSet);
        std::string error;
        audio = MixerAudio::OpenDefault(TORVANE_BINARY_DIR, error);
        ASSERT_NE(audio, nullptr) << error;
        voices.reserve(4);  // the tests keep references to their voices
    }
    std::unique_ptr<AudioVoice> VoiceWith(double seconds, bool loop) {
        auto voice = audio->CreateVoice();
        voice->SetClip(audio->MakeClip("tone", Tone(seconds)));
        voice->SetLoop(loop);
        return voice;
    }
    void TearDown() override {
        voices.clear();
        audio.reset();
    }
    std::unique_ptr<MixerAudio> audio;
    std::vector<std::unique_ptr<AudioVoice>> voices;
};

TEST_F(MixerSleepTest, WithNothingToHearTheDeviceSleepsAndTheNextSoundWakesIt) {
    auto& voice = voices.emplace_back(VoiceWith(0.05, false));
    audio->Settle();
    EXPECT_TRUE(audio->Asleep()) << "a device that never played stops its mixer";

    voice->Play();
    EXPECT_FALSE(audio->Asleep());
    ASSERT_TRUE(EndsSoon(*voice)) << "a woken device plays the sound to its end";
    audio->Settle();
    EXPECT_TRUE(audio->Asleep());

    voice->Play();
    EXPECT_FALSE(audio->Asleep());
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(EndsSoon(*voice));
}

TEST_F(MixerSleepTest, ASoundBeingHeardKeepsItAwake) {
    auto& music = voices.emplace_back(VoiceWith(0.5, true));
    auto& click = voices.emplace_back(VoiceWith(0.05, false));
    music->Play();
    click->Play();
    ASSERT_TRUE(EndsSoon(*click));
    audio->Settle();
    EXPECT_FALSE(audio->Asleep()) << "the looping music still plays";
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(MixerSleepTest, MutedVoicesSleepButPlayOnByTheTimeSlept) {
    auto& music = voices.emplace_back(VoiceWith(0.5, true));
    auto& click = voices.emplace_back(VoiceWith(0.2, false));
    music->SetMute(true);
    click->SetMute(true);
    music->Play();
    click->Play();
    audio->Settle();
    ASSERT_TRUE(audio->Asleep()) << "nothing can be heard";

    // The one-shot ends while the device sleeps, as it would have on a running one; the loop goes on.
    EXPECT_TRUE(EndsSoon(*click));
    EXPECT_TRUE(audio->Asleep());
    EXPECT_TRUE(music->IsPlaying());

    music->SetMute(false);
    EXPECT_FALSE(audio->Asleep()) << "unmuting a playing voice makes it heard";
    EXPECT_TRUE(music->IsPlaying());
    audio->Settle();
    EXPECT_FALSE(audio->Asleep());
}

}  // namespace
}  // namespace torvane
