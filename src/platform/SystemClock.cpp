/*
 * Reads the system's wall clock as whole milliseconds since the Unix epoch.
 */
#include "platform/Clock.h"

#include <chrono>

namespace torvane {

std::int64_t SystemClock::UnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace torvane
