#include "platform/QuietAudioLibraries.h"

#include <alsa/asoundlib.h>
#include <stdlib.h>

namespace torvane {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAudioLibraries() {
    const char* level = getenv("TORVANE_AUDIO_LOG");
    if (level && strtol(level, nullptr, 10) > 0) return;
    // SDL loads the same libasound, so its ALSA output reports through this handler too.
    snd_lib_error_set_handler(&IgnoreAlsaError);
}

}  // namespace torvane
