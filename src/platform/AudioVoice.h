// One playback voice of the platform's audio: a clip, a loop flag, a volume, a pitch, a mute flag and
// a playing state. A backend maps it onto one channel of its mixer; mute is kept apart from volume
// because a muted voice keeps playing and comes back at its own volume.
//
// A voice without a clip plays nothing and never reports playing. Changing the clip stops the voice.
// Play starts the clip from its beginning, again if it was already playing. Values are clamped rather
// than refused: volume to [0, 1], pitch to a small positive minimum.
#pragma once

#include <memory>

#include "platform/AudioClip.h"

namespace torvane {

class AudioVoice {
  public:
    virtual ~AudioVoice() = default;

    // nullptr removes the clip.
    virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
    virtual const AudioClip* Clip() const = 0;

    virtual void SetLoop(bool loop) = 0;
    virtual bool Loop() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    // 1 is the clip's own speed and key; lower is slower and deeper.
    virtual void SetPitch(float pitch) = 0;
    virtual float Pitch() const = 0;
    virtual void SetMute(bool mute) = 0;
    virtual bool Mute() const = 0;

    virtual void Play() = 0;
    // True from Play until a one-shot clip has ended; a looping voice stays playing.
    virtual bool IsPlaying() const = 0;
};

}  // namespace torvane
