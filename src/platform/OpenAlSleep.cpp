/*
 * Pauses and resumes the playback device through two extension functions that are kept only as a
 * pair. While pause is null the device is never put to sleep, which leaves waking and catching up
 * with nothing to do.
 */
#include "platform/OpenAlSleep.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "platform/OpenAlVoice.h"

namespace torvane {

OpenAlSleep::OpenAlSleep(ALCdevice_struct* device, bool loopback) : device(device) {
    // A loopback device has no mixer of its own to stop (and refuses to pause).
    if (loopback || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
    pause = reinterpret_cast<PauseFn>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
    resume = reinterpret_cast<PauseFn>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    if (!pause || !resume) pause = resume = nullptr;
}

void OpenAlSleep::Detach(OpenAlVoice& voice) {
    voices.erase(std::remove(voices.begin(), voices.end(), &voice), voices.end());
}

void OpenAlSleep::SleepIfSilent() {
    if (asleep || !pause) return;
    if (std::any_of(voices.begin(), voices.end(), [](const OpenAlVoice* v) { return v->Audible(); })) return;
    pause(device);
    asleep = true;
    caughtUp = std::chrono::steady_clock::now();
}

void OpenAlSleep::CatchUp() {
    if (!asleep) return;
    auto now = std::chrono::steady_clock::now();
    double slept = std::chrono::duration<double>(now - caughtUp).count();
    // Moving the mark keeps time from counting twice: a catch-up after 4 s and a wake at 10 s
    // carry the voices on by 4 s and then 6 s.
    caughtUp = now;
    for (OpenAlVoice* voice : voices) voice->CarryOn(slept);
}

void OpenAlSleep::Wake() {
    if (!asleep) return;
    // Has to run while asleep is still true, since CatchUp does nothing otherwise, and before the
    // device mixes again.
    CatchUp();
    resume(device);
    asleep = false;
}

}  // namespace torvane
