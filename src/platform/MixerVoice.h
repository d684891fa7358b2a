// One voice of MixerAudio: a channel of its mixer, set from the game thread. The settings are kept
// here too, so reading one back never waits for the audio thread; the mute flag zeroes the gain while
// the voice keeps moving, so unmuting brings the sound back at the point it has reached. A streamed
// clip gets its own MixerStream, which this voice feeds from the frame loop.
//
// The voice holds its clip, so the samples stay alive as long as the mixer may read them. It wakes
// its device (MixerSleep) before it starts or is unmuted.
#pragma once

#include <memory>
#include <optional>

#include "platform/AudioVoice.h"
#include "platform/MixerChannel.h"

namespace torvane {

class Mixer;
class MixerClip;
class MixerSleep;
class MixerStream;

class MixerVoice : public AudioVoice {
  public:
    MixerVoice(std::shared_ptr<Mixer> mixer, std::weak_ptr<MixerSleep> sleep = {});
    ~MixerVoice() override;
    MixerVoice(const MixerVoice&) = delete;
    MixerVoice& operator=(const MixerVoice&) = delete;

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
    // A stream only notes where it has got to, and is decoded from there on Resume, as the device wakes.
    void CarryOn(double seconds);
    void Resume();
    // A streamed clip decodes what was played since the last call.
    void Feed();

  private:
    // Starts the clip `from` frames in.
    void Start(double from);
    void Wake();

    std::shared_ptr<Mixer> mixer;
    std::weak_ptr<MixerSleep> sleep;
    MixerChannel channel;  // guarded by the mixer's lock
    std::shared_ptr<const AudioClip> clip;
    const MixerClip* playable = nullptr;  // the clip, when it is one of this mixer's kind
    std::unique_ptr<MixerStream> stream;  // when `playable` is streamed
    std::optional<double> resumeAt;       // the stream's frame once its device wakes
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
};

}  // namespace torvane
