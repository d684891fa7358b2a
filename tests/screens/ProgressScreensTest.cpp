// The records, achievements and collection screens show what the stored progress holds, opened from
// the title menu by a finger; the achievements screen clears the flag of new achievements; items
// are made once and refreshed on every later showing.
#include "SceneFixture.h"

#include "board/IconCtrl.h"
#include "engine/ui/Image.h"
#include "progress/AchievementCtrl.h"
#include "screens/AchievementUI.h"
#include "screens/CardCollectUI.h"
#include "screens/RecordUI.h"

namespace torvane::test {
namespace {

// Drives three progress screens from stored values to the widgets a player sees. The tests write
// any saved values they need before Build, open a screen by tapping its button on the title menu,
// and then read the texts, sprites and tints of its items. Where a second showing matters, they
// leave by the back button, change the progress through the running game's own objects, and open
// the screen again, so stale items would be caught. Colours are compared as a whole, alpha
// included.
constexpr Color kWhite{1, 1, 1, 1};
// Used by two screens: the tint of a completed achievement, and of the question mark on an unseen
// Coin card.
constexpr Color kYellow{1, 0.9215686f, 0.01568628f, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

class ProgressScreensTest : public SceneFixture {};

// ---------------------------------------------------------------------------------------------------
// Records

TEST_F(ProgressScreensTest, RecordsShowEveryStoredValueWithItsUnitAndTheFaceOfEachLevelRecord) {
    // The keys must match the stored names letter for letter. A value written under any other
    // spelling would go unread, and its row would show 0 like the shield row below.
    prefs.SetInt("hightscore", 1234);
    prefs.SetInt("maxstepcount", 77);
    prefs.SetInt("maxspearlevel", 5);
    prefs.SetInt("maxcoinlevel", 12);  // beyond the faces: the row keeps its picture
    prefs.SetInt("maxkcoinlevel", 3);
    prefs.SetInt("hightkshieldlevel", 9);
    // "maxshieldlevel" never written: 0, no face
    Build();
    RecordUI& ui = *scene.recordUI;
    ASSERT_FALSE(ui.IsShow());

    Tap(*scene.startUI->recordBtn);

    ASSERT_TRUE(ui.IsShow());
    EXPECT_TRUE(scene.startUI->IsShow()) << "the records screen opens over the title menu";
    struct Row {
        RecordItem* item;
        const char* name;
        const char* score;
        const char* icon;
    };
    // A named copy, because the rows keep only the pointer from c_str(), which must stay valid
    // until the loop ends.
    const std::string qMark = Singleton<IconCtrl>::Instance(world).qMark;
    // Both ends of the level range are covered: faces run from 1 to 9, so 12 and 0 fall outside
    // and leave the question mark, while the 9 of the last row still gets its face. The two Coin
    // rows draw on the same set of faces, as do the two Shield rows.
    const Row rows[] = {
        {ui.hightScoreItem, "最高分", "1234分", "UI/Art/UI/IconTrophy"},
        {ui.maxStepCountItem, "单局最多步数", "77步", "UI/Art/UI/IconRecords"},
        {ui.maxSpearLevel, "最高矛卡等级", "5级", "UI/Art/Card/Spear5"},
        {ui.maxCoinLevel, "最高经验卡等级", "12级", qMark.c_str()},
        {ui.maxKCoinLevel, "收集的最高经验卡等级", "3级", "UI/Art/Card/Coin3"},
        {ui.maxShieldLevel, "遇到的最高盾卡等级", "0级", qMark.c_str()},
        {ui.maxKShieldLevel, "击退的最高盾卡等级", "9级", "UI/Art/Card/Shield9"},
    };
    for (const Row& r : rows) {
        ASSERT_NE(r.item, nullptr) << r.name;
        EXPECT_EQ(r.item->recordName->text, r.name);
        EXPECT_EQ(r.item->score->text, r.score) << r.name;
        EXPECT_EQ(r.item->icon->sprite, r.icon) << r.name;
    }

    // A record that grew while the screen was closed shows at the next opening.
    int backClicks = Plays(SoundType::ButtonClick1);
    Tap(*ui.backBtn);
    EXPECT_FALSE(ui.IsShow());
    EXPECT_EQ(Plays(SoundType::ButtonClick1), backClicks + 1);
    // Takes the record from 0 to 4 through the game, not through prefs, so the row has to replace
    // both its old text and its question mark.
    Game().UpdateMaxShieldLevel(4);
    Tap(*scene.startUI->recordBtn);
    EXPECT_EQ(ui.maxShieldLevel->score->text, "4级");
    EXPECT_EQ(ui.maxShieldLevel->icon->sprite, "UI/Art/Card/Shield4");
}

// ---------------------------------------------------------------------------------------------------
// Achievements

TEST_F(ProgressScreensTest, AchievementsShowTheTableInOrderYellowWhenCompleteAndClearTheNewFlag) {
    // Completion is stored per achievement, with the table index in front of the key. 3 and 20
    // here are the same indices that the loop below expects in yellow.
    prefs.SetInt("3achievemComplete", 1);
    prefs.SetInt("20achievemComplete", 1);
    prefs.SetInt("achievementNew", 1);
    Build();
    AchievementUI& ui = *scene.achievementUI;
    AchievementCtrl& achievements = Singleton<AchievementCtrl>::Instance(world);
    ASSERT_FALSE(ui.IsShow()) << "the screen hides itself when it is first set up";
    // Without this, the later check that the flag is off would also pass if it had never been on.
    ASSERT_TRUE(achievements.HaveNew());

    Tap(*scene.startUI->achievementBtn);

    ASSERT_TRUE(ui.IsShow());
    ASSERT_EQ(ui.achievementItems.size(), 34u);
    EXPECT_EQ(ui.gridTsf->Children().size(), 34u);
    for (std::size_t i = 0; i < 34; ++i) {
        const AchievementData& data = achievements.dataList[i];
        AchievementItem& item = *ui.achievementItems[i];
        EXPECT_EQ(item.conditionText->text, data.conditionStr) << i;
        EXPECT_EQ(item.achievementImage->color, i == 3 || i == 20 ? kYellow : kWhite) << i;
        // The items follow the grid's order, which is the table's.
        EXPECT_EQ(ui.gridTsf->Children()[i].get(), &item.GetNode()) << i;
    }
    // The loop takes its expected texts from the table itself, so the first and last are also
    // checked against literals, which pins down the table's contents and its direction.
    EXPECT_EQ(ui.achievementItems[0]->conditionText->text, "单局移动300步");
    EXPECT_EQ(ui.achievementItems[33]->conditionText->text, "单局中击退9级盾卡");
    EXPECT_FALSE(achievements.HaveNew());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.GetInt("achievementNew", -1), 0);

    // A second showing reuses the items and only refreshes them.
    Tap(*ui.backBtn);
    ASSERT_FALSE(ui.IsShow());
    // Copies the pointers, so the comparison after reopening checks identity, not content. New
    // items added beside the old ones would also push the grid's count past 34.
    std::vector<AchievementItem*> first = ui.achievementItems;
    // 300 is exactly the step count that the first item asks for, so reaching the limit is enough.
    // It raises the flag again and must turn item 0 yellow, while item 1 stays white.
    achievements.UpdateAchievementData(AchievementType::StepCount1, 300);
    ASSERT_TRUE(achievements.HaveNew());
    Tap(*scene.startUI->achievementBtn);
    EXPECT_EQ(ui.achievementItems, first);
    EXPECT_EQ(ui.gridTsf->Children().size(), 34u);
    EXPECT_EQ(ui.achievementItems[0]->achievementImage->color, kYellow);
    EXPECT_EQ(ui.achievementItems[1]->achievementImage->color, kWhite);
    EXPECT_EQ(prefs.GetInt("achievementNew", -1), 0);
}

TEST_F(ProgressScreensTest, OpeningTheAchievementsStoresTheNewFlagOffEvenWithNothingComplete) {
    Build();
    Tap(*scene.startUI->achievementBtn);
    // Nothing wrote the flag beforehand, so reading 0 instead of the default -1 proves that
    // opening the screen stores it.
    EXPECT_EQ(prefs.GetInt("achievementNew", -1), 0);
    for (AchievementItem* item : scene.achievementUI->achievementItems)
        EXPECT_EQ(item->achievementImage->color, kWhite);
}

// ---------------------------------------------------------------------------------------------------
// Collection

TEST_F(ProgressScreensTest, CollectionNamesSeenFacesAndTintsTheQuestionMarksOfTheOthersByKind) {
    prefs.SetInt("cardcollectSpear3", 1);
    prefs.SetInt("cardcollectCoin1", 1);
    Build();
    CardCollectUI& ui = *scene.cardCollectUI;
    ASSERT_FALSE(ui.IsShow());
    const std::string qMark = Singleton<IconCtrl>::Instance(world).qMark;

    Tap(*scene.startUI->cardCollectBtn);

    ASSERT_TRUE(ui.IsShow());
    // Three kinds of nine levels each, in the order Spear, Coin, Shield, so an index is kind * 9 +
    // level - 1. Coin 2 is 9 + 1 = 10 and Shield 4 is 18 + 3 = 21. The size is asserted first
    // because the checks below index up to 26.
    ASSERT_EQ(ui.cctems.size(), 27u);
    struct Face {
        std::size_t index;
        const char* name;
        std::string sprite;
        Color tint;
    };
    const Face faces[] = {
        {0, "", qMark, kGreen},                        // Spear 1, unseen
        {2, "3级矛卡", "UI/Art/Card/Spear3", kWhite},  // seen
        {8, "", qMark, kGreen},                        // Spear 9
        {9, "1级经验卡", "UI/Art/Card/Coin1", kWhite},
        {10, "", qMark, kYellow},  // Coin 2
        {18, "", qMark, kRed},     // Shield 1
        {26, "", qMark, kRed},     // Shield 9
    };
    for (const Face& f : faces) {
        CardCollectItem& item = *ui.cctems[f.index];
        EXPECT_EQ(item.nameText->text, f.name) << f.index;
        EXPECT_EQ(item.cardIcon->sprite, f.sprite) << f.index;
        EXPECT_EQ(item.cardIcon->color, f.tint) << f.index;
    }

    // A face seen during a run shows named and untinted at the next opening, on the same item.
    Tap(*ui.backBtn);
    ASSERT_FALSE(ui.IsShow());
    CardCollectItem* shield4 = ui.cctems[21];
    Game().UpdateCardCollect(CardType::Shield, 4);
    Tap(*scene.startUI->cardCollectBtn);
    ASSERT_EQ(ui.cctems.size(), 27u);
    EXPECT_EQ(ui.cctems[21], shield4);
    EXPECT_EQ(shield4->nameText->text, "4级盾卡");
    EXPECT_EQ(shield4->cardIcon->sprite, "UI/Art/Card/Shield4");
    // The item was tinted red while unseen, so the refresh has to reset the colour as well as swap
    // the sprite.
    EXPECT_EQ(shield4->cardIcon->color, kWhite);
    EXPECT_EQ(ui.gridTsf->Children().size(), 27u);
}

}  // namespace
}  // namespace torvane::test
