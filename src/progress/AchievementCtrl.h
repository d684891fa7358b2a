// The 34 achievements: their thresholds and texts, completion as reported values reach them, and the
// "something new" flag the achievements screen clears. The only writer of the achievement keys.
#pragma once

#include "board/BoardPorts.h"
#include "engine/Component.h"
#include "progress/AchievementData.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

class Prefs;

class AchievementCtrl : public Component, public AchievementReports {
public:
    using TextLookup = std::function<std::string(std::string_view key)>;
    // Told once when an achievement completes, with its condition text in the current language.
    using CompletionListener = std::function<void(AchievementType type, const std::string& condition)>;

    std::vector<AchievementData> dataList;                       // in the order 0 to 33
    std::map<AchievementType, std::size_t> achievementDataDic;  // type -> index into dataList

    // Where the completion flags live and where the description texts come from; set before Init.
    void Configure(Prefs& prefs, TextLookup text);

    void Init();
    void InitData();
    AchievementData& CreateAchievementData(AchievementType at, int conditionV);
    static AchievementDesType GetDesType(AchievementType at);
    static int ConditionValue(AchievementType at);
    void UpdateAchievementData(AchievementType at, int curValue) override;

    void OnComplete(CompletionListener listener) { onComplete_ = std::move(listener); }
    // The condition of `at` in words, looked up now (the player may have changed the language).
    std::string ConditionText(AchievementType at) const;

    bool HaveNew() const { return haveNew; }
    void SetHaveNew(bool value);

private:
  std::string FormatCondition(AchievementType at, int value) const;

  bool haveNew = false;
  Prefs* prefs_ = nullptr;
  TextLookup text_;
  CompletionListener onComplete_;
};

}  // namespace torvane
