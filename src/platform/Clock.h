// The wall clock: milliseconds since 1970-01-01 00:00:00 UTC. The system's in the game, a settable one
// in tests.
#pragma once

#include <cstdint>

namespace torvane {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t UnixMillis() const = 0;
};

class SystemClock : public Clock {
  public:
    std::int64_t UnixMillis() const override;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(std::int64_t unixMillis = 0) : now(unixMillis) {}
    std::int64_t now;
    std::int64_t UnixMillis() const override { return now; }
};

}  // namespace torvane
