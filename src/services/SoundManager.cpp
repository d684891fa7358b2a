#include "services/SoundManager.h"

#include <string>

#include "engine/Log.h"
#include "platform/MemoryPrefs.h"
#include "platform/SilentAudio.h"
#include "services/BoardSoundPort.h"

namespace torvane {
namespace {

constexpr std::string_view kClipFolder = "Sound/";

}  // namespace

SoundManager::SoundManager()
    : audioChannelCount(kDefaultChannelCount),
      ownOutput(std::make_unique<SilentAudio>()),
      ownPrefs(std::make_unique<MemoryPrefs>()),
      boardPort(std::make_unique<BoardSoundPort>(*this)) {
    output = ownOutput.get();
    prefs = ownPrefs.get();
    Log::Info("sound", "no audio device or store handed in: silent, switches kept in memory");
}

SoundManager::SoundManager(AudioOutput& output, Prefs& prefs, int audioChannelCount)
    : audioChannelCount(audioChannelCount),
      output(&output),
      prefs(&prefs),
      boardPort(std::make_unique<BoardSoundPort>(*this)) {}

// Out of line: BoardSoundPort is only declared in the header.
SoundManager::~SoundManager() = default;

void SoundManager::Awake() {
    if (audioChannelCount < 0) {
        Log::Error("sound", "audioChannelCount {} is negative; no effect channels", audioChannelCount);
        audioChannelCount = 0;
    }
    audioChannels.reserve(static_cast<size_t>(audioChannelCount));
    for (int i = 0; i < audioChannelCount; ++i) audioChannels.push_back(output->CreateVoice());
    musicChannel = output->CreateVoice();
}

// On the first activation, not in Start: the game plays its music while the scene is being built,
// before any frame, and an effects switch stored off must already mute it then. A later
// re-activation must not read the store again.
void SoundManager::OnEnable() {
    if (switchesApplied) return;
    switchesApplied = true;
    ApplyStoredSwitches();
}

void SoundManager::ApplyStoredSwitches() {
    // Each branch stores its value again, so a first start leaves SOUND_OPEN under both keys; a value
    // that is neither is left as it is, and the switch stays on.
    int sound = prefs->GetInt(kSoundKey, SOUND_OPEN);
    if (sound == SOUND_OPEN) {
        ResumeSound();
    } else if (sound == SOUND_MUTE) {
        StopSound();
    }
    int music = prefs->GetInt(kMusicKey, SOUND_OPEN);
    if (music == SOUND_OPEN) {
        ResumeMusic();
    } else if (music == SOUND_MUTE) {
        StopMusic();
    }
}

AudioVoice* SoundManager::FindAudioChannel() const {
    for (const auto& channel : audioChannels) {
        if (!channel->IsPlaying()) return channel.get();
    }
    return nullptr;
}

AudioVoice* SoundManager::PlayAudio(std::string_view path, bool loop, float vol) {
    AudioVoice* channel = FindAudioChannel();
    if (!channel) {
        Log::Error("sound", "null == audio source");
        return nullptr;
    }
    // A missing clip is not an error: the channel then plays silence.
    channel->SetClip(output->LoadClip(std::string(kClipFolder) + std::string(path)));
    channel->SetLoop(loop);
    channel->SetVolume(vol);
    channel->Play();
    return channel;
}

void SoundManager::PlayMusic(std::string_view path, bool loop, float vol) {
    if (!musicChannel) return;
    musicChannel->SetClip(output->LoadClip(std::string(kClipFolder) + std::string(path)));
    musicChannel->SetLoop(loop);
    musicChannel->SetVolume(vol);
    musicChannel->Play();
}

void SoundManager::StopSound() {
    for (auto& channel : audioChannels) channel->SetMute(true);
    soundOpen = false;
    prefs->SetInt(kSoundKey, SOUND_MUTE);
}

void SoundManager::ResumeSound() {
    for (auto& channel : audioChannels) channel->SetMute(false);
    prefs->SetInt(kSoundKey, SOUND_OPEN);
    soundOpen = true;
}

void SoundManager::StopMusic() {
    if (musicChannel) musicChannel->SetMute(true);
    musicOpen = false;
    prefs->SetInt(kMusicKey, SOUND_MUTE);
}

void SoundManager::ResumeMusic() {
    if (musicChannel) musicChannel->SetMute(false);
    musicOpen = true;
    prefs->SetInt(kMusicKey, SOUND_OPEN);
}

void SoundManager::ChangePitch() {
    for (auto& channel : audioChannels) {
        if (channel->IsPlaying()) channel->SetPitch(kSlowPitch);
    }
}

void SoundManager::ResumePitch() {
    for (auto& channel : audioChannels) channel->SetPitch(1.0f);
}

void SoundManager::ClearAllAudioClip() {
    for (auto& channel : audioChannels) channel->SetClip(nullptr);
}

SoundPlayer& SoundManager::BoardSound() {
    return *boardPort;
}

}  // namespace torvane
