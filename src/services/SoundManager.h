// The game's single audio service, reached through Singleton<SoundManager>. It owns a fixed pool of
// effect channels and one music channel, plays clips by sound name ("Sound/" + name) on the first idle
// effect channel, and keeps two persisted switches: effects ("SoundZelk") and music ("MusicKey"), each
// SOUND_OPEN or SOUND_MUTE. The background music is played with PlayAudio, so it sits on an effect
// channel for good and follows the effects switch, not the music switch.
//
// The device and the store are handed to the constructor, because the channels are made when the
// component is added (Awake), before anyone could call a setter:
//     node.AddComponent<SoundManager>(audio, prefs);
// A manager made without them (the bare one Singleton creates when the scene has none) is silent and
// keeps its switches in memory, logged once. Channels are created once and reused; requests beyond
// the pool are dropped, never queued and never stealing a channel.
//
// The manager must survive scene changes. The engine has one scene per world for now; when scene
// changes arrive, the scene builder must carry this object over.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "platform/AudioOutput.h"
#include "platform/Prefs.h"

namespace torvane {

class BoardSoundPort;
class SoundPlayer;

class SoundManager : public Behaviour {
  public:
    static constexpr int SOUND_OPEN = 1;
    static constexpr int SOUND_MUTE = 2;
    static constexpr std::string_view kSoundKey = "SoundZelk";
    static constexpr std::string_view kMusicKey = "MusicKey";
    static constexpr int kDefaultChannelCount = 10;
    static constexpr float kSlowPitch = 0.7f;

    SoundManager();
    // `output` and `prefs` must outlive the manager.
    SoundManager(AudioOutput& output, Prefs& prefs, int audioChannelCount = kDefaultChannelCount);
    ~SoundManager() override;

    // Plays "Sound/" + path on the first idle effect channel and returns it; nullptr, logged, when every
    // channel is busy. The effects switch is not consulted (a muted channel plays muted) and the
    // channel keeps the pitch it last had.
    AudioVoice* PlayAudio(std::string_view path, bool loop, float vol);
    // The first effect channel in creation order that is not playing, or nullptr.
    AudioVoice* FindAudioChannel() const;
    void PlayMusic(std::string_view path, bool loop, float vol);

    void StopSound();
    void ResumeSound();
    void StopMusic();
    void ResumeMusic();
    // Slows the effect channels that are playing now; the others keep their pitch.
    void ChangePitch();
    void ResumePitch();
    void ClearAllAudioClip();

    bool SoundOpen() const { return soundOpen; }
    bool MusicOpen() const { return musicOpen; }

    int AudioChannelCount() const { return audioChannelCount; }
    const std::vector<std::unique_ptr<AudioVoice>>& AudioChannels() const { return audioChannels; }
    AudioVoice* MusicChannel() const { return musicChannel.get(); }

    // The board's sound port; its calls land in PlayAudio. Lives as long as the manager.
    SoundPlayer& BoardSound();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void ApplyStoredSwitches();

    int audioChannelCount;
    std::vector<std::unique_ptr<AudioVoice>> audioChannels;
    std::unique_ptr<AudioVoice> musicChannel;
    bool soundOpen = true;
    bool musicOpen = true;
    bool switchesApplied = false;

    AudioOutput* output;
    Prefs* prefs;
    // Stand-ins when nothing was handed in.
    std::unique_ptr<AudioOutput> ownOutput;
    std::unique_ptr<Prefs> ownPrefs;
    std::unique_ptr<BoardSoundPort> boardPort;
};

}  // namespace torvane
