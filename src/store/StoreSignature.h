// What signs a request to the version service: the time stamp and the token. The signing text is
// the store's secret: it goes into the digest only and is never sent or logged.
#pragma once

#include <cstdint>
#include <string>

namespace torvane {

// Seconds from 1970-01-01 08:00:00 to the local date and time of `unixMillis`, both read on the same
// local clock, rounded to the nearest integer (ties to even), in decimal. On a UTC+8 device it is
// the Unix time in seconds.
std::string TimeSpanAt(std::int64_t unixMillis);

// MD5 of "#{gameid}&{signing text}*{ts}|", as 32 lower-case hexadecimal digits.
std::string RequestToken(const std::string& gameId, const std::string& signingText, const std::string& ts);

}  // namespace torvane
