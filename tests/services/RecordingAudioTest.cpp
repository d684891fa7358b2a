// The audio doubles the sound tests stand on: the recording device must end one-shot clips exactly
// when their length has played and never end a looping one, or every channel rule above it is tested
// against a wrong device; the silent device must never report a busy voice.
#include "platform/RecordingAudio.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/SilentAudio.h"

namespace torvane {
namespace {

// One clip played once: its length in seconds at normal pitch, the time steps fed in order, and
// whether the voice is still playing after the last step.
struct TimingCase {
    const char* name;
    double length;
    float pitch;
    bool loop;
    std::vector<double> steps;
    bool playingAfter;
};

// A one-shot lasts its length divided by the pitch: 0.5 s at pitch 0.5 takes 1.0 s, so it still
// plays after 0.9 and has ended at 1.0. Reaching the end exactly counts as ended.
TEST(RecordingAudioTest, PlayingStateFollowsFedTimeLengthAndPitch) {
    const std::vector<TimingCase> cases = {
        {"one-shot before its end", 0.5, 1.0f, false, {0.2, 0.2}, true},
        {"one-shot at its end", 0.5, 1.0f, false, {0.25, 0.25}, false},
        {"one-shot long after its end", 0.5, 1.0f, false, {100.0}, false},
        {"slow pitch plays longer", 0.5, 0.5f, false, {0.9}, true},
        {"slow pitch ends at twice the length", 0.5, 0.5f, false, {1.0}, false},
        {"fast pitch ends sooner", 1.0, 2.0f, false, {0.5}, false},
        {"looping never ends", 0.5, 1.0f, true, {0.5, 10.0, 1000.0}, true},
        {"clip without a length plays until ended", RecordingAudio::kUntilEnded, 1.0f, false, {1e6}, true},
        {"zero-length one-shot ends at the first step", 0.0, 1.0f, false, {1e-6}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAudio audio;
        // The clip must be registered before it is loaded, since an unknown path loads as none and
        // the voice would never play.
        audio.AddClip("Sound/A", c.length);
        auto voice = audio.CreateVoice();
        voice->SetClip(audio.LoadClip("Sound/A"));
        voice->SetLoop(c.loop);
        voice->SetPitch(c.pitch);
        voice->Play();
        // Even the zero-length clip is playing right after Play; a voice ends by time being fed,
        // not by the call itself.
        ASSERT_TRUE(voice->IsPlaying());
        for (double step : c.steps) audio.Advance(step);
        EXPECT_EQ(voice->IsPlaying(), c.playingAfter);
    }
}

// After 2.5 s a 1 s clip has finished two passes and is 0.5 s into the third. Another 0.4 s brings
// it to 0.9, and the last 0.1 s to the end. Comparing the total time with the length would end the
// voice too early.
TEST(RecordingAudioTest, LoopTurnedOffWhilePlayingEndsAtTheEndOfTheCurrentPass) {
    RecordingAudio audio;
    audio.AddClip("Sound/A", 1.0);
    auto voice = audio.CreateVoice();
    voice->SetClip(audio.LoadClip("Sound/A"));
    voice->SetLoop(true);
    voice->Play();
    audio.Advance(2.5);  // half-way through the third pass
    voice->SetLoop(false);
    audio.Advance(0.4);
    EXPECT_TRUE(voice->IsPlaying());
    audio.Advance(0.1);
    EXPECT_FALSE(voice->IsPlaying());
}

// A play is stored as a copy of the settings at that moment, so the changes made between the two
// calls must not reach the first record. The first one also shows the defaults: no loop and pitch
// 1.
TEST(RecordingAudioTest, RecordsEachPlayWithTheSettingsOfThatMoment) {
    RecordingAudio audio;
    audio.AddClip("Sound/A");
    auto made = audio.CreateVoice();
    // The recording device creates RecordingVoice objects, so the cast reaches the play history.
    // The pointer above still owns the voice.
    auto& voice = static_cast<RecordingVoice&>(*made);
    voice.SetClip(audio.LoadClip("Sound/A"));
    voice.SetVolume(0.5f);
    voice.SetMute(true);
    voice.Play();
    voice.SetPitch(0.7f);
    voice.SetMute(false);
    voice.SetLoop(true);
    voice.Play();

    ASSERT_EQ(voice.Plays().size(), 2u);
    const auto& first = voice.Plays()[0];
    EXPECT_EQ(first.clip, "Sound/A");
    EXPECT_FALSE(first.loop);
    EXPECT_FLOAT_EQ(first.volume, 0.5f);
    EXPECT_FLOAT_EQ(first.pitch, 1.0f);
    EXPECT_TRUE(first.mute);
    const auto& second = voice.Plays()[1];
    EXPECT_TRUE(second.loop);
    EXPECT_FLOAT_EQ(second.pitch, 0.7f);
    EXPECT_FALSE(second.mute);
    EXPECT_TRUE(voice.Audible());
}

// The failed load is still listed and the Play call still recorded, with an empty clip name, while
// the voice stays idle. Tests can therefore tell a sound that was asked for but missing from one
// never asked for.
TEST(RecordingAudioTest, MissingClipLoadsAsNoneAndItsVoiceNeverPlays) {
    RecordingAudio audio;
    auto made = audio.CreateVoice();
    auto& voice = static_cast<RecordingVoice&>(*made);
    voice.SetClip(audio.LoadClip("Sound/Nothing"));
    voice.Play();
    EXPECT_EQ(audio.Loads(), std::vector<std::string>{"Sound/Nothing"});
    EXPECT_EQ(voice.Clip(), nullptr);
    EXPECT_FALSE(voice.IsPlaying());
    ASSERT_EQ(voice.Plays().size(), 1u);
    EXPECT_EQ(voice.Plays()[0].clip, "");
}

// Setting a clip stops the voice whether the new one is another clip or none; hearing it takes a
// new Play.
TEST(RecordingAudioTest, ChangingTheClipStopsThePlayingVoice) {
    RecordingAudio audio;
    audio.AddClip("Sound/A");
    audio.AddClip("Sound/B");
    auto voice = audio.CreateVoice();
    voice->SetClip(audio.LoadClip("Sound/A"));
    voice->Play();
    voice->SetClip(audio.LoadClip("Sound/B"));
    EXPECT_FALSE(voice->IsPlaying());
    voice->Play();
    voice->SetClip(nullptr);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST(RecordingAudioTest, VoicesAreListedInCreationOrderWhileTheyExist) {
    RecordingAudio audio;
    auto a = audio.CreateVoice();
    auto b = audio.CreateVoice();
    auto c = audio.CreateVoice();
    // Destroying a voice removes it from the device's list, so no dangling pointer stays there and
    // the third voice moves up to index 1.
    b.reset();
    ASSERT_EQ(audio.Voices().size(), 2u);
    EXPECT_EQ(audio.Voices()[0], a.get());
    EXPECT_EQ(audio.Voices()[1], c.get());
}

TEST(RecordingAudioTest, VolumeAndPitchAreKeptInRange) {
    RecordingAudio recording;
    SilentAudio silent;
    // Runs the same checks on both devices through their common interface. The casts give the list
    // a single element type.
    for (AudioOutput* device : {static_cast<AudioOutput*>(&recording), static_cast<AudioOutput*>(&silent)}) {
        auto voice = device->CreateVoice();
        voice->SetVolume(1.5f);
        EXPECT_FLOAT_EQ(voice->Volume(), 1.0f);
        voice->SetVolume(-0.2f);
        EXPECT_FLOAT_EQ(voice->Volume(), 0.0f);
        voice->SetPitch(0.0f);
        // A pitch of zero would make a clip last forever, as its playing time is its length
        // divided by the pitch, so the value is raised above zero.
        EXPECT_GT(voice->Pitch(), 0.0f);
        voice->SetPitch(0.7f);
        EXPECT_FLOAT_EQ(voice->Pitch(), 0.7f);
    }
}

// No clip loads and Play leaves the voice idle even when looping, so a channel on this device is
// free again at once. The settings are still stored and can be read back.
TEST(RecordingAudioTest, SilentDeviceNeverHasABusyVoice) {
    SilentAudio audio;
    EXPECT_EQ(audio.LoadClip("Sound/Bgm1"), nullptr);
    auto voice = audio.CreateVoice();
    voice->SetLoop(true);
    voice->SetMute(true);
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(voice->Loop());
    EXPECT_TRUE(voice->Mute());
}

}  // namespace
}  // namespace torvane
