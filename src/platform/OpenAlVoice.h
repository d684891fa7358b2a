// One voice of OpenAlAudio, mapped onto one OpenAL source: the loop flag is AL_LOOPING, the pitch is
// AL_PITCH, and the gain is the volume unless muted, when it is 0 while the source keeps playing, so
// unmuting brings the sound back at the point it has reached. The source plays non-positionally
// (relative to the listener, at its position) because the game has no sound in space.
//
// The voice holds its clip, so the clip's buffer stays alive as long as the source may play it. It
// wakes its device (OpenAlSleep) before it starts or is unmuted.
#pragma once

#include <memory>

#include "platform/AudioVoice.h"

namespace torvane {

class OpenAlClip;
class OpenAlSleep;
class OpenAlStream;

class OpenAlVoice : public AudioVoice {
  public:
    // Takes over `source`, made on the device whose liveness `deviceAlive` tracks.
    OpenAlVoice(unsigned int source, std::weak_ptr<const void> deviceAlive,
                std::weak_ptr<OpenAlSleep> sleep = {});
    ~OpenAlVoice() override;
    OpenAlVoice(const OpenAlVoice&) = delete;
    OpenAlVoice& operator=(const OpenAlVoice&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip) override;
    const AudioClip* Clip() const override { return clip.get(); }
    void SetLoop(bool loop) override;
    bool Loop() const override { return loop; }
    void SetVolume(float volume) override;
    float Volume() const override { return volume; }
    void SetPitch(float pitch) override;
    float Pitch() const override { return pitch; }
    void SetMute(bool mute) override;
    bool Mute() const override { return mute; }
    void Play() override;
    bool IsPlaying() const override;

    // Playing and not muted.
    bool Audible() const;
    // While its device sleeps: a muted voice plays on by `seconds` (a one-shot past its end stops).
    void CarryOn(double seconds);
    // A streamed clip decodes what was played since the last call (see OpenAlStream).
    void Feed();

  private:
    void ApplyGain();
    bool SourcePlaying() const;
    void Wake();

    unsigned int source;
    std::weak_ptr<const void> deviceAlive;
    std::weak_ptr<OpenAlSleep> sleep;
    std::shared_ptr<const AudioClip> clip;
    // The clip as this device's buffer; null when there is no clip or it came from another device.
    const OpenAlClip* playable = nullptr;
    std::unique_ptr<OpenAlStream> stream;  // when `playable` is streamed
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
};

}  // namespace torvane
