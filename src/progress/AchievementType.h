// The 34 achievements, in their fixed order. Five consecutive members per card-level kind (levels 5
// to 9), so the level achievements of a kind are the kind's first member plus (level - 5).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace torvane {

// The numbers are part of the stored completion keys and also choose the threshold and text in
// AchievementCtrl. Inserting or moving a member would attach saved completions to other
// achievements, so the order must stay as it is.
enum class AchievementType : std::int32_t {
    StepCount1, StepCount2, StepCount3,
    HightScore1, HightScore2, HightScore3,
    TotalScore1, TotalScore2, TotalScore3,
    SpearLevel5, SpearLevel6, SpearLevel7, SpearLevel8, SpearLevel9,
    CoinLevel5, CoinLevel6, CoinLevel7, CoinLevel8, CoinLevel9,
    KCoinLevel5, KCoinLevel6, KCoinLevel7, KCoinLevel8, KCoinLevel9,
    ShieldLevel5, ShieldLevel6, ShieldLevel7, ShieldLevel8, ShieldLevel9,
    KShieldLevel5, KShieldLevel6, KShieldLevel7, KShieldLevel8, KShieldLevel9,
};

// Kept in step with the enum by hand: it bounds the records AchievementCtrl builds and sizes the
// name table below.
inline constexpr int kAchievementCount = 34;

inline constexpr std::array<std::string_view, kAchievementCount> kAchievementNames = {
    "StepCount1",   "StepCount2",   "StepCount3",   "HightScore1",  "HightScore2",  "HightScore3",
    "TotalScore1",  "TotalScore2",  "TotalScore3",  "SpearLevel5",  "SpearLevel6",  "SpearLevel7",
    "SpearLevel8",  "SpearLevel9",  "CoinLevel5",   "CoinLevel6",   "CoinLevel7",   "CoinLevel8",
    "CoinLevel9",   "KCoinLevel5",  "KCoinLevel6",  "KCoinLevel7",  "KCoinLevel8",  "KCoinLevel9",
    "ShieldLevel5", "ShieldLevel6", "ShieldLevel7", "ShieldLevel8", "ShieldLevel9", "KShieldLevel5",
    "KShieldLevel6", "KShieldLevel7", "KShieldLevel8", "KShieldLevel9",
};

// A negative value converts to a huge size_t, so the single comparison turns away both ends with
// an empty name.
constexpr std::string_view Name(AchievementType t) {
    auto i = static_cast<std::size_t>(t);
    return i < kAchievementNames.size() ? kAchievementNames[i] : std::string_view{};
}

// Offset(SpearLevel5, 2) is 9 + 2 = 11, SpearLevel7. Nothing is range checked, so the caller must
// keep the result inside the family.
constexpr AchievementType Offset(AchievementType first, int by) {
    return static_cast<AchievementType>(static_cast<std::int32_t>(first) + by);
}

}  // namespace torvane
