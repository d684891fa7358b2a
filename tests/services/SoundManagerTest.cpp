// The sound manager's channel rules on a recording device: which channel a sound lands on, when it is
// dropped, what the two switches mute and store, the pitch rules, and what a missing clip does.
#include "services/SoundManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "board/BoardPorts.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "platform/MemoryPrefs.h"
#include "platform/RecordingAudio.h"
#include "services/SoundType.h"

namespace torvane {
namespace {

// Much shorter than the music, so advancing by this time ends the one-shots while the music is
// still in its first pass.
constexpr double kEffectSeconds = 0.5;
constexpr double kMusicSeconds = 30.0;

// Every sound the game has, as its resource: one-shots of half a second, a 30 s music loop.
void AddGameClips(RecordingAudio& audio) {
    // A sound that is not registered loads as none and never keeps its channel busy, so the tests
    // of full channels depend on every name being added here.
    for (std::string_view name : kSoundTypeNames) {
        bool music = name == Name(SoundType::Bgm1);
        audio.AddClip("Sound/" + std::string(name), music ? kMusicSeconds : kEffectSeconds);
    }
    audio.AddClip("Sound/" + std::string(kGatherCardsSound), kEffectSeconds);
}

// Gets from the interface the manager returns to the play history of the recording voice. A voice
// from another device, or a dropped sound's null, is reported as a failure.
RecordingVoice& Recorded(AudioVoice* voice) {
    auto* recording = dynamic_cast<RecordingVoice*>(voice);
    EXPECT_NE(recording, nullptr);
    return *recording;
}

// The device and the store are declared before the world, so they outlive the manager, which holds
// voices made by that device.
class SoundManagerTest : public testing::Test {
  protected:
    SoundManagerTest() { AddGameClips(audio); }

    // Adds the manager without running a frame, for tests of what already holds right after
    // creation.
    SoundManager& Create(int channels = SoundManager::kDefaultChannelCount) {
        return world.CreateNode("SoundManager").AddComponent<SoundManager>(audio, prefs, channels);
    }
    // The manager and one frame of the world.
    SoundManager& Started(int channels = SoundManager::kDefaultChannelCount) {
        SoundManager& manager = Create(channels);
        world.Step();
        return manager;
    }
    // Uses the bounds-checked access, so a wrong index throws instead of reading past the
    // channels.
    RecordingVoice& Channel(const SoundManager& manager, size_t index) {
        return Recorded(manager.AudioChannels().at(index).get());
    }
    // Sums the plays of all living voices, finished ones and the music channel included, so a
    // sound that landed on an unexpected channel is counted too.
    int PlayCount() const {
        int plays = 0;
        for (const RecordingVoice* voice : audio.Voices()) plays += static_cast<int>(voice->Plays().size());
        return plays;
    }

