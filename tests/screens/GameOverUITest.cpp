// The game-over screen: its message with the continues left, the continue that turns Shields into
// Coins before the board takes input again, and the replay that keeps the continues.
#include "SceneFixture.h"

namespace torvane::test {
namespace {

class GameOverUITest : public SceneFixture {
  protected:
    // A board without a move: level-9 Shields on the cells where row + column is even, level-1
    // Coins on the others, so no two Coins touch. Any Shield turned into a level-1 Coin touches one.
    void ArrangeStuckBoard() {
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                if ((r + c) % 2 == 0) {
                    SetCard(r, c, CardType::Shield, 9);
                } else {
                    SetCard(r, c, CardType::Coin, 1);
                }
        ASSERT_FALSE(FindLegalMove());
        GetBoard().ChangeBoardState(BoardState::End);
    }

    int CardsOf(CardType type) {
        int n = 0;
        for (EmptyCard* cell : GetBoard().emptyList)
            if (RealCard* card = cell->realCard.Get(); card && card->cardType == type) ++n;
        return n;
    }

    std::string LastLine() {
        const std::string& text = scene.gameOverUI->contentText->text;
        return text.substr(text.rfind('\n') + 1);
    }
};

struct ContinuesLeft {
    int adsCount;
    const char* lastLine;
};

void PrintTo(const ContinuesLeft& c, std::ostream* os) {
    *os << "adsCount " << c.adsCount;
}

class GameOverMessage : public GameOverUITest, public ::testing::WithParamInterface<ContinuesLeft> {};

TEST_P(GameOverMessage, CarriesTheContinuesLeftAndOffersTheContinueOnlyWhileAnyIsLeft) {
    BuildAndDeal();
    ArrangeStuckBoard();
    GetBoard().adsCount = GetParam().adsCount;

    GetBoard().ShowGameOverUI();

    GameOverUI& over = *scene.gameOverUI;
    EXPECT_TRUE(over.IsShow());
    EXPECT_EQ(over.adsCount, GetParam().adsCount);
    EXPECT_EQ(over.contentText->text.rfind("卡住了!\n", 0), 0u) << over.contentText->text;
    EXPECT_NE(over.contentText->text.find("\"扭转乾坤\"随机选出最多7个盾卡变成1级经验卡。"),
              std::string::npos);
    EXPECT_EQ(LastLine(), GetParam().lastLine);
    EXPECT_EQ(over.adsButton->GetNode().ActiveInHierarchy(), GetParam().adsCount > 0);
    EXPECT_TRUE(over.replayButton->GetNode().ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Continues, GameOverMessage,
                         ::testing::Values(ContinuesLeft{0, "剩余0次(0/3)"}, ContinuesLeft{1, "剩余1次(1/3)"},
                                           ContinuesLeft{3, "剩余3次(3/3)"}));

TEST_F(GameOverUITest, WithNoContinueLeftTheContinuesPlaceDoesNothing) {
    BuildAndDeal();
    ArrangeStuckBoard();
    GetBoard().adsCount = 0;
    GetBoard().ShowGameOverUI();
    int clicks = Clicks();

    TapAt(ScreenPointOf(scene.gameOverUI->adsButton->GetNode()));
    StepSeconds(4);

    EXPECT_EQ(Clicks(), clicks);
    EXPECT_TRUE(scene.gameOverUI->IsShow());
    EXPECT_EQ(GetBoard().adsCount, 0);
    EXPECT_EQ(GetBoard().bState, BoardState::End);
    EXPECT_EQ(CardsOf(CardType::Shield), 13);
}

TEST_F(GameOverUITest, TheContinueHidesAtOnceAndFreesTheBoardOnlyAfterSevenShieldsTurned) {
    BuildAndDeal();
    ArrangeStuckBoard();
    GetBoard().ShowGameOverUI();
    ASSERT_EQ(CardsOf(CardType::Shield), 13);
    int clicks = Plays(SoundType::ButtonClick2);

    Tap(*scene.gameOverUI->adsButton);

    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks + 1);
    EXPECT_FALSE(scene.gameOverUI->IsShow());
    EXPECT_EQ(GetBoard().adsCount, 2);
    EXPECT_EQ(GetBoard().bState, BoardState::End);

    // One Shield every 0.5 s; the board stays closed to input until the seventh has turned.
    StepSeconds(3.3);
    EXPECT_EQ(GetBoard().bState, BoardState::End);
    EXPECT_EQ(CardsOf(CardType::Shield), 13 - 7);
    StepSeconds(0.3);
    EXPECT_EQ(GetBoard().bState, BoardState::Free);
    EXPECT_EQ(CardsOf(CardType::Shield), 13 - 7);
    EXPECT_TRUE(FindLegalMove());
    StepSeconds(2);
    EXPECT_FALSE(scene.gameOverUI->IsShow());
    EXPECT_EQ(GetBoard().adsCount, 2);
}

TEST_F(GameOverUITest, AContinueThatLeavesNoMoveEndsTheRunAgainUntilNoContinueIsLeft) {
    BuildAndDeal();
    // Seven level-9 Shields that touch no other Shield; Coins of levels 2 and 3 in a checkerboard
    // elsewhere. Turned into level-1 Coins, the Shields still leave no move.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) SetCard(r, c, CardType::Coin, 2 + (r + c) % 2);
    for (auto [r, c] : {std::pair{1, 1}, {1, 3}, {1, 5}, {3, 1}, {3, 3}, {3, 5}, {5, 1}})
        SetCard(r, c, CardType::Shield, 9);
    ASSERT_FALSE(FindLegalMove());
    GetBoard().ChangeBoardState(BoardState::End);
    GetBoard().ShowGameOverUI();

    for (int left = 2; left >= 0; --left) {
        ASSERT_TRUE(scene.gameOverUI->IsShow());
        Tap(*scene.gameOverUI->adsButton);
        EXPECT_FALSE(scene.gameOverUI->IsShow());
        StepSeconds(3.5 + 1.1);
        ASSERT_TRUE(scene.gameOverUI->IsShow()) << "the run did not end again with " << left << " left";
        EXPECT_EQ(GetBoard().bState, BoardState::End);
        EXPECT_EQ(GetBoard().adsCount, left);
        std::string n = std::to_string(left);
        EXPECT_EQ(LastLine(), "剩余" + n + "次(" + n + "/3)");
        EXPECT_EQ(scene.gameOverUI->adsButton->GetNode().ActiveInHierarchy(), left > 0);
    }
    EXPECT_EQ(CardsOf(CardType::Shield), 0);
    EXPECT_EQ(CardsOf(CardType::Coin), 25);
}

TEST_F(GameOverUITest, TheReplayHidesResetsTheLabelsAndDealsANewRunKeepingTheContinues) {
    BuildAndDeal();
    auto move = FindLegalMove();
    ASSERT_TRUE(move);
    Drag(move->row, move->column, move->direction);
    StepSeconds(0.3);
    ASSERT_EQ(scene.playUI->stepCountText->text, "1");
    scene.playUI->UpdateScore(135);
    StepSeconds(0.5);
    ArrangeStuckBoard();
    GetBoard().adsCount = 1;
    GetBoard().ShowGameOverUI();
    int clicks = Plays(SoundType::ButtonClick2);

    Tap(*scene.gameOverUI->replayButton);

    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks + 1);
    EXPECT_FALSE(scene.gameOverUI->IsShow());
    EXPECT_TRUE(scene.playUI->IsShow());
    EXPECT_EQ(scene.playUI->stepCountText->text, "0");
    EXPECT_EQ(GetBoard().stepCount, 0);
    // The replay runs on the screen's own object, which stays active while its root is hidden.
    EXPECT_TRUE(world.HasActivityUnder(scene.gameOverUI->GetNode()));
    StepSeconds(0.5);
    EXPECT_EQ(scene.playUI->scoreText->text, "0");

    StepSeconds(1.5 + kDealSeconds);
    EXPECT_EQ(GetBoard().bState, BoardState::Free);
    EXPECT_EQ(CardsOnBoard(), 25);
    EXPECT_LT(CardsOf(CardType::Shield), 9) << "still the old board";
    EXPECT_EQ(GetBoard().adsCount, 1);
    EXPECT_FALSE(scene.gameOverUI->IsShow());
}

}  // namespace
}  // namespace torvane::test
