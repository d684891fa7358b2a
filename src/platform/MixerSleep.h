// Pauses a playback device while none of its voices can be heard and resumes it before one can: an
// idle game then mixes nothing at all. Muted voices that are playing count as silent; they are
// carried on by the time slept, so unmuting finds them where a running device would have brought them
// (a one-shot that would have ended has ended).
//
// A device that cannot pause (a loopback device mixes only when asked) never sleeps.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

namespace torvane {

class MixerVoice;

class MixerSleep {
  public:
    // `pause(true)` stops the device's mixing, `pause(false)` starts it again; empty: never sleeps.
    // A device that starts paused starts asleep.
    explicit MixerSleep(std::function<void(bool)> pause, bool startsPaused = false);

    void Attach(MixerVoice& voice) { voices.push_back(&voice); }
    void Detach(MixerVoice& voice);

    // Pauses the device when no attached voice is audible.
    void SleepIfSilent();
    // Before a voice starts or becomes audible.
    void Wake();
    // Muted voices are moved on by the time slept so far (their state is then as if the device had run).
    void CatchUp();
    bool Asleep() const { return asleep; }
    const std::vector<MixerVoice*>& Voices() const { return voices; }

  private:
    std::function<void(bool)> pause;
    bool asleep = false;
    std::chrono::steady_clock::time_point caughtUp{};
    std::vector<MixerVoice*> voices;
};

}  // namespace torvane