    RecordingAudio audio;
    MemoryPrefs prefs;
    World world;
};

// The count covers the effect channels; the music channel is always added on top, so 3 gives four
// voices. Zero and negative counts leave the music channel alone.
TEST_F(SoundManagerTest, ChannelsAreMadeWhenAddedWithTheCountTheSceneSets) {
    struct Case {
        int count;
        size_t effectChannels;
    };
    for (Case c : {Case{10, 10}, Case{3, 3}, Case{0, 0}, Case{-4, 0}}) {
        SCOPED_TRACE(c.count);
        // A device of its own for each row, so its voice list holds nothing from earlier rows.
        RecordingAudio device;
        SoundManager& manager = world.CreateNode("m").AddComponent<SoundManager>(device, prefs, c.count);
        // Made at creation, before the first frame: the music channel last.
        EXPECT_EQ(manager.AudioChannels().size(), c.effectChannels);
        // Not ASSERT: the manager must be gone before `device` is.
        EXPECT_EQ(device.Voices().size(), c.effectChannels + 1);
        EXPECT_EQ(device.Voices().back(), manager.MusicChannel());
        for (size_t i = 0; i < c.effectChannels && i < device.Voices().size(); ++i)
            EXPECT_EQ(device.Voices()[i], manager.AudioChannels()[i].get());
        // The device dies at the end of this pass while the world lives on, so the manager has to
        // be destroyed here. The step lets the world carry out the removal.
        manager.GetNode().Destroy();
        world.Step();
    }
}

// Music started through PlayAudio takes up an effect channel. It holds channel 0, nine effects
// fill channels 1 to 9, and the tenth effect finds none free, returns null and logs one error.
TEST_F(SoundManagerTest, WithMusicOnTenChannelsTheTenthEffectIsDroppedAndLogged) {
    SoundManager& manager = Started();
    test::LogCapture log;
    AudioVoice* music = manager.PlayAudio("Bgm1", true, 0.5f);
    ASSERT_EQ(music, manager.AudioChannels()[0].get());

    const std::vector<std::string_view> effects = {"Card",       "GetCoin",    "MergeCoin",
                                                   "MergeSpear", "GetShield2", "CanNotDrag",
                                                   "KeyBoard1",  "GetShield3", "GetCoinScore"};
    for (size_t i = 0; i < effects.size(); ++i) {
        SCOPED_TRACE(effects[i]);
        AudioVoice* channel = manager.PlayAudio(effects[i], false, 1.0f);
        // Channels are taken in creation order, so effect i lands on channel i + 1, right behind
        // the music.
        ASSERT_EQ(channel, manager.AudioChannels()[i + 1].get());
        EXPECT_EQ(Channel(manager, i + 1).Plays().back().clip, "Sound/" + std::string(effects[i]));
        EXPECT_TRUE(channel->IsPlaying());
    }
    EXPECT_TRUE(log.All().empty());

    EXPECT_EQ(manager.PlayAudio("ButtonClick2", false, 1.0f), nullptr);
    ASSERT_EQ(log.All().size(), 1u);
    EXPECT_EQ(log.All()[0].level, Log::Level::Error);
    EXPECT_EQ(log.All()[0].category, "sound");
    EXPECT_EQ(log.All()[0].message, "null == audio source");
    // Dropped, not queued and not stealing a channel: nothing new played, the music kept its clip.
    EXPECT_EQ(PlayCount(), 10);
    EXPECT_EQ(Channel(manager, 0).ClipPath(), "Sound/Bgm1");
    EXPECT_TRUE(music->IsPlaying());
}

// A channel becomes free when its clip ends, and a looping clip never ends by itself, so channel 0
// stays taken however much time passes.
TEST_F(SoundManagerTest, EndedEffectFreesItsChannelButTheLoopingMusicNeverDoes) {
    SoundManager& manager = Started();
    AudioVoice* music = manager.PlayAudio("Bgm1", true, 0.5f);
    for (int i = 0; i < 9; ++i) ASSERT_NE(manager.PlayAudio("GetCoin", false, 1.0f), nullptr);

    // Ends one effect in the middle without moving time. With the others still busy, channel 4 is
    // the only one free, and FindAudioChannel finds it without claiming it, so the next sound can
    // use it.
    Channel(manager, 4).End();
    EXPECT_EQ(manager.FindAudioChannel(), manager.AudioChannels()[4].get());
    EXPECT_EQ(manager.PlayAudio("MergeCoin", false, 1.0f), manager.AudioChannels()[4].get());

    // Half a second ends every one-shot, the new one on channel 4 included; the music is still
    // playing.
    audio.Advance(kEffectSeconds);
    EXPECT_TRUE(music->IsPlaying());
    // The first idle channel in creation order, not the one that ended last.
    EXPECT_EQ(manager.PlayAudio("Card", false, 1.0f), manager.AudioChannels()[1].get());

    // Time for a hundred passes of the music. The effect on channel 1 has ended as well, so that
    // is again the first free one.
    audio.Advance(100 * kMusicSeconds);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(manager.FindAudioChannel(), manager.AudioChannels()[1].get());
}

// No sound has ended, so the three land on channels 0, 1 and 2. The record is taken at the moment
// of Play, so the clip, loop and volume must be set before the manager starts the voice.
TEST_F(SoundManagerTest, PlayAudioPlaysTheNamedClipWithTheGivenLoopAndVolume) {
    struct Case {
        std::string_view name;
        bool loop;
        float volume;
    };
    SoundManager& manager = Started();
    const std::vector<Case> cases = {
        {"Bgm1", true, 0.5f}, {"Card3", false, 1.0f}, {"ButtonClick1", false, 0.25f}};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        manager.PlayAudio(cases[i].name, cases[i].loop, cases[i].volume);
        const auto& played = Channel(manager, i).Plays();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].clip, "Sound/" + std::string(cases[i].name));
        EXPECT_EQ(played[0].loop, cases[i].loop);
        EXPECT_FLOAT_EQ(played[0].volume, cases[i].volume);
    }
}

