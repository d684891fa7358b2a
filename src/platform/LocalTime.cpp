/*
 * Converts between Unix seconds and calendar fields, through the C library for local time and by
 * plain day arithmetic for UTC.
 */
#include "platform/LocalTime.h"

#include <chrono>
#include <ctime>

namespace torvane {

CivilTime LocalFromUnix(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // std::tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int64_t UnixFromLocal(const CivilTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // whatever is in force on that date
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::int64_t UnixFromUtc(const CivilTime& utc) {
    using namespace std::chrono;
    sys_days day{year{utc.year} / month{static_cast<unsigned>(utc.month)} / static_cast<unsigned>(utc.day)};
    // 1970-01-02 01:00:00 is day 1, giving 86400 + 3600 = 90000; no time zone enters into it.
    return day.time_since_epoch().count() * 86400LL + utc.hour * 3600LL + utc.minute * 60LL + utc.second;
}

}  // namespace torvane
