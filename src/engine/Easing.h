// Easing curves as pure functions of progress t in [0, 1]. OutQuad is the default of every tween, as
// in the usual tween libraries.
#pragma once

namespace torvane {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

inline float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::OutBack: {
            constexpr float s = 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

}  // namespace torvane
