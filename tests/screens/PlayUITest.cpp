// The play screen: what its labels and badges read when a run starts and while it goes, the tips it
// floats over the board, the records every badge passes on, and its two buttons.
#include "SceneFixture.h"

#include <gmock/gmock.h>

#include "engine/ui/Image.h"

#include <algorithm>

namespace torvane::test {
namespace {

// Drives the play screen in two ways, by calling its update methods directly and by dragging cards
// on a board arranged by hand, and reads back labels, badge pictures, floating tips and stored
// records. Labels and badges follow the current run, while the records in the preferences outlive
// a reset. Time moves only when a test steps it, so checks made right after a call see its
// immediate effect and later ones see the animations. Tests that leave a run and press Play again
// cover resuming it, and a second fixture at the end covers achievement tips.
class PlayUITest : public SceneFixture {
  protected:
    // Walks both card lists, because it is also called straight after Play, before the deal has
    // been stepped through. Handles that no longer give a card are skipped, and 0 means that no
    // Shield was found.
    int MaxDealtShieldLevel() {
        int max = 0;
        for (auto* list : {&GetBoard().realList, &GetBoard().tempRealList})
            for (auto& handle : *list)
                if (RealCard* card = handle.Get(); card && card->cardType == CardType::Shield)
                    max = std::max(max, card->level);
        return max;
    }

    // A Spear of `level` on (1, 1) next to a Shield of `level` on (1, 2), and a pair of level-1 Coins
    // in the bottom corner that the move does not reach, so the run goes on after it.
    void ArrangeShieldToDestroy(int level) {
        SetCard(1, 1, CardType::Spear, level);
        SetCard(1, 2, CardType::Shield, level);
        SetCard(5, 4, CardType::Coin, 1);
        SetCard(5, 5, CardType::Coin, 1);
    }

    // Counts the tips on screen that hold `part` somewhere in their text, so a fragment such as
    // "击退" finds the tips for destroyed Shields whatever their level.
    int TipsContaining(const std::string& part) {
        auto texts = TipTexts();
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) {
            return t.find(part) != std::string::npos;
        }));
    }
};

// Compares x and y within 0.001 and leaves z out; `when` names the moment in a failure message.
void ExpectAt(Node& node, Vec3 where, const char* when) {
    EXPECT_NEAR(node.Position().x, where.x, 1e-3) << when;
    EXPECT_NEAR(node.Position().y, where.y, 1e-3) << when;
}

// ---------------------------------------------------------------------------------------------------
// Starting a run

TEST_F(PlayUITest, ShowResetsTheLabelsAndTheDealRaisesTheBadgesAndTheRecords) {
    prefs.SetInt("showGuide", 1);
    // Built without dealing, unlike most tests here, so that the labels can be spoiled before Play
    // is tapped.
    Build();
    PlayUI& play = *scene.playUI;
    // Each label gets a value that the checks below do not expect for it, so a right reading shows
    // that it was really written. The exception would be a level-9 Shield on the Shield badge.
    for (Text* label : {play.stepCountText, play.spearCL.levelText, play.coinCL.levelText,
                        play.shieldCL.levelText, play.coinKCL.levelText, play.shieldKCL.levelText})
        label->text = "9";
    play.scoreText->text = "88";
    // Remembered before Play, since these two pictures are checked for staying as they were and
    // not against a fixed name.
    std::string coinKIcon = play.coinKCL.icon->sprite, shieldKIcon = play.shieldKCL.icon->sprite;

    Tap(*scene.startUI->playBtn);

    int dealtShield = MaxDealtShieldLevel();
    // The badge and record checks need a dealt Shield; with none the helper would give 0.
    ASSERT_GE(dealtShield, 1);
    EXPECT_EQ(play.stepCountText->text, "0");
    EXPECT_EQ(play.coinKCL.levelText->text, "0");
    EXPECT_EQ(play.shieldKCL.levelText->text, "0");
    // Coins and Spears are dealt at level 1; the Shield badge shows the strongest dealt Shield.
    EXPECT_EQ(play.coinCL.levelText->text, "1");
    EXPECT_EQ(play.spearCL.levelText->text, "1");
    EXPECT_EQ(play.shieldCL.levelText->text, std::to_string(dealtShield));
    EXPECT_EQ(play.coinCL.icon->sprite, "UI/Art/Card/Coin1");
    EXPECT_EQ(play.spearCL.icon->sprite, "UI/Art/Card/Spear1");
    EXPECT_EQ(play.shieldCL.icon->sprite, "UI/Art/Card/Shield" + std::to_string(dealtShield));
    // The badges of destroyed and collected cards keep the pictures they were laid out with.
    EXPECT_EQ(play.coinKCL.icon->sprite, coinKIcon);
    EXPECT_EQ(play.shieldKCL.icon->sprite, shieldKIcon);

    EXPECT_EQ(prefs.GetInt("maxshieldlevel"), dealtShield);
    EXPECT_EQ(prefs.GetInt("maxcoinlevel"), 1);
    EXPECT_EQ(prefs.GetInt("maxspearlevel"), 1);

    // The score label counts to its value over half a second, so the 88 has to be given time to
    // reach 0.
    StepSeconds(0.5);
    EXPECT_EQ(play.scoreText->text, "0");
}

