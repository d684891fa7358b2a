// A voice of RecordingAudio: it remembers every Play with the settings in force at that moment, keeps
// its current settings readable, and plays in game time that the test feeds through the device. A
// one-shot clip ends when its length has been played (at pitch 0.5 that takes twice as long, as on a
// real source) or when the test calls End(); a looping one plays until the test ends it.
#pragma once

#include <string>
#include <vector>

#include "platform/SilentVoice.h"

namespace torvane {

class RecordingAudio;

class RecordingVoice : public SilentVoice {
  public:
    // The voice as it was when Play was called. `clip` is empty when it had none.
    struct PlayRecord {
        std::string clip;
        bool loop = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool mute = false;
    };

    explicit RecordingVoice(RecordingAudio& device);
    ~RecordingVoice() override;
    RecordingVoice(const RecordingVoice&) = delete;
    RecordingVoice& operator=(const RecordingVoice&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip) override;
    void Play() override;
    bool IsPlaying() const override { return playing; }

    // The clip's path, or empty.
    std::string ClipPath() const { return clip ? clip->Path() : std::string(); }
    // What a listener would hear now: playing, not muted, not at zero volume.
    bool Audible() const { return playing && !mute && volume > 0.0f; }
    const std::vector<PlayRecord>& Plays() const { return plays; }

    // The current clip ends now, looping or not.
    void End() { playing = false; }
    // Called by the device: `seconds` of game time pass.
    void Advance(double seconds);

  private:
    RecordingAudio& device;
    bool playing = false;
    double position = 0.0;  // seconds of the clip played since Play
    std::vector<PlayRecord> plays;
};

}  // namespace torvane
