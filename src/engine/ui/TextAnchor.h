// The nine places a text sits in its rectangle, or a block of grid cells in its container.
#pragma once

namespace torvane {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Horizontal and vertical fractions of the free space that lie before the anchored thing:
// 0 left / top, 0.5 centre, 1 right / bottom.
inline float HorizontalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) / 2;
}
inline float VerticalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) / 2;
}

}  // namespace torvane
