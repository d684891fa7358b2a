/*
 * Pauses the device once no attached voice is audible and wakes it before one is. While asleep it
 * measures time with a steady clock and passes it to the voices, which work out where they would
 * be.
 */
#include "platform/MixerSleep.h"

#include <algorithm>

#include "platform/MixerVoice.h"

namespace torvane {

MixerSleep::MixerSleep(std::function<void(bool)> pause, bool startsPaused)
    : pause(std::move(pause)),
      asleep(this->pause && startsPaused),
      caughtUp(std::chrono::steady_clock::now()) {}

void MixerSleep::Detach(MixerVoice& voice) {
    voices.erase(std::remove(voices.begin(), voices.end(), &voice), voices.end());
}

void MixerSleep::SleepIfSilent() {
    if (asleep || !pause) return;
    if (std::any_of(voices.begin(), voices.end(), [](const MixerVoice* v) { return v->Audible(); })) return;
    pause(true);
    asleep = true;
    caughtUp = std::chrono::steady_clock::now();
}

void MixerSleep::CatchUp() {
    if (!asleep) return;
    auto now = std::chrono::steady_clock::now();
    double slept = std::chrono::duration<double>(now - caughtUp).count();
    // Moving the mark on keeps time from being counted twice: calls 2 and 5 seconds into a sleep
    // pass on 2 and then 3.
    caughtUp = now;
    for (MixerVoice* voice : voices) voice->CarryOn(slept);
}

void MixerSleep::Wake() {
    if (!asleep) return;
    CatchUp();
    // Streams restart at their caught-up place and refill while the device is still paused, so the
    // first callback finds frames ready.
    for (MixerVoice* voice : voices) voice->Resume();
    pause(false);
    asleep = false;
}

}  // namespace torvane
