// Calendar times in the device's time zone and in UTC, whole seconds since 1970-01-01 00:00:00 UTC.
#pragma once

#include <cstdint>

namespace torvane {

struct CivilTime {
    int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

CivilTime LocalFromUnix(std::int64_t unixSeconds);
// A local time that a clock change skips or repeats takes the platform's reading of it.
std::int64_t UnixFromLocal(const CivilTime& local);
std::int64_t UnixFromUtc(const CivilTime& utc);

}  // namespace torvane
