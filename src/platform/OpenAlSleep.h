// Stops a playback device's mixer while none of its voices can be heard and starts it again before
// one can: an idle game then costs no audio thread at all. Muted voices that are playing count as
// silent; they are carried on by the time slept, so unmuting finds them where a running device would
// have brought them (a one-shot that would have ended has ended).
//
// Devices that cannot pause (a loopback device mixes only when asked) never sleep.
#pragma once

#include <chrono>
#include <vector>

struct ALCdevice_struct;

namespace torvane {

class OpenAlVoice;

class OpenAlSleep {
  public:
    OpenAlSleep(ALCdevice_struct* device, bool loopback);

    void Attach(OpenAlVoice& voice) { voices.push_back(&voice); }
    void Detach(OpenAlVoice& voice);

    // Pauses the device when no attached voice is audible.
    void SleepIfSilent();
    // Before a voice starts or becomes audible.
    void Wake();
    // Muted voices are moved on by the time slept so far (their state is then as if the device had run).
    void CatchUp();
    bool Asleep() const { return asleep; }
    const std::vector<OpenAlVoice*>& Voices() const { return voices; }

  private:
    using PauseFn = void (*)(ALCdevice_struct*);
    ALCdevice_struct* device;
    PauseFn pause = nullptr;
    PauseFn resume = nullptr;
    bool asleep = false;
    std::chrono::steady_clock::time_point caughtUp{};
    std::vector<OpenAlVoice*> voices;
};

}  // namespace torvane
