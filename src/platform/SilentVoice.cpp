/*
 * Stores volume and pitch after ClampVolume and ClampPitch, so the getters return the clamped
 * values.
 */
#include "platform/SilentVoice.h"

#include "platform/VoiceLimits.h"

namespace torvane {

void SilentVoice::SetVolume(float volume) {
    this->volume = ClampVolume(volume);
}
void SilentVoice::SetPitch(float pitch) {
    this->pitch = ClampPitch(pitch);
}

}  // namespace torvane
