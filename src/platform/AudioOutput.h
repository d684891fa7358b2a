// The platform's audio device as the game sees it: it loads clips by resource path and makes voices.
// The real backend is the game's own mixer on SDL's audio (MixerAudio) with clips decoded by
// libvorbisfile; SilentAudio stands in when there is no sound card (opening SDL's audio device then
// fails and must not stop the game), and RecordingAudio is the test double.
//
// The device outlives every voice it made and every clip it handed out. Loading the same path again
// may return the same clip; loading is cheap after the first time.
#pragma once

#include <memory>
#include <string_view>

#include "platform/AudioClip.h"
#include "platform/AudioVoice.h"
#include "platform/PcmSound.h"

namespace torvane {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // nullptr when there is no clip at `path` or it cannot be decoded; the backend logs a decoding
    // failure, a path with no file behind it is not an error.
    virtual std::shared_ptr<const AudioClip> LoadClip(std::string_view path) = 0;
    // A clip made from samples already decoded (a video's sound track), named `path` for the logs;
    // nullptr when the device cannot take them (logged) or has no sound at all.
    virtual std::shared_ptr<const AudioClip> MakeClip(std::string path, const PcmSound& sound) = 0;
    // Never null: a device that runs out of real voices hands out silent ones.
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
    // Called by the frame loop, also when idle: a device with nothing to be heard may stop mixing
    // until the next sound.
    virtual void Settle() {}
};

}  // namespace torvane
