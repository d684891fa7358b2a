/*
 * Passes each sleep request straight to SDL's screen saver switch and remembers the last one, so
 * that destruction undoes a hold still in force; the frame rate setter changes nothing and only
 * checks the number.
 */
#include "platform/window/SdlDeviceSettings.h"

#include "engine/GameTime.h"
#include "engine/Log.h"

#include <SDL.h>

namespace torvane {

SdlDeviceSettings::~SdlDeviceSettings() {
    if (holding_) SDL_EnableScreenSaver();  // never leave the system's sleep switched off
}

void SdlDeviceSettings::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond != kFramesPerSecond)
        Log::Error("window", "a frame rate of {} was asked for; the game runs at {}", framesPerSecond,
                   kFramesPerSecond);
}

void SdlDeviceSettings::SetScreenNeverSleep(bool neverSleep) {
    if (neverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    holding_ = neverSleep;
}

}  // namespace torvane
