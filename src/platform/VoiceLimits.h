// The ranges every voice keeps its values in, shared by the backends so that a test double and the
// real device clamp alike.
#pragma once

#include <algorithm>
#include <cmath>

namespace torvane {

// A pitch of zero or less would never move on; a floor keeps a stray value audible instead.
inline constexpr float kMinPitch = 0.01f;

inline float ClampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
inline float ClampPitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::max(pitch, kMinPitch);
}

}  // namespace torvane
