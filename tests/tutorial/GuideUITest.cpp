// The tutorial screen in the whole game scene: the typed lines keep the script's times and sounds,
// a refused drag shakes its card, the skip button leaves for a new run at any moment, and a hidden
// tutorial's script does not go on behind the run.
#include "screens/SceneFixture.h"
#include "tutorial/GuideBoard.h"
#include "tutorial/GuideRealCard.h"
#include "tutorial/GuideUI.h"

#include <fmt/format.h>
#include <cmath>

namespace torvane::test {
namespace {

class GuideUITest : public SceneFixture {
  protected:
    // A first launch: the play button opens the tutorial.
    void OpenTutorial() {
        Build();
        Tap(*scene.startUI->playBtn);
        ASSERT_TRUE(Guide().IsShow());
    }

    GuideUI& Guide() { return *scene.guideUI; }
    GuideBoard& GuideCards() { return *Guide().guideBoard; }
    double SinceShown() { return TicksToSeconds(world.Now() - Guide().ShownAt()); }

    GuideRealCard* CardOn(int row, int column) {
        EmptyCard* cell = GuideCards().GetEmptyCardByRowColumn(row, column);
        return cell ? cell->guideRealCard.Get() : nullptr;
    }
    void DragGuide(int row, int column, MoveDirection dir) {
        GuideRealCard* card = CardOn(row, column);
        ASSERT_NE(card, nullptr) << "no card on " << row << "-" << column;
        DragFrom(card->GetNode().Position(), dir);
    }
    void StepUntilFree() {
        for (int i = 0; i < 30 * 20 && GuideCards().bState != BoardState::Free; ++i) Step();
        ASSERT_EQ(GuideCards().bState, BoardState::Free);
    }
    int KeyBoardPlays() {
        int n = 0;
        for (SoundType s : {SoundType::KeyBoard1, SoundType::KeyBoard2, SoundType::KeyBoard3,
                            SoundType::KeyBoard4, SoundType::KeyBoard5})
            n += Plays(s);
        return n;
    }
};

TEST_F(GuideUITest, TheOpeningLinesAreTypedWithTheirSoundsAndTimes) {
    OpenTutorial();
    struct Line {
        double at;  // seconds after the show
        int sounds;
        const char* text;
    };
    const Line lines[] = {{0.1, 10, "欢迎来到Torvane"},
                          {2.6, 10, "游戏规则是这样的"},
                          {5.1, 5, "这是经验卡,"},
                          {6.6, 4, "向右拖拽"}};
    std::vector<std::pair<double, std::string>> ticks;  // when each keyboard sound started, and which
    std::vector<std::string> tipAt1s;
    int before[5] = {};
    auto countEach = [&](int* into) {
        for (int i = 0; i < 5; ++i)
            into[i] = Plays(static_cast<SoundType>(static_cast<int>(SoundType::KeyBoard1) + i));
    };
    countEach(before);
    EXPECT_EQ(Guide().tipText->text, "");
    while (SinceShown() < 10) {
        Step();
        if (std::abs(SinceShown() - 1.1) < 1e-6) tipAt1s.push_back(Guide().tipText->text);
        int now[5];
        countEach(now);
        for (int i = 0; i < 5; ++i)
            for (; before[i] < now[i]; ++before[i])
                ticks.emplace_back(SinceShown(), fmt::format("KeyBoard{}", i + 1));
    }
    EXPECT_EQ(ticks.size(), 29u);
    std::size_t k = 0;
    for (const Line& line : lines) {
        for (int i = 0; i < line.sounds; ++i, ++k) {
            ASSERT_LT(k, ticks.size());
            EXPECT_NEAR(ticks[k].first, line.at + 0.2 * i, 1e-6) << line.text << " sound " << i + 1;
            EXPECT_EQ(ticks[k].second, fmt::format("KeyBoard{}", i % 5 + 1))
                << line.text << " sound " << i + 1;
        }
    }
    // Half way through its 2 s the first line shows half of its characters.
    ASSERT_EQ(tipAt1s.size(), 1u);
    EXPECT_EQ(tipAt1s[0], "欢迎来到To");  // 5.5 of its 11 characters, rounded
    EXPECT_EQ(Guide().tipText->text, "向右拖拽");
    EXPECT_EQ(GuideCards().bState, BoardState::Free);
}

TEST_F(GuideUITest, ARefusedDragShakesTheCardAndChangesNothing) {
    OpenTutorial();
    StepUntilFree();
    GuideRealCard* locked = CardOn(3, 4);
    ASSERT_NE(locked, nullptr);
    Vec3 home = locked->emptyCard->GetNode().Position();
    int refusals = Plays(SoundType::CanNotDrag);

    DragGuide(3, 4, MoveDirection::Left);

    EXPECT_EQ(Plays(SoundType::CanNotDrag), refusals + 1);
    StepSeconds(0.1);
    auto away = [&] {
        Vec3 p = locked->GetNode().Position();
        return std::abs(p.x - home.x) + std::abs(p.y - home.y);
    };
    EXPECT_GT(away(), 0.05f) << "no shake";
    StepSeconds(0.6);
    EXPECT_LT(away(), 1e-4f) << "not back on its cell";
    EXPECT_EQ(CardOn(3, 4), locked);
    EXPECT_EQ(CardOn(3, 3)->level, 1);
    EXPECT_EQ(GuideCards().stepCount, 0);
    EXPECT_EQ(GuideCards().bState, BoardState::Free);
}

TEST_F(GuideUITest, SkipDuringTheFirstLineLeadsToANewRunAndStopsTheScript) {
    OpenTutorial();
    StepSeconds(1.0);
    int clicks = Plays(SoundType::ButtonClick2);

    Tap(*Guide().skipButton);

    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks + 1);
    EXPECT_FALSE(Guide().IsShow());
    EXPECT_TRUE(scene.playUI->IsShow());
    EXPECT_FALSE(scene.startUI->IsShow());
    int typed = KeyBoardPlays();
    StepSeconds(10);
    EXPECT_EQ(GetBoard().bState, BoardState::Free);
    EXPECT_EQ(CardsOnBoard(), 25);
    EXPECT_TRUE(GuideCards().realList.empty()) << "the script went on to place its Coins";
    EXPECT_EQ(KeyBoardPlays(), typed) << "the typewriter went on";
}

// Guide2 runs on the guided board, not on the screen that the skip button stops; it must end with
// the screen all the same.
TEST_F(GuideUITest, SkipAfterTheFirstMergeEndsTheScriptOnTheBoardToo) {
    OpenTutorial();
    StepUntilFree();
    DragGuide(3, 3, MoveDirection::Right);
    ASSERT_EQ(CardOn(3, 4)->level, 2);
    StepSeconds(0.5);
    ASSERT_TRUE(GuideCards().GetNode().HasSequences()) << "Guide2 is not running";

    Tap(*Guide().skipButton);
    int typed = KeyBoardPlays();
    StepSeconds(10);

    EXPECT_FALSE(Guide().IsShow());
    EXPECT_EQ(GuideCards().realList.size(), 1u) << "Guide2 went on to place the Spears";
    EXPECT_EQ(KeyBoardPlays(), typed);
}

}  // namespace
}  // namespace torvane::test
