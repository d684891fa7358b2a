/*
 * Converts channel and game types to their names and back. Both directions use the same table,
 * where a name's position is the enum's value, so reordering either side alone breaks the match.
 */
#include "app/EChannelType.h"

#include <array>
#include <string>

namespace torvane {
namespace {

constexpr std::array<std::string_view, 8> kChannels = {"GooglePlay", "AppleStore", "HYKB",   "CoolApk",
                                                       "Game4399",   "WDJ",        "TapTap", "None"};

// "Title7", or the two names of this game's own members.
const std::array<std::string, 24>& GameNames() {
    // Built once on first use and kept until the program ends, so the views Name returns into it
    // stay valid.
    static const std::array<std::string, 24> names = [] {
        std::array<std::string, 24> n;
        for (int i = 0; i < 24; ++i) n[static_cast<std::size_t>(i)] = "Title" + std::to_string(i);
        // Replaces Title18, so that text finds no type, while None gives 18.
        n[18] = "None";
        n[23] = "Torvane";
        return n;
    }();
    return names;
}

}  // namespace

std::string_view Name(EChannelType channel) {
    auto i = static_cast<std::size_t>(channel);
    // A value outside the table gives an empty view.
    return i < kChannels.size() ? kChannels[i] : std::string_view{};
}

std::string_view Name(EGameType game) {
    auto i = static_cast<std::size_t>(game);
    return i < GameNames().size() ? std::string_view(GameNames()[i]) : std::string_view{};
}

std::optional<EChannelType> ChannelTypeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kChannels.size(); ++i)
        if (kChannels[i] == name) return static_cast<EChannelType>(i);
    return std::nullopt;
}

std::optional<EGameType> GameTypeNamed(std::string_view name) {
    for (std::size_t i = 0; i < GameNames().size(); ++i)
        if (GameNames()[i] == name) return static_cast<EGameType>(i);
    return std::nullopt;
}

}  // namespace torvane
