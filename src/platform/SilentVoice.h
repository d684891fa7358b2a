// A voice that plays nothing: it keeps every setting it is given, so callers read back what they set,
// and it never reports playing, so whoever looks for an idle voice always finds one. The voices of
// SilentAudio, a backend's stand-in when the platform has no voice left to give, and the settings
// half of the recording test double.
#pragma once

#include "platform/AudioVoice.h"

namespace torvane {

class SilentVoice : public AudioVoice {
  public:
    void SetClip(std::shared_ptr<const AudioClip> clip) override { this->clip = std::move(clip); }
    const AudioClip* Clip() const override { return clip.get(); }
    void SetLoop(bool loop) override { this->loop = loop; }
    bool Loop() const override { return loop; }
    void SetVolume(float volume) override;
    float Volume() const override { return volume; }
    void SetPitch(float pitch) override;
    float Pitch() const override { return pitch; }
    void SetMute(bool mute) override { this->mute = mute; }
    bool Mute() const override { return mute; }
    void Play() override {}
    bool IsPlaying() const override { return false; }

  protected:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
};

}  // namespace torvane