TEST_F(PlayUITest, AResetShowsTheStartingBadgesButTheRecordsKeepWhatTheyReached) {
    BuildAndDeal();
    PlayUI& play = *scene.playUI;
    int dealtShield = MaxDealtShieldLevel();
    // Gives the step label and its record something to lose: after the reset the label reads 0 and
    // the record still 12.
    play.UpdateStep(12);

    play.ResetPlayUI();

    EXPECT_EQ(play.stepCountText->text, "0");
    // The badge falls back to 1 even when a stronger Shield was dealt, while the record below
    // keeps the dealt level.
    EXPECT_EQ(play.shieldCL.levelText->text, "1");
    EXPECT_EQ(play.shieldCL.icon->sprite, "UI/Art/Card/Shield1");
    EXPECT_EQ(play.coinCL.levelText->text, "1");
    EXPECT_EQ(play.spearCL.levelText->text, "1");
    EXPECT_EQ(play.coinKCL.levelText->text, "0");
    EXPECT_EQ(play.shieldKCL.levelText->text, "0");
    EXPECT_EQ(prefs.GetInt("maxshieldlevel"), dealtShield);
    EXPECT_EQ(prefs.GetInt("maxstepcount"), 12);
}

// ---------------------------------------------------------------------------------------------------
// Shields entering: the badge always, a tip from level 5

struct ShieldEntering {
    // `tips` is the complete list expected on screen, so an empty one states that no tip may
    // appear.
    int level;
    std::vector<std::string> tips;
};

void PrintTo(const ShieldEntering& c, std::ostream* os) {
    *os << "level " << c.level;
}

class ShieldEnters : public PlayUITest, public ::testing::WithParamInterface<ShieldEntering> {};

TEST_P(ShieldEnters, UpdatesTheBadgeAndTheRecordAndTipsFromLevelFive) {
    BuildAndDeal();
    // The deal itself must leave no tip behind, as the list is compared in full below.
    ASSERT_TRUE(Tips().empty());
    int level = GetParam().level;

    scene.playUI->UpdateShieldCardLevel(level);

    EXPECT_EQ(scene.playUI->shieldCL.levelText->text, std::to_string(level));
    EXPECT_EQ(scene.playUI->shieldCL.icon->sprite, "UI/Art/Card/Shield" + std::to_string(level));
    EXPECT_EQ(prefs.GetInt("maxshieldlevel"), level);
    EXPECT_EQ(TipTexts(), GetParam().tips);
}

