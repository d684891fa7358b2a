/*
 * These tests drive AchievementCtrl against an in-memory preference store. Start() builds the
 * component in a World, gives it the store and a text lookup through Configure, then calls Init,
 * after which the achievement table is ready to take reports. A report carries an achievement and
 * the value reached; crossing the threshold marks the entry complete and stores both that fact and
 * a shared "new" flag. The tests therefore check two places, the entries in dataList and the keys
 * in prefs. Earlier progress has to be put into prefs before Start().
 */
#include "platform/MemoryPrefs.h"
#include "progress/AchievementCtrl.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

class AchievementCtrlTest : public ::testing::Test {
protected:
    AchievementCtrl& Start() {
        auto& ctrl = world.CreateNode("AchievementCtrl").AddComponent<AchievementCtrl>();
        // Only two of the text keys are answered, so the other descriptions come out empty. The
        // {0} is filled with the entry's threshold: 300 turns the step text into "一局走300步".
        ctrl.Configure(prefs, [](std::string_view key) -> std::string {
            if (key == "DesSpearLevel") return "合成{0}级矛卡";
            if (key == "DesStepCount") return "一局走{0}步";
            return "";
        });
        ctrl.Init();
        return ctrl;
    }
    MemoryPrefs prefs;
    World world;
};

TEST_F(AchievementCtrlTest, TableHasThirtyFourEntriesWithThresholdsAndTexts) {
    auto& ctrl = Start();
    ASSERT_EQ(ctrl.dataList.size(), 34u);
    struct Row {
        AchievementType type;
        int threshold;
        AchievementDesType des;
        const char* text;
    };
    const Row rows[] = {
        {AchievementType::StepCount1, 300, AchievementDesType::DesStepCount, "一局走300步"},
        {AchievementType::StepCount3, 800, AchievementDesType::DesStepCount, "一局走800步"},
        {AchievementType::HightScore3, 1000, AchievementDesType::DesHightScore, ""},
        {AchievementType::TotalScore3, 10000, AchievementDesType::DesTotalScore, ""},
        {AchievementType::SpearLevel7, 7, AchievementDesType::DesSpearLevel, "合成7级矛卡"},
        {AchievementType::CoinLevel5, 5, AchievementDesType::DesCoinLevel, ""},
        {AchievementType::KCoinLevel9, 9, AchievementDesType::DesKCoinLevel, ""},
        {AchievementType::ShieldLevel6, 6, AchievementDesType::DesShieldLevel, ""},
        {AchievementType::KShieldLevel9, 9, AchievementDesType::DesKShieldLevel, ""},
    };
    for (const Row& r : rows) {
        // The enum value doubles as the index into dataList, so reordering one without the other
        // breaks this lookup.
        const AchievementData& d = ctrl.dataList[static_cast<std::size_t>(r.type)];
        EXPECT_EQ(d.achievementType, r.type);
        EXPECT_EQ(d.conditionValue, r.threshold) << Name(r.type);
        EXPECT_EQ(AchievementCtrl::GetDesType(r.type), r.des) << Name(r.type);
        EXPECT_EQ(d.conditionStr, r.text) << "a missing text gives an empty description";
        EXPECT_FALSE(d.isComplete);
    }
    // The table uses indices 0 to 33, so 34 and -1 lie just outside either end. Both fall back to
    // DesCoinLevel.
    EXPECT_EQ(AchievementCtrl::GetDesType(static_cast<AchievementType>(34)), AchievementDesType::DesCoinLevel);
    EXPECT_EQ(AchievementCtrl::GetDesType(static_cast<AchievementType>(-1)), AchievementDesType::DesCoinLevel);
}

TEST_F(AchievementCtrlTest, ReachingAThresholdCompletesForGoodAndRaisesTheNewFlag) {
    auto& ctrl = Start();
    ctrl.UpdateAchievementData(AchievementType::StepCount1, 299);
    EXPECT_FALSE(ctrl.dataList[0].isComplete);
    EXPECT_FALSE(prefs.HasKey("0achievemComplete"));
    ctrl.UpdateAchievementData(AchievementType::StepCount1, 300);
    EXPECT_TRUE(ctrl.dataList[0].isComplete);
    EXPECT_EQ(prefs.GetInt("0achievemComplete"), 1);
    EXPECT_EQ(prefs.GetInt("achievementNew"), 1);
    EXPECT_TRUE(ctrl.HaveNew());

    ctrl.SetHaveNew(false);  // the achievements screen was shown
    // 301 is still above the threshold of 300, so only the stored completion keeps the flag from
    // rising again.
    ctrl.UpdateAchievementData(AchievementType::StepCount1, 301);
    EXPECT_FALSE(ctrl.HaveNew()) << "an achievement completes once";
    EXPECT_EQ(prefs.GetInt("achievementNew"), 0);
}

TEST_F(AchievementCtrlTest, ALevelReportCompletesEveryFamilyMemberItReaches) {
    auto& ctrl = Start();
    // Reports level 7 to the five Spear achievements, stored under indices 9 to 13 for levels 5 to
    // 9. Levels 5, 6 and 7 are reached, so 9, 10 and 11 complete while 12 and 13 get no key.
    for (int level = 5; level <= 9; ++level)
        ctrl.UpdateAchievementData(Offset(AchievementType::SpearLevel5, level - 5), 7);
    EXPECT_EQ(prefs.GetInt("9achievemComplete"), 1);
    EXPECT_EQ(prefs.GetInt("10achievemComplete"), 1);
    EXPECT_EQ(prefs.GetInt("11achievemComplete"), 1);
    EXPECT_FALSE(prefs.HasKey("12achievemComplete"));
    EXPECT_FALSE(prefs.HasKey("13achievemComplete"));
}

TEST_F(AchievementCtrlTest, CompletionAndTheNewFlagSurviveARestart) {
    prefs.SetInt("12achievemComplete", 1);
    prefs.SetInt("achievementNew", 1);
    auto& ctrl = Start();
    EXPECT_TRUE(ctrl.dataList[12].isComplete);
    EXPECT_TRUE(ctrl.HaveNew());
    ctrl.SetHaveNew(false);
    // Index 12 is SpearLevel8, and 9 would pass its threshold if the entry were still open.
    ctrl.UpdateAchievementData(AchievementType::SpearLevel8, 9);
    EXPECT_FALSE(ctrl.HaveNew()) << "already complete: not completed again";
}

TEST_F(AchievementCtrlTest, ReportsBeforeInitChangeNothing) {
    // Start() is not used here because it calls Init. The reported 1000 would otherwise pass the
    // threshold of 300.
    auto& ctrl = world.CreateNode("AchievementCtrl").AddComponent<AchievementCtrl>();
    ctrl.Configure(prefs, {});
    ctrl.UpdateAchievementData(AchievementType::StepCount1, 1000);
    EXPECT_FALSE(prefs.HasKey("0achievemComplete"));
    EXPECT_FALSE(ctrl.HaveNew());
}

}  // namespace
}  // namespace torvane
