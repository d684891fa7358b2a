// Game time in integer ticks. The frame loop advances in fixed steps of 1/30 s; every wait, delay and
// frame time is a whole number of ticks, so time never drifts the way summed floats do. A tick is
// 1/3,000,000 s: one frame is exactly 100,000 ticks and every wait the game uses (0.005 s, 0.02 s,
// 0.08 s, ...) is exact too.
#pragma once

#include <cmath>
#include <cstdint>

namespace torvane {

using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 3'000'000;
inline constexpr int kFramesPerSecond = 30;
inline constexpr Ticks kTicksPerFrame = kTicksPerSecond / kFramesPerSecond;
inline constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;

inline Ticks SecondsToTicks(double seconds) { return std::llround(seconds * kTicksPerSecond); }
inline double TicksToSeconds(Ticks ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }

}  // namespace torvane