// 4 lies just below the limit for a tip, 5 is on it and 8 is well above. No language is set in
// these tests, so the fixture's default has to give the Chinese texts.
INSTANTIATE_TEST_SUITE_P(Levels, ShieldEnters,
                         ::testing::Values(ShieldEntering{4, {}}, ShieldEntering{5, {"5级盾卡出现"}},
                                           ShieldEntering{8, {"8级盾卡出现"}}));

TEST_F(PlayUITest, ATipSlidesToTheMiddleRisesAndIsGoneAfterTwoPointTwoSeconds) {
    BuildAndDeal();
    PlayUI& play = *scene.playUI;
    // The start is read from the prefab and the middle from moveRightNode, so the test follows the
    // layout instead of fixed coordinates.
    Vec3 start = play.tipPrefab->Position();

    play.UpdateShieldCardLevel(5);

    auto tips = Tips();
    ASSERT_EQ(tips.size(), 1u);
    // This reference is good only while the tip lives. It is last used at 2.0 s; after that the
    // test asks Tips() instead, because the tip goes at 2.2 s.
    Node& tip = tips[0]->GetNode();
    EXPECT_EQ(tip.Parent(), &play.rootRect->GetNode());
    EXPECT_TRUE(tip.ActiveInHierarchy());
    ExpectAt(tip, start, "at its start");
    EXPECT_EQ(tips[0]->contentText->text, "5级盾卡出现");

    StepSeconds(0.5);
    ExpectAt(tip, play.moveRightNode->Position(), "after its 0.5 s slide");
    // Now 1.1 s after the start: the slide ended at 0.5 s and the tip has not moved since.
    StepSeconds(0.6);
    ExpectAt(tip, play.moveRightNode->Position(), "waiting before it rises");
    StepSeconds(0.9);
    ASSERT_EQ(Tips().size(), 1u);
    EXPECT_GT(tip.Position().y, play.moveRightNode->Position().y) << "rising at 2.0 s";
    StepSeconds(0.1);
    EXPECT_EQ(Tips().size(), 1u) << "gone before 2.2 s";
    // Brings the clock to 2.2 s and one frame more, so that the removal is not missed by a
    // rounding of the frame times.
    StepSeconds(0.1 + kFrameSeconds);
    EXPECT_TRUE(Tips().empty()) << "still there after 2.2 s";
}

TEST_F(PlayUITest, TipsFlyIndependently) {
    BuildAndDeal();
    scene.playUI->UpdateShieldCardLevel(5);
    StepSeconds(1.0);
    scene.playUI->UpdateShieldCardLevel(6);
    EXPECT_EQ(TipTexts(), (std::vector<std::string>{"5级盾卡出现", "6级盾卡出现"}));

    // The first tip is now 2.3 s old and past its 2.2 s, the second 1.3 s old. One more second
    // takes the second to 2.3 s as well.
    StepSeconds(1.3);
    EXPECT_EQ(TipTexts(), std::vector<std::string>{"6级盾卡出现"});
    StepSeconds(1.0);
    EXPECT_TRUE(Tips().empty());
}

// ---------------------------------------------------------------------------------------------------
// Shields destroyed: the badge always, a tip only for a new lifetime record

struct ShieldDestroyed {
    // nullopt leaves the key unset, which is not the same start as a stored 0.
    std::optional<int> record;  // "hightkshieldlevel" before the run
    int level;
    bool tip;
};

void PrintTo(const ShieldDestroyed& c, std::ostream* os) {
    *os << "record " << (c.record ? std::to_string(*c.record) : "none") << ", level " << c.level;
}

class ShieldDestroy : public PlayUITest, public ::testing::WithParamInterface<ShieldDestroyed> {};

