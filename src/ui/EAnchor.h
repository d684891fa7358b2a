// The nine anchor positions of a UI element, declared with the panel manager for the screens'
// use; no operation of the panel framework takes one.
#pragma once

#include <cstdint>

namespace torvane {

enum class EAnchor : std::int32_t {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Center = 3,
    CenterLeft = 4,
    CenterRight = 5,
    Bottom = 6,
    BottomLeft = 7,
    BottomRight = 8,
};

}  // namespace torvane
