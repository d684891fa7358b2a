// The distribution channel of a build, and the titles of the maker (the catalogue's rows refer to
// them by number, so the numbers are fixed). Member names double as text: logs, the version suffix.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace torvane {

enum class EChannelType : std::int32_t {
    GooglePlay = 0,
    AppleStore = 1,
    HYKB = 2,
    CoolApk = 3,
    Game4399 = 4,
    WDJ = 5,
    TapTap = 6,
    None = 7,
};

// The maker's titles. Only None and Torvane are this game's own; the others name the catalogue's
// titles by their place in it.
enum class EGameType : std::int32_t {
    Title0 = 0,
    Title1,
    Title2,
    Title3,
    Title4,
    Title5,
    Title6,
    Title7,
    Title8,
    Title9,
    Title10,
    Title11,
    Title12,
    Title13,
    Title14,
    Title15,
    Title16,
    Title17,
    None = 18,
    Title19 = 19,
    Title20,
    Title21,
    Title22,
    Torvane = 23,
};

std::string_view Name(EChannelType channel);
std::string_view Name(EGameType game);
// By member name, exactly.
std::optional<EChannelType> ChannelTypeNamed(std::string_view name);
std::optional<EGameType> GameTypeNamed(std::string_view name);

}  // namespace torvane