TEST_P(ShieldDestroy, UpdatesTheBadgeAndTipsOnlyForANewRecord) {
    const ShieldDestroyed& c = GetParam();
    // The record has to be stored before the scene is built, as if earlier runs had set it.
    if (c.record) prefs.SetInt("hightkshieldlevel", *c.record);
    BuildAndDeal();
    ArrangeShieldToDestroy(c.level);

    Drag(1, 1, MoveDirection::Right);
    StepSeconds(0.3);

    ASSERT_EQ(GetBoard().stepCount, 1) << "the Spear did not destroy the Shield";
    EXPECT_EQ(scene.playUI->shieldKCL.levelText->text, std::to_string(c.level));
    std::string tip = "击退" + std::to_string(c.level) + "级盾卡";
    // The first count catches a tip for a destroyed Shield of whatever level, the second the exact
    // text, so a tip naming the wrong level fails. Other tips on screen do not disturb either
    // count.
    EXPECT_EQ(TipsContaining("击退"), c.tip ? 1 : 0);
    EXPECT_EQ(TipsContaining(tip), c.tip ? 1 : 0);
    // The record never falls: with 5 stored and a level-4 Shield destroyed it stays 5, and with
    // nothing stored a level-1 Shield makes it 1.
    EXPECT_EQ(prefs.GetInt("hightkshieldlevel"), std::max(c.record.value_or(0), c.level));
}

// The pair 3, 3 shows that equalling the record is not enough for a tip; 3, 4 beats it and 5, 4
// stays below.
INSTANTIATE_TEST_SUITE_P(Records, ShieldDestroy,
                         ::testing::Values(ShieldDestroyed{std::nullopt, 1, true},
                                           ShieldDestroyed{3, 3, false}, ShieldDestroyed{3, 4, true},
                                           ShieldDestroyed{5, 4, false}));

TEST_F(PlayUITest, ALevelThreeShieldAtARecordOfThreeGivesNoTipThenALevelFourDoes) {
    prefs.SetInt("hightkshieldlevel", 3);
    BuildAndDeal();
    ArrangeShieldToDestroy(3);
    Drag(1, 1, MoveDirection::Right);
    StepSeconds(0.3);
    ASSERT_EQ(GetBoard().stepCount, 1);
    EXPECT_EQ(scene.playUI->shieldKCL.levelText->text, "3");
    EXPECT_EQ(TipsContaining("击退"), 0);
    // The second drag needs a board that takes moves again; the Coin pair in the bottom corner has
    // kept the run from ending.
    ASSERT_EQ(GetBoard().bState, BoardState::Free);

    // The Spear now lies on (1, 2).
    SetCard(1, 2, CardType::Spear, 4);
    SetCard(1, 3, CardType::Shield, 4);
    Drag(1, 2, MoveDirection::Right);
    StepSeconds(0.3);
    ASSERT_EQ(GetBoard().stepCount, 2);
    EXPECT_EQ(scene.playUI->shieldKCL.levelText->text, "4");
    // The full list is compared, so the level-4 tip must be alone and the first move must have
    // left none.
    EXPECT_EQ(TipTexts(), std::vector<std::string>{"击退4级盾卡"});
    EXPECT_EQ(prefs.GetInt("hightkshieldlevel"), 4);
}

// ---------------------------------------------------------------------------------------------------
// Steps, score and best score

TEST_F(PlayUITest, TheStepLabelShowsEachValueAndTheRecordKeepsTheLongestRun) {
    BuildAndDeal();
    scene.playUI->UpdateStep(7);
    EXPECT_EQ(scene.playUI->stepCountText->text, "7");
    EXPECT_EQ(prefs.GetInt("maxstepcount"), 7);
    EXPECT_EQ(Game().MaxStepCount(), 7);

    // A smaller step count changes the label to 3 but leaves the record at 7.
    scene.playUI->UpdateStep(3);
    EXPECT_EQ(scene.playUI->stepCountText->text, "3");
    EXPECT_EQ(prefs.GetInt("maxstepcount"), 7);
}

