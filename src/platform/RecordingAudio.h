// The audio device of the tests: no sound card, no threads, no wall clock. The test names the clips
// that exist and how long each plays; any other path loads as no clip. Time passes only when the test
// calls Advance, so "still playing after 0.4 s, idle after 0.5 s" is exact.
//
// Voices are listed in creation order while they exist. The device must outlive its voices.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/RecordingVoice.h"

namespace torvane {

class RecordingAudio : public AudioOutput {
  public:
    // A clip of this length plays until the test ends it.
    static constexpr double kUntilEnded = std::numeric_limits<double>::infinity();

    // Makes `path` loadable; `seconds` is its length at pitch 1.
    void AddClip(std::string path, double seconds = kUntilEnded);

    std::shared_ptr<const AudioClip> LoadClip(std::string_view path) override;
    // Made clips are listed in Loads() and play for the samples' length.
    std::shared_ptr<const AudioClip> MakeClip(std::string path, const PcmSound& sound) override;
    std::unique_ptr<AudioVoice> CreateVoice() override;

    // Every playing voice plays `seconds` further.
    void Advance(double seconds);

    const std::vector<RecordingVoice*>& Voices() const { return voices; }
    // Every path asked for, found or not, in order.
    const std::vector<std::string>& Loads() const { return loads; }
    double ClipLength(std::string_view path) const;

  private:
    friend class RecordingVoice;
    void Attach(RecordingVoice& voice) { voices.push_back(&voice); }
    void Detach(RecordingVoice& voice);

    struct Entry {
        double seconds;
        std::shared_ptr<const AudioClip> clip;
    };
    std::map<std::string, Entry, std::less<>> clips;
    std::vector<RecordingVoice*> voices;
    std::vector<std::string> loads;
};

}  // namespace torvane
