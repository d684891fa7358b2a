// The game's sound names. A sound is played by its member's name, which is also the clip's resource
// name ("Sound/" + name).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace torvane {

enum class SoundType : std::int32_t {
    Card, GetCoin, MergeCoin, MergeSpear, GetShield1, GetShield2, CanNotDrag, Bgm1, ButtonClick1,
    ButtonClick2, KeyBoard1, KeyBoard2, KeyBoard3, KeyBoard4, KeyBoard5, GetShield3, GetCoinScore,
};

inline constexpr std::array<std::string_view, 17> kSoundTypeNames = {
    "Card",         "GetCoin",   "MergeCoin", "MergeSpear", "GetShield1", "GetShield2",
    "CanNotDrag",   "Bgm1",      "ButtonClick1", "ButtonClick2", "KeyBoard1", "KeyBoard2",
    "KeyBoard3",    "KeyBoard4", "KeyBoard5", "GetShield3", "GetCoinScore",
};

constexpr std::string_view Name(SoundType t) {
    auto i = static_cast<std::size_t>(t);
    return i < kSoundTypeNames.size() ? kSoundTypeNames[i] : std::string_view{};
}

// A clip played by its own name, not a member: the gathering of all cards before a new deal.
inline constexpr std::string_view kGatherCardsSound = "Card3";

}  // namespace torvane
