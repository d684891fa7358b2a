/*
 * Builds one record per achievement from fixed number ranges and stored completion flags, then
 * turns reported values into completions. Configure comes first and Init second; until the records
 * exist, a report is logged as an error and dropped. A report that reaches its threshold marks the
 * record, stores the flag, raises the "new" mark and finally tells the listener.
 */
#include "progress/AchievementCtrl.h"

#include "engine/Log.h"
#include "platform/Prefs.h"
#include "progress/UConst.h"
#include "services/FormatComposite.h"

#include <array>
#include <fmt/format.h>

namespace torvane {
namespace {

std::string CompleteKey(AchievementType at) {
    return FormatComposite(UConst::Key_AchievementIsComplete, {std::to_string(static_cast<int>(at))});
}

}  // namespace

void AchievementCtrl::Configure(Prefs& prefs, TextLookup text) {
    prefs_ = &prefs;
    text_ = std::move(text);
}

void AchievementCtrl::Init() {
    haveNew = prefs_ && prefs_->GetInt(UConst::Key_AchievementNew, 0) > 0;
    InitData();
}

void AchievementCtrl::InitData() {
    // Both containers are emptied together because the map holds positions in the vector. A
    // repeated call rebuilds them and reads completion from the store again.
    achievementDataDic.clear();
    dataList.clear();
    for (int i = 0; i < kAchievementCount; ++i) {
        auto at = static_cast<AchievementType>(i);
        CreateAchievementData(at, ConditionValue(at));
        achievementDataDic[at] = dataList.size() - 1;
    }
}

// Appends the record but does not index it; InitData does that. The returned reference holds only
// until dataList next grows.
AchievementData& AchievementCtrl::CreateAchievementData(AchievementType at, int conditionV) {
    AchievementData data;
    data.achievementType = at;
    data.conditionValue = conditionV;
    data.conditionStr = FormatCondition(at, conditionV);
    Log::Info("achievement", "------{}------", data.conditionStr);
    data.isComplete = prefs_ && prefs_->GetInt(CompleteKey(at), 0) > 0;
    dataList.push_back(std::move(data));
    return dataList.back();
}

std::string AchievementCtrl::FormatCondition(AchievementType at, int value) const {
    // The description type's name is the lookup key, so a whole family shares one text and differs
    // by the number put into it. A missing lookup or an empty text gives an empty condition.
    std::string format = text_ ? text_(Name(GetDesType(at))) : std::string();
    return format.empty() ? std::string() : FormatComposite(format, {std::to_string(value)});
}

std::string AchievementCtrl::ConditionText(AchievementType at) const {
    auto it = achievementDataDic.find(at);
    return FormatCondition(
        at, it != achievementDataDic.end() ? dataList[it->second].conditionValue : ConditionValue(at));
}

// Each bound is the first number of the next family: 10 fails v < 9 but passes v < 14, so it is a
// DesSpearLevel.
AchievementDesType AchievementCtrl::GetDesType(AchievementType at) {
    int v = static_cast<int>(at);
    if (v < 0 || v >= kAchievementCount) return AchievementDesType::DesCoinLevel;
    if (v < 3) return AchievementDesType::DesStepCount;
    if (v < 6) return AchievementDesType::DesHightScore;
    if (v < 9) return AchievementDesType::DesTotalScore;
    if (v < 14) return AchievementDesType::DesSpearLevel;
    if (v < 19) return AchievementDesType::DesCoinLevel;
    if (v < 24) return AchievementDesType::DesKCoinLevel;
    if (v < 29) return AchievementDesType::DesShieldLevel;
    return AchievementDesType::DesKShieldLevel;
}

int AchievementCtrl::ConditionValue(AchievementType at) {
    static constexpr std::array<int, 9> firstNine = {300, 500, 800, 500, 800, 1000, 3000, 5000, 10000};
    int v = static_cast<int>(at);
    if (v < 0 || v >= kAchievementCount) return 0;
    if (v < 9) return firstNine[static_cast<std::size_t>(v)];
    // For example, CoinLevel7 is number 16, and 5 + (16 - 9) % 5 = 7.
    return 5 + (v - 9) % 5;  // the level families run 5 to 9
}

void AchievementCtrl::UpdateAchievementData(AchievementType at, int curValue) {
    auto it = achievementDataDic.find(at);
    if (it == achievementDataDic.end()) {
        Log::Error("achievement", "该类型没有初始化数据 ： {}", Name(at));
        return;
    }
    AchievementData& data = dataList[it->second];
    if (data.isComplete) {
        Log::Info("achievement", "成就已经达成,无需添加 ：{}", Name(at));
        return;
    }
    if (curValue < data.conditionValue) return;
    // Set before the listener runs, so a further report for this achievement, even from inside the
    // listener, stops at the isComplete check.
    data.isComplete = true;
    if (prefs_) prefs_->RaiseInt(CompleteKey(at), 1);
    SetHaveNew(true);
    if (onComplete_) onComplete_(at, ConditionText(at));
}

void AchievementCtrl::SetHaveNew(bool value) {
    haveNew = value;
    if (prefs_) prefs_->SetInt(UConst::Key_AchievementNew, value ? 1 : 0);
}

}  // namespace torvane
