/*
 * These tests check how GameCtrl keeps lifetime records, the total score and the collection of
 * seen card faces. Start() wires it to an AchievementCtrl, a sound recorder and a store that
 * counts writes, then activates its node. The stored values are loaded during that start, so a
 * test seeds prefs first when it plays an earlier session, and writes to prefs afterwards when it
 * plays a competing writer. Updates go to memory and to the store at once, and score totals also
 * reach the achievements through the same store.
 */
#include "engine/World.h"
#include "platform/MemoryPrefs.h"
#include "progress/AchievementCtrl.h"
#include "progress/GameCtrl.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <climits>
#include <functional>

namespace torvane {
namespace {

// Counts every write, so a test can tell "wrote the same value again" from "wrote nothing".
class CountingPrefs final : public MemoryPrefs {
public:
    void SetInt(std::string_view key, int value) override {
        // Counted before forwarding, so a write that leaves the stored value as it was still shows
        // up.
        ++writes[std::string(key)];
        MemoryPrefs::SetInt(key, value);
    }
    // Raises are counted in the same map as plain writes, so a test need not know which of the two
    // calls an update used.
    void RaiseInt(std::string_view key, int value) override {
        ++writes[std::string(key)];
        MemoryPrefs::RaiseInt(key, value);
    }
    // Tests for "no write" look keys up with count(), because operator[] would insert an entry
    // with 0 and make a later empty() check fail.
    std::map<std::string, int> writes;
};

class GameCtrlTest : public ::testing::Test {
protected:
    GameCtrl& Start() {
        auto& achievements = world.CreateNode("AchievementCtrl").AddComponent<AchievementCtrl>();
        // An empty text lookup is enough, as no test here reads an achievement description.
        achievements.Configure(prefs, {});
        Node& node = world.CreateNode("GameCtrl");
        // The node stays inactive until Configure has handed over the store, the achievements and
        // the sound player. Adding the component to an active node could start it before it has
        // them.
        node.SetActive(false);
        auto& ctrl = node.AddComponent<GameCtrl>();
        ctrl.Configure(prefs, achievements, sound);
        node.SetActive(true);
        return ctrl;
    }

    class Sounds : public SoundPlayer {
    public:
        void PlayAudio(std::string_view name, bool loop, float volume) override {
            // Joins the three arguments into one string, so a single comparison covers name, loop
            // and volume: looping "Bgm1" at half volume gives "Bgm1 true 0.5".
            played.push_back(fmt::format("{} {} {}", name, loop, volume));
        }
        std::vector<std::string> played;
    };