// The switch mutes sounds and does not stop them. A sound started while it is off runs silently,
// so turning the switch on half-way makes the rest of it heard.
TEST_F(SoundManagerTest, AfterStopSoundANewEffectPlaysMutedAndResumeSoundMakesItHeard) {
    SoundManager& manager = Started();
    manager.StopSound();
    EXPECT_FALSE(manager.SoundOpen());
    EXPECT_EQ(prefs.GetInt(SoundManager::kSoundKey), SoundManager::SOUND_MUTE);

    RecordingVoice& effect = Recorded(manager.PlayAudio("GetCoin", false, 1.0f));
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(effect.Plays().back().mute);
    EXPECT_FALSE(effect.Audible());

    // Only half of the effect has passed; after its full length it would have ended and could not
    // become audible.
    audio.Advance(kEffectSeconds / 2);
    manager.ResumeSound();
    EXPECT_TRUE(manager.SoundOpen());
    EXPECT_EQ(prefs.GetInt(SoundManager::kSoundKey), SoundManager::SOUND_OPEN);
    EXPECT_TRUE(effect.Audible());
}

// Which switch governs a sound depends on its channel, not on its clip. This music plays on an
// effect channel, so StopMusic changes only the separate music channel and the stored value, while
// StopSound silences it.
TEST_F(SoundManagerTest, EffectsSwitchSilencesTheBackgroundMusicAndTheMusicSwitchDoesNot) {
    SoundManager& manager = Started();
    RecordingVoice& music = Recorded(manager.PlayAudio("Bgm1", true, 0.5f));

    manager.StopMusic();
    EXPECT_FALSE(manager.MusicOpen());
    EXPECT_TRUE(manager.MusicChannel()->Mute());
    EXPECT_EQ(prefs.GetInt(SoundManager::kMusicKey), SoundManager::SOUND_MUTE);
    EXPECT_TRUE(music.Audible());
    EXPECT_TRUE(manager.SoundOpen());
    EXPECT_EQ(prefs.GetInt(SoundManager::kSoundKey), SoundManager::SOUND_OPEN);

    manager.StopSound();
    EXPECT_FALSE(music.Audible());
    // Muted but still running, so it carries on from its current position when the sound is turned
    // on again.
    EXPECT_TRUE(music.IsPlaying());

    // Turning the music on must not undo the effects switch, so the music on the effect channel
    // stays silent.
    manager.ResumeMusic();
    EXPECT_FALSE(manager.MusicChannel()->Mute());
    EXPECT_EQ(prefs.GetInt(SoundManager::kMusicKey), SoundManager::SOUND_OPEN);
    EXPECT_FALSE(music.Audible());

    manager.ResumeSound();
    EXPECT_TRUE(music.Audible());
}