TEST_F(PlayUITest, TheBestScoreChangesAtOnceAndTheScoreCountsUpOverHalfASecond) {
    BuildAndDeal();
    PlayUI& play = *scene.playUI;
    ASSERT_EQ(play.scoreText->text, "0");

    Game().UpdateHightScore(777);
    EXPECT_EQ(play.hightScoreText->text, "777");
    EXPECT_EQ(prefs.GetInt("hightscore"), 777);

    play.UpdateScore(135);
    // No frame has run since the call, so the label must not have jumped to its target.
    EXPECT_NE(play.scoreText->text, "135");
    StepSeconds(0.25);
    EXPECT_NE(play.scoreText->text, "135") << "finished by half-way";
    // Together with the check above this puts the label strictly between start and target at 0.25
    // s, which rules out a change made in one jump.
    EXPECT_NE(play.scoreText->text, "0") << "not started by half-way";
    StepSeconds(0.25);
    EXPECT_EQ(play.scoreText->text, "135");
    // A further second shows that the count stops at 135 and does not run past it.
    StepSeconds(1);
    EXPECT_EQ(play.scoreText->text, "135");
}

// ---------------------------------------------------------------------------------------------------
// The buttons

TEST_F(PlayUITest, TheMenuButtonOpensThePauseScreenOverTheRunWithoutAClick) {
    BuildAndDeal();
    // Taken after the run has started, so that clicks from starting it are not counted; this
    // button must add none, unlike those on the pause screen.
    int clicks = Clicks();
    BoardPicture before = Picture();

    Tap(*scene.playUI->menuButton);

    EXPECT_TRUE(scene.pauseUI->IsShow());
    EXPECT_TRUE(scene.playUI->IsShow());
    EXPECT_FALSE(scene.startUI->IsShow());
    EXPECT_EQ(Clicks(), clicks);
    StepSeconds(1);
    EXPECT_EQ(Picture(), before);
}

TEST_F(PlayUITest, TheHomeButtonReturnsToTheTitleMenuWithoutAClickAndKeepsTheBoard) {
    BuildAndDeal();
    auto move = FindLegalMove();
    ASSERT_TRUE(move);
    Drag(move->row, move->column, move->direction);
    StepSeconds(0.3);
    int clicks = Clicks();
    BoardPicture before = Picture();

    // Whatever its name suggests, rateButton is the button that leads from the play screen back to
    // the title menu.
    Tap(*scene.playUI->rateButton);

    EXPECT_TRUE(scene.startUI->IsShow());
    EXPECT_FALSE(scene.playUI->IsShow());
    EXPECT_FALSE(scene.pauseUI->IsShow());
    EXPECT_EQ(Clicks(), clicks);
    StepSeconds(1);
    EXPECT_EQ(Picture(), before);
}

TEST_F(PlayUITest, PlayAfterLeavingARunGoesOnWithItAsItLastRested) {
    BuildAndDeal();
    auto move = FindLegalMove();
    ASSERT_TRUE(move);
    Drag(move->row, move->column, move->direction);
    StepSeconds(0.3);
    // The state is captured only once the board is Free, since that resting state is what the
    // resumed run is compared with.
    ASSERT_EQ(GetBoard().bState, BoardState::Free);
    RunState rested = GetBoard().CaptureRun();
    Tap(*scene.playUI->rateButton);
    ASSERT_TRUE(scene.startUI->IsShow());

    Tap(*scene.startUI->playBtn);

    // No deal: the cards lie as they were, and the board takes a move at once.
    EXPECT_EQ(GetBoard().bState, BoardState::Free);
    // Compares the whole captured run, so a difference in a card, the score or a counter that the
    // capture holds would show here.
    EXPECT_EQ(GetBoard().CaptureRun(), rested);
    EXPECT_EQ(scene.playUI->stepCountText->text, "1");
    EXPECT_EQ(scene.playUI->scoreText->text, std::to_string(rested.score));
    EXPECT_EQ(CardsOnBoard(), 25);
    // CardsOnBoard alone could miss cards of the left run that are still in the list, so its size
    // is checked too.
    EXPECT_EQ(static_cast<int>(GetBoard().realList.size()), 25) << "cards of the left run are left over";
}

