// ALSA prints its own error lines to stderr while SDL looks for a sound card: several on a machine
// without one, before the game carries on silent and says so in one line of its own. Called before
// SDL's audio starts, this keeps them quiet unless the user sets TORVANE_AUDIO_LOG above 0.
#pragma once

namespace torvane {

void QuietAudioLibraries();

}  // namespace torvane