// A stored 1 means on and 2 means off. A missing key counts as on and is written as 1, while any
// other value also counts as on but stays in the store as it was. The two keys are handled
// independently.
TEST(SoundManagerSwitchesTest, StoredSwitchesAreAppliedAsSoonAsTheManagerIsAdded) {
    struct Case {
        const char* name;
        // An empty optional leaves the key out of the store, which is a different case from a
        // stored 0.
        std::optional<int> storedSound, storedMusic;
        bool soundOpen, musicOpen;
        int soundAfter, musicAfter;
    };
    const std::vector<Case> cases = {
        {"first start stores on under both keys", {}, {}, true, true, 1, 1},
        {"both stored on", 1, 1, true, true, 1, 1},
        {"both stored off", 2, 2, false, false, 2, 2},
        {"effects on, music off", 1, 2, true, false, 1, 2},
        {"effects off, music never stored", 2, {}, false, true, 2, 1},
        {"0 under SoundZelk is ignored and kept", 0, {}, true, true, 0, 1},
        {"other values are ignored and kept", 3, -1, true, true, 3, -1},
        {"off next to an ignored value", 2, 7, false, true, 2, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAudio audio;
        MemoryPrefs prefs;
        if (c.storedSound) prefs.SetInt(SoundManager::kSoundKey, *c.storedSound);
        if (c.storedMusic) prefs.SetInt(SoundManager::kMusicKey, *c.storedMusic);
        World world;
        // No frame yet: whatever plays next must already follow the stored switches.
        SoundManager& manager = world.CreateNode("SoundManager").AddComponent<SoundManager>(audio, prefs);
        EXPECT_EQ(manager.SoundOpen(), c.soundOpen);
        EXPECT_EQ(manager.MusicOpen(), c.musicOpen);
        // The default of -100 is no expected value, so a key that was never written cannot pass
        // for a stored one.
        EXPECT_EQ(prefs.GetInt(SoundManager::kSoundKey, -100), c.soundAfter);
        EXPECT_EQ(prefs.GetInt(SoundManager::kMusicKey, -100), c.musicAfter);
        for (const auto& channel : manager.AudioChannels()) EXPECT_EQ(channel->Mute(), !c.soundOpen);
        EXPECT_EQ(manager.MusicChannel()->Mute(), !c.musicOpen);
    }
}

// Adding the manager to an inactive node puts off reading the store, so it reports the default,
// on, despite the stored off. The first activation applies the stored value at once.
TEST_F(SoundManagerTest, StoredSwitchesAreReadOnceAtFirstActivationOnly) {
    prefs.SetInt(SoundManager::kSoundKey, SoundManager::SOUND_MUTE);
    Node& node = world.CreateNode("SoundManager");
    node.SetActive(false);
    SoundManager& manager = node.AddComponent<SoundManager>(audio, prefs);
    world.StepFrames(3);
    EXPECT_TRUE(manager.SoundOpen()) << "not active yet";

    node.SetActive(true);
    EXPECT_FALSE(manager.SoundOpen()) << "applied on activation, before its first frame";

    // A later change of the store, or a re-activation, is not read again.
    prefs.SetInt(SoundManager::kSoundKey, SoundManager::SOUND_OPEN);
    // Switches the node off and on again to show that a second activation keeps the current state:
    // the store now says on, but the manager stays off.
    node.SetActive(false);
    world.Step();
    node.SetActive(true);
    world.StepFrames(3);
    EXPECT_FALSE(manager.SoundOpen());
    EXPECT_TRUE(manager.AudioChannels()[0]->Mute());
}

// ChangePitch touches the channels playing at that moment and no others, while ResumePitch resets
// all of them. The pitch belongs to the channel and not to the sound, so it carries over to the
// next sound played there.
TEST_F(SoundManagerTest, ChangePitchSlowsOnlyChannelsPlayingNowUntilResumePitch) {
    SoundManager& manager = Started();
    manager.PlayAudio("GetCoin", false, 1.0f);    // channel 0
    manager.PlayAudio("MergeCoin", false, 1.0f);  // channel 1
    manager.PlayMusic("Bgm1", true, 0.5f);

    manager.ChangePitch();
    EXPECT_FLOAT_EQ(Channel(manager, 0).Pitch(), SoundManager::kSlowPitch);
    EXPECT_FLOAT_EQ(Channel(manager, 1).Pitch(), SoundManager::kSlowPitch);
    for (size_t i = 2; i < manager.AudioChannels().size(); ++i)
        EXPECT_FLOAT_EQ(Channel(manager, i).Pitch(), 1.0f);
    EXPECT_FLOAT_EQ(manager.MusicChannel()->Pitch(), 1.0f) << "the music channel is not an effect channel";

    // A new sound keeps the pitch its channel last had: slow on a reused slowed channel, normal on one
    // that was idle at the call.
    Channel(manager, 0).End();
    // Lands on channel 0, which was just freed but is still slowed.
    manager.PlayAudio("Card", false, 1.0f);
    EXPECT_FLOAT_EQ(Channel(manager, 0).Plays().back().pitch, SoundManager::kSlowPitch);
    // Channels 0 and 1 are both busy, so this one goes to channel 2, which was idle during
    // ChangePitch and kept normal pitch.
    manager.PlayAudio("Card", false, 1.0f);
    EXPECT_FLOAT_EQ(Channel(manager, 2).Plays().back().pitch, 1.0f);

    // Makes channel 1 idle before the reset, to show that ResumePitch reaches idle channels as
    // well as playing ones.
    Channel(manager, 1).End();
    manager.ResumePitch();
    for (size_t i = 0; i < manager.AudioChannels().size(); ++i)
        EXPECT_FLOAT_EQ(Channel(manager, i).Pitch(), 1.0f);
}

// Channel 0 first gets a real clip, so the test can tell whether the missing one replaces it.
// Keeping the old clip would play GetCoin under the wrong name.
TEST_F(SoundManagerTest, MissingClipPlaysSilentlyWithoutALog) {
    SoundManager& manager = Started();
    manager.PlayAudio("GetCoin", false, 1.0f);
    Channel(manager, 0).End();

    test::LogCapture log;
    AudioVoice* channel = manager.PlayAudio("NoSuchSound", false, 1.0f);
    ASSERT_EQ(channel, manager.AudioChannels()[0].get());
    EXPECT_EQ(audio.Loads().back(), "Sound/NoSuchSound");
    EXPECT_EQ(channel->Clip(), nullptr) << "the previous clip must not play again";
    EXPECT_EQ(Channel(manager, 0).Plays().back().clip, "");
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_TRUE(log.All().empty());
    // Silence holds no channel.
    EXPECT_EQ(manager.PlayAudio("GetCoin", false, 1.0f), channel);
}

// PlayMusic has a voice of its own: it leaves effect channel 0 free, ignores the effects switch
// and obeys the music switch, the reverse of music started through PlayAudio.
TEST_F(SoundManagerTest, PlayMusicUsesTheMusicChannelAndFollowsTheMusicSwitch) {
    SoundManager& manager = Started();
    manager.PlayMusic("Bgm1", true, 0.5f);
    RecordingVoice& music = Recorded(manager.MusicChannel());
    ASSERT_EQ(music.Plays().size(), 1u);
    EXPECT_EQ(music.Plays()[0].clip, "Sound/Bgm1");
    EXPECT_TRUE(music.Plays()[0].loop);
    EXPECT_FLOAT_EQ(music.Plays()[0].volume, 0.5f);
    EXPECT_EQ(manager.FindAudioChannel(), manager.AudioChannels()[0].get());

    manager.StopSound();
    EXPECT_TRUE(music.Audible());
    manager.StopMusic();
    EXPECT_FALSE(music.Audible());
    // Played again on the same channel, from the start, still muted.
    manager.PlayMusic("Bgm1", true, 0.5f);
    EXPECT_EQ(music.Plays().size(), 2u);
    // The restart must not lift the mute: the setting recorded at the second Play is still muted.
    EXPECT_TRUE(music.Plays()[1].mute);
}

// The same music runs on an effect channel and on the music channel, so the test shows that the
// channel decides what is cleared and not the clip. Removing a clip also stops its voice.
TEST_F(SoundManagerTest, ClearAllAudioClipEmptiesTheEffectChannelsOnly) {
    SoundManager& manager = Started();
    manager.PlayAudio("Bgm1", true, 0.5f);
    manager.PlayAudio("GetCoin", false, 1.0f);
    manager.PlayMusic("Bgm1", true, 0.5f);

    manager.ClearAllAudioClip();
    for (const auto& channel : manager.AudioChannels()) {
        EXPECT_EQ(channel->Clip(), nullptr);
        EXPECT_FALSE(channel->IsPlaying());
    }
    ASSERT_NE(manager.MusicChannel()->Clip(), nullptr);
    EXPECT_TRUE(manager.MusicChannel()->IsPlaying());
}

// With two channels, MergeSpear takes the first and CanNotDrag the second, so Card finds none.
// Sounds from the board follow the same dropping rule as direct calls and log the same error.
TEST_F(SoundManagerTest, BoardSoundsReachTheManager) {
    SoundManager& manager = Started(2);
    SoundPlayer& port = manager.BoardSound();
    port.PlayAudio(Name(SoundType::MergeSpear), false, 1.0f);
    EXPECT_EQ(Channel(manager, 0).Plays().back().clip, "Sound/MergeSpear");

    port.PlayAudio(Name(SoundType::CanNotDrag), false, 1.0f);
    // Opened after the first two sounds, so it holds only what the third one logs.
    test::LogCapture log;
    port.PlayAudio(Name(SoundType::Card), false, 1.0f);
    EXPECT_EQ(log.Messages(Log::Level::Error), std::vector<std::string>{"null == audio source"});
}

// No frame is run, so the manager has to be found as soon as it is added.
TEST_F(SoundManagerTest, SingletonFindsTheSceneManager) {
    SoundManager& manager = Create();
    EXPECT_EQ(&Singleton<SoundManager>::Instance(), &manager);
}

// Without a real device the manager still has its usual number of channels, and its voices never
// stay busy. Thirty looping sounds on ten channels therefore all get a channel, where a recording
// device would run out.
TEST(SoundManagerBareTest, ManagerMadeWithoutDeviceOrStoreIsSilentAndSafe) {
    World world;
    // Nothing was added to the world, so the lookup itself has to provide the manager, made with
    // default arguments.
    SoundManager& manager = Singleton<SoundManager>::Instance();
    world.Step();
    EXPECT_EQ(manager.AudioChannels().size(), static_cast<size_t>(SoundManager::kDefaultChannelCount));
    EXPECT_TRUE(manager.SoundOpen());
    EXPECT_TRUE(manager.MusicOpen());

    test::LogCapture log;
    // Silent channels are never busy, so nothing is ever dropped.
    for (int i = 0; i < 3 * SoundManager::kDefaultChannelCount; ++i)
        EXPECT_NE(manager.PlayAudio("Bgm1", true, 0.5f), nullptr);
    manager.PlayMusic("Bgm1", true, 0.5f);
    // These calls must work without a stored setting or a loaded clip. The switch still changes
    // the manager's own state, as the check below shows.
    manager.StopSound();
    manager.ChangePitch();
    manager.ClearAllAudioClip();
    EXPECT_FALSE(manager.SoundOpen());
    EXPECT_TRUE(log.Messages(Log::Level::Error).empty());
}

}  // namespace
}  // namespace torvane
