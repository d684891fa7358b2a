// Test helper: readable vectors in failure messages.
#pragma once

#include <ostream>

#include "engine/Vector.h"

namespace torvane {

inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace torvane
