// OpenAL Soft and ALSA print their own error lines to stderr while they look for a sound card: about a
// dozen on a machine without one, before the game carries on silent and says so in one line of its
// own. Called before the first call into OpenAL, this keeps them quiet: OpenAL's log level becomes 0
// unless the user set ALSOFT_LOGLEVEL, and ALSA's messages follow that level (shown only above 0).
#pragma once

namespace torvane {

void QuietAudioLibraries();

}  // namespace torvane