TEST_F(PlayUITest, AMoveCutShortAndRedoneAfterTheResumeCountsItsPointsOnce) {
    BuildAndDeal();
    SetCard(1, 1, CardType::Spear, 1);
    SetCard(1, 2, CardType::Coin, 1);
    SetCard(5, 4, CardType::Coin, 1);  // a move left, so the run goes on
    SetCard(5, 5, CardType::Coin, 1);
    // SetCard changes the board without reporting it, so the arranged board is handed to the run
    // store by hand; otherwise the resume would bring back the board as dealt.
    GetBoard().services.runs->RunAtRest(GetBoard().CaptureRun());  // this board is the last rest
    int before = Game().totalScore;

    // No time is stepped between the drag and the tap on the next line, so the run is left in the
    // middle of the move.
    Drag(1, 1, MoveDirection::Right);  // the Spear collects the Coin
    Tap(*scene.playUI->rateButton);    // and the run is left before it rests: the coin scores now
    int points = Game().totalScore - before;
    ASSERT_GT(points, 0);

    Tap(*scene.startUI->playBtn);
    // Zero steps show that the move was undone by the resume, although its points are already in
    // the lifetime total.
    ASSERT_EQ(GetBoard().stepCount, 0) << "the resumed run is the one before the move";
    Drag(1, 1, MoveDirection::Right);
    StepSeconds(1.5);
    EXPECT_EQ(GetBoard().score, points);
    // The run's own score gains the points anew, but the lifetime total already had them. If the
    // Coin gave 1 point and the total had been 10, it would be 11 after leaving and still 11 here.
    EXPECT_EQ(Game().totalScore, before + points);
    EXPECT_EQ(prefs.GetInt("totalscore"), before + points);

    // Points beyond those are counted as always.
    SetCard(2, 1, CardType::Spear, 1);
    SetCard(2, 2, CardType::Coin, 1);
    Drag(2, 1, MoveDirection::Right);
    StepSeconds(1.5);
    // The same kind of move, a level-1 Spear on a level-1 Coin, gives the same points again, and
    // this time they are added to the total.
    EXPECT_EQ(Game().totalScore, before + 2 * points);
}

TEST_F(PlayUITest, PlayWithoutASavedRunDealsAFreshOneWithThreeContinues) {
    BuildAndDeal();
    auto move = FindLegalMove();
    ASSERT_TRUE(move);
    Drag(move->row, move->column, move->direction);
    StepSeconds(0.3);
    // A value other than 3, so that the 3 found later must come from the new run.
    GetBoard().adsCount = 1;
    Tap(*scene.playUI->rateButton);
    // Dropped after the run has been left, so that Play finds nothing to resume; the old cards are
    // still in the scene and must be cleared by the new deal.
    GetBoard().services.runs->DropRun();

    Tap(*scene.startUI->playBtn);

    EXPECT_EQ(scene.playUI->stepCountText->text, "0");
    EXPECT_EQ(GetBoard().stepCount, 0);
    EXPECT_EQ(GetBoard().adsCount, 3);
    StepSeconds(kDealSeconds + 0.1);
    EXPECT_EQ(GetBoard().bState, BoardState::Free);
    EXPECT_EQ(CardsOnBoard(), 25);
    EXPECT_EQ(static_cast<int>(GetBoard().realList.size()), 25) << "cards of the old run are left over";
}

// The badges of collected Coins and destroyed Shields show the highest level of the run, not a
// count: their captions say so in every language.
struct BadgeCaptions {
    // `name` goes into the test's name as it stands, so it holds letters only; `levelWord` is the
    // part that the caption must contain in that locale.
    const char* name;
    const char* locale;
    const char* levelWord;
};

