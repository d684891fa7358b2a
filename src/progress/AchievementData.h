// One achievement as the game keeps it: which one, its threshold, the text shown for it and whether
// it is complete.
#pragma once

#include "progress/AchievementType.h"

#include <string>

namespace torvane {

enum class AchievementDesType : std::int32_t {
    DesStepCount, DesHightScore, DesTotalScore, DesSpearLevel, DesCoinLevel, DesKCoinLevel, DesShieldLevel,
    DesKShieldLevel,
};

constexpr std::string_view Name(AchievementDesType t) {
    switch (t) {
        case AchievementDesType::DesStepCount: return "DesStepCount";
        case AchievementDesType::DesHightScore: return "DesHightScore";
        case AchievementDesType::DesTotalScore: return "DesTotalScore";
        case AchievementDesType::DesSpearLevel: return "DesSpearLevel";
        case AchievementDesType::DesCoinLevel: return "DesCoinLevel";
        case AchievementDesType::DesKCoinLevel: return "DesKCoinLevel";
        case AchievementDesType::DesShieldLevel: return "DesShieldLevel";
        case AchievementDesType::DesKShieldLevel: return "DesKShieldLevel";
    }
    return "DesCoinLevel";
}

struct AchievementData {
    AchievementType achievementType = AchievementType::StepCount1;
    int conditionValue = 0;
    std::string conditionStr;
    bool isComplete = false;
};

}  // namespace torvane
