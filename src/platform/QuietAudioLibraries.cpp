#include "platform/QuietAudioLibraries.h"

#include <alsa/asoundlib.h>
#include <stdlib.h>

namespace torvane {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAudioLibraries() {
    // OpenAL Soft reads this once, on the first call into it; the user's own value is kept.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    const char* level = getenv("ALSOFT_LOGLEVEL");
    if (level && strtol(level, nullptr, 10) > 0) return;
    snd_lib_error_set_handler(&IgnoreAlsaError);
}

}  // namespace torvane
