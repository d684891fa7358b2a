/*
 * Makes names for saved screenshots, either by scanning a folder for the highest number in use or
 * from a counter the caller keeps.
 */
#include "app/ScreenshotFiles.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

namespace torvane {
namespace {

constexpr std::string_view kSuffix = ".png";

std::optional<unsigned long long> NumberOf(std::string_view name, std::string_view kPrefix) {
    // The strict size test leaves at least one character for the number: "screenshot-.png" is
    // refused, "screenshot-12.png" goes on and gives 12.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return std::nullopt;
    std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    unsigned long long n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Refuses a number too large for the type, and one followed by other characters, such as
    // "12a".
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

}  // namespace

std::filesystem::path NextScreenshotFile(const std::filesystem::path& folder, std::string_view prefix) {
    unsigned long long highest = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop does not run and the number is 1.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The type's largest value is passed over, because adding 1 to it would wrap to 0.
        auto n = NumberOf(it->path().filename().string(), prefix);
        if (n && *n > highest && *n < std::numeric_limits<unsigned long long>::max()) highest = *n;
    }
    return folder / fmt::format("{}{}{}", prefix, highest + 1, kSuffix);
}

std::string DeveloperScreenshotName(std::string_view prefix, EChannelType channel, int width, int height,
                                    int counter) {
    return fmt::format("{}{}{}X{}_{}.png", prefix, Name(channel), width, height, counter);
}

}  // namespace torvane