void PrintTo(const BadgeCaptions& c, std::ostream* os) {
    *os << c.name;
}

class LevelBadgeCaption : public PlayUITest, public ::testing::WithParamInterface<BadgeCaptions> {};

TEST_P(LevelBadgeCaption, NamesALevel) {
    // The locale is set before the build, so the captions are there in that language when they are
    // looked up.
    locale = FixedSystemLocale(GetParam().locale);
    BuildAndDeal();
    for (const char* badge : {"CoinKCL", "ShieldKCL"}) {
        // The badge and its caption are found by node name. A missing step passes null along to
        // the ASSERT, which reports the badge instead of crashing the test.
        Node* node = scene.playUI->rootRect->GetNode().FindChild(badge);
        Node* caption = node ? node->FindChild("Caption") : nullptr;
        Text* text = caption ? caption->GetComponent<Text>() : nullptr;
        ASSERT_NE(text, nullptr) << badge;
        EXPECT_THAT(text->text, ::testing::HasSubstr(GetParam().levelWord)) << badge;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelBadgeCaption,
                         ::testing::Values(BadgeCaptions{"ChineseS", "zh_CN", "等级"},
                                           BadgeCaptions{"ChineseT", "zh_TW", "等級"},
                                           BadgeCaptions{"English", "en_US", "Lv"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvane::test

namespace torvane::test {
namespace {

// An achievement completed in a run is told once by a tip with its condition, in the player's
// language.
struct AchievementTipCase {
    // The game's own name for the language, which is set on the fixture directly, not through a
    // system locale.
    const char* language;
    const char* tip;  // Spear level 5 reached
};

class AchievementTipTest : public SceneFixture, public testing::WithParamInterface<AchievementTipCase> {
  protected:
    // Counts exact matches, so tips with other texts that float at the same time are ignored.
    int TipsReading(const std::string& text) {
        auto texts = TipTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    // Two level-4 Spears merge into one of level 5, which meets the achievement's condition. The
    // cells are painted anew on each call, so the same merge can be repeated in one run.
    void MergeSpears() {
        SetCard(1, 1, CardType::Spear, 4);
        SetCard(1, 2, CardType::Spear, 4);
        SetCard(5, 4, CardType::Coin, 1);  // a move left, so the run goes on
        SetCard(5, 5, CardType::Coin, 1);
        Drag(1, 1, MoveDirection::Right);
        StepSeconds(0.3);
    }
};

TEST_P(AchievementTipTest, ACompletedAchievementIsToldOnceWithItsCondition) {
    language = GetParam().language;
    BuildAndDeal();
    MergeSpears();
    EXPECT_EQ(TipsReading(GetParam().tip), 1);
    // Other tips may be on screen, so the font size is checked just for the one with the
    // achievement's text.
    for (PlayUITip* tip : Tips()) {
        // Too long for the bubble's one line: set small enough for two lines inside it.
        if (tip->contentText->text == GetParam().tip) {
            EXPECT_EQ(tip->contentText->fontSize, PlayUITip::kTwoLineFontSize);
        }
    }
    // The first tip may still be floating, so the count is taken again before the second merge. It
    // may fall while that merge runs, when the old tip goes, but a rise would mean a second tip.
    int before = TipsReading(GetParam().tip);
    MergeSpears();
    EXPECT_LE(TipsReading(GetParam().tip), before) << "told again";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, AchievementTipTest,
    testing::Values(AchievementTipCase{"English", "Achievement: Raise a Spear card to level 5 in one run"},
                    AchievementTipCase{"Chinese-S", "成就达成：单局中将矛卡升到5级"},
                    AchievementTipCase{"Chinese-T", "成就達成：單局中將矛卡升到5級"}),
    [](const auto& info) {
        // The hyphen in "Chinese-S" is not allowed in a gtest name and is replaced by an
        // underscore.
        std::string name = info.param.language;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
}  // namespace torvane::test