    CountingPrefs prefs;
    Sounds sound;
    World world;
};

TEST_F(GameCtrlTest, FirstStartHasZeroRecordsAnEmptyCollectionAndStartsTheMusic) {
    auto& ctrl = Start();
    EXPECT_EQ(ctrl.HightScore(), 0);
    EXPECT_EQ(ctrl.totalScore, 0);
    EXPECT_EQ(ctrl.MaxStepCount(), 0);
    ASSERT_EQ(ctrl.cardCollectList.size(), 27u);
    const CardType order[] = {CardType::Spear, CardType::Coin, CardType::Shield};
    for (std::size_t i = 0; i < 27; ++i) {
        // The list holds nine levels per kind, kind after kind. Index 13 gives 13 / 9 = 1, a Coin,
        // and 13 % 9 + 1 = 5, its level.
        EXPECT_EQ(ctrl.cardCollectList[i].ct, order[i / 9]);
        EXPECT_EQ(ctrl.cardCollectList[i].cardLevel, static_cast<int>(i % 9) + 1);
        EXPECT_FALSE(ctrl.cardCollectList[i].isCollect);
    }
    EXPECT_EQ(sound.played, std::vector<std::string>{"Bgm1 true 0.5"});
}

TEST_F(GameCtrlTest, RecordsLoadAndOnlyGrowWritingAtOnce) {
    prefs.SetInt("hightscore", 500);
    prefs.SetInt("hightkshieldlevel", 4);
    prefs.SetInt("maxstepcount", 120);
    // Seeding goes through the counting store too; without this reset the check for no write to
    // "hightscore" would find the seed.
    prefs.writes.clear();
    auto& ctrl = Start();
    EXPECT_EQ(ctrl.HightScore(), 500);
    EXPECT_EQ(ctrl.MaxKShieldCardLevel(), 4);

    ctrl.UpdateHightScore(500);
    EXPECT_EQ(prefs.writes.count("hightscore"), 0u) << "equal is not better";
    ctrl.UpdateHightScore(501);
    EXPECT_EQ(prefs.GetInt("hightscore"), 501);

    // This update also returns whether the record rose: an equal or lower level gives false, a
    // higher one true.
    EXPECT_FALSE(ctrl.UpdateHightKShieldLevel(4));
    EXPECT_FALSE(ctrl.UpdateHightKShieldLevel(3));
    EXPECT_TRUE(ctrl.UpdateHightKShieldLevel(5));
    EXPECT_EQ(prefs.GetInt("hightkshieldlevel"), 5);

    // Member function pointers let one loop put the remaining records through the same equal,
    // lower and higher steps.
    struct Record {
        void (GameCtrl::*update)(int);
        const char* key;
    };
    const Record records[] = {{&GameCtrl::UpdateMaxStepCount, "maxstepcount"},
                              {&GameCtrl::UpdateMaxShieldLevel, "maxshieldlevel"},
                              {&GameCtrl::UpdateMaxSpearLevel, "maxspearlevel"},
                              {&GameCtrl::UpdateMaxCoinLevel, "maxcoinlevel"},
                              {&GameCtrl::UpdateMaxKCoinLevel, "maxkcoinlevel"}};
    for (const Record& r : records) {
        // Only "maxstepcount" was seeded, so it tries 120 and 119 without a write and then stores
        // 127. The others start from the default 0 and try 0, -1 and 7.
        int before = prefs.GetInt(r.key, 0);
        (ctrl.*r.update)(before);
        (ctrl.*r.update)(before - 1);
        EXPECT_EQ(prefs.writes.count(r.key), 0u) << r.key;
        (ctrl.*r.update)(before + 7);
        EXPECT_EQ(prefs.GetInt(r.key), before + 7) << r.key;
    }
}

// Every record starts from what an earlier session stored, each from its own key.
TEST_F(GameCtrlTest, StoredRecordsLoadIntoTheirOwnFields) {
    struct Stored {
        const char* key;
        int value;
        int GameCtrl::*field;
    };
    // The values all differ, so a field loaded from another record's key cannot pass by chance.
    const Stored stored[] = {{"hightscore", 501, &GameCtrl::hightScore},
                             {"totalscore", 90210, &GameCtrl::totalScore},
                             {"hightkshieldlevel", 3, &GameCtrl::maxKShieldCardLevel},
                             {"maxstepcount", 321, &GameCtrl::maxStepCount},
                             {"maxshieldlevel", 6, &GameCtrl::maxShieldLevel},
                             {"maxspearlevel", 7, &GameCtrl::maxSpearLevel},
                             {"maxcoinlevel", 8, &GameCtrl::maxCoinLevel},
                             {"maxkcoinlevel", 5, &GameCtrl::maxKCoinLevel}};
    for (const Stored& s : stored) prefs.SetInt(s.key, s.value);
    auto& ctrl = Start();
    for (const Stored& s : stored) EXPECT_EQ(ctrl.*s.field, s.value) << s.key;
    EXPECT_EQ(ctrl.MaxShieldLevel(), 6);
    EXPECT_EQ(ctrl.MaxSpearLevel(), 7);
    EXPECT_EQ(ctrl.MaxCoinLevel(), 8);
    EXPECT_EQ(ctrl.MaxKCoinLevel(), 5);
}

// A lifetime of points cannot wrap into a negative total: it stops at the largest value.
TEST_F(GameCtrlTest, TotalScoreSaturatesAtTheLargestValue) {
    // Five below the limit, so adding 10 would overflow an int by 5. Signed overflow is undefined,
    // so the sum has to be limited without first computing it in an int.
    prefs.SetInt("totalscore", INT_MAX - 5);
    auto& ctrl = Start();
    ctrl.AddTotalScore(10);
    EXPECT_EQ(ctrl.totalScore, INT_MAX);
    EXPECT_EQ(prefs.GetInt("totalscore"), INT_MAX);
    // Adding once more at the limit checks that the total stays there.
    ctrl.AddTotalScore(8);
    EXPECT_EQ(ctrl.totalScore, INT_MAX);
    EXPECT_EQ(prefs.GetInt("totalscore"), INT_MAX);
}

// Another writer (a second game, an old copy of the file) may have stored more than this session
// knows: a record this session raises is never written below what the store holds.
TEST_F(GameCtrlTest, ARecordNeverGoesDownInTheStore) {
    // Start() comes before the store is changed, so this session's records are still 0 and 459
    // counts as an improvement in its view.
    auto& ctrl = Start();
    struct Raise {
        const char* key;
        std::function<void()> raise;  // raises the record to 459 from this session's view
    };
    const Raise raises[] = {
        {"hightscore", [&] { ctrl.UpdateHightScore(459); }},
        {"totalscore", [&] { ctrl.AddTotalScore(459); }},
        {"hightkshieldlevel", [&] { ctrl.UpdateHightKShieldLevel(459); }},
        {"maxstepcount", [&] { ctrl.UpdateMaxStepCount(459); }},
        {"maxshieldlevel", [&] { ctrl.UpdateMaxShieldLevel(459); }},
        {"maxspearlevel", [&] { ctrl.UpdateMaxSpearLevel(459); }},
        {"maxcoinlevel", [&] { ctrl.UpdateMaxCoinLevel(459); }},
        {"maxkcoinlevel", [&] { ctrl.UpdateMaxKCoinLevel(459); }},
    };
    for (const Raise& r : raises) {
        // Plays the other writer. The update that follows wants to store 459, and the larger 570
        // has to survive it.
        prefs.SetInt(r.key, 570);
        r.raise();
        EXPECT_EQ(prefs.GetInt(r.key), 570) << r.key;
    }
    // A collected face stays collected, whatever value a stale writer meant to store.
    prefs.SetInt("cardcollectSpear2", 5);
    // The session loaded this face as not collected, so it does try to record it; a plain write of
    // 1 would lower the stored 5.
    ctrl.UpdateCardCollect(CardType::Spear, 2);
    EXPECT_EQ(prefs.GetInt("cardcollectSpear2"), 5);
}

TEST_F(GameCtrlTest, TotalScoreAddsUpAndReportsItsAchievements) {
    prefs.SetInt("totalscore", 2990);
    auto& ctrl = Start();
    // 2990 + 9 = 2999 stays short of the threshold of entry 6, and 3 more make 3002, which passes
    // it but not that of entry 7.
    ctrl.AddTotalScore(9);
    EXPECT_EQ(prefs.GetInt("totalscore"), 2999);
    EXPECT_FALSE(prefs.HasKey("6achievemComplete"));
    ctrl.AddTotalScore(3);
    EXPECT_EQ(prefs.GetInt("6achievemComplete"), 1);
    EXPECT_FALSE(prefs.HasKey("7achievemComplete"));
}

TEST_F(GameCtrlTest, SeenFacesAreRecordedOnceEachUpToLevelNine) {
    auto& ctrl = Start();
    ctrl.UpdateCardCollect(CardType::Spear, 3);
    // The repeat must not reach the store, which the write count of 1 below shows.
    ctrl.UpdateCardCollect(CardType::Spear, 3);
    EXPECT_EQ(prefs.GetInt("cardcollectSpear3"), 1);
    EXPECT_EQ(prefs.writes["cardcollectSpear3"], 1);
    EXPECT_TRUE(ctrl.cardCollectList[2].isCollect);
    // Levels run from 1 to 9 and None has no place in the list. These three calls must neither
    // mark an entry nor index outside it.
    ctrl.UpdateCardCollect(CardType::Coin, 10);
    ctrl.UpdateCardCollect(CardType::None, 1);
    ctrl.UpdateCardCollect(CardType::Coin, 0);
    std::size_t collected = 0;
    // Each flag adds 0 or 1, so the sum is the number of collected faces, here just Spear 3.
    for (auto& e : ctrl.cardCollectList) collected += e.isCollect;
    EXPECT_EQ(collected, 1u);
}

TEST_F(GameCtrlTest, ALowerFaceIsRecordedEvenWhenAHigherOneWasCollectedBefore) {
    prefs.SetInt("cardcollectCoin4", 1);
    prefs.SetInt("cardcollectShield4", 1);
    auto& ctrl = Start();
    EXPECT_EQ(ctrl.maxCollectCoinLevel, 4);
    // Coins start at index 9 and level 4 sits 3 places further on.
    EXPECT_TRUE(ctrl.cardCollectList[9 + 3].isCollect);
    // The highest collected level is already 4. It must not serve as a cutoff, or level 2 would be
    // taken as seen and never stored.
    ctrl.UpdateCardCollect(CardType::Coin, 2);
    ctrl.UpdateCardCollect(CardType::Shield, 2);
    EXPECT_EQ(prefs.GetInt("cardcollectCoin2"), 1);
    EXPECT_EQ(prefs.GetInt("cardcollectShield2"), 1);
    prefs.writes.clear();
    ctrl.UpdateCardCollect(CardType::Coin, 4);
    EXPECT_TRUE(prefs.writes.empty()) << "a face already collected is not written again";
}

}  // namespace
}  // namespace torvane
