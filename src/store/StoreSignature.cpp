#include "store/StoreSignature.h"

#include "platform/LocalTime.h"
#include "platform/Md5.h"

namespace torvane {

std::string TimeSpanAt(std::int64_t unixMillis) {
    auto floorDiv = [](std::int64_t a, std::int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    };
    std::int64_t wholeSeconds = floorDiv(unixMillis, 1000);
    std::int64_t millis = unixMillis - wholeSeconds * 1000;
    // The local wall time read as if it were UTC is the count from the local clock's 1970-01-01.
    std::int64_t localSeconds = UnixFromUtc(LocalFromUnix(wholeSeconds));
    constexpr std::int64_t kEightHours = 8 * 3600;
    // Rounded in whole milliseconds, where a tie (exactly half a second) is exact: to the even second.
    std::int64_t seconds = localSeconds - kEightHours;
    if (millis > 500 || (millis == 500 && seconds % 2 != 0)) ++seconds;
    return std::to_string(seconds);
}

std::string RequestToken(const std::string& gameId, const std::string& signingText, const std::string& ts) {
    std::string input = "#" + gameId + "&" + signingText + "*" + ts + "|";
    return Md5Hex(Md5OfBytes(input));
}

}  // namespace torvane
