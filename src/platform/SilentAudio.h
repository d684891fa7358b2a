// The audio device when there is none: no clip loads and every voice is a SilentVoice, so the game
// runs unchanged and without sound on a machine without a sound card, in the headless driver, and
// wherever no device was handed in.
#pragma once

#include "platform/AudioOutput.h"

namespace torvane {

class SilentAudio : public AudioOutput {
  public:
    std::shared_ptr<const AudioClip> LoadClip(std::string_view path) override;
    std::shared_ptr<const AudioClip> MakeClip(std::string path, const PcmSound& sound) override;
    std::unique_ptr<AudioVoice> CreateVoice() override;
};

}  // namespace torvane
