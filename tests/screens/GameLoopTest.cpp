// A whole run with the real buttons: from the title menu into a run, one legal move, and the step
// that reaches the label and the records.
#include "SceneFixture.h"

namespace torvane::test {
namespace {

class GameLoopTest : public SceneFixture {};

TEST_F(GameLoopTest, PlayThenALegalMoveCountsOneStepOnTheLabelAndInTheRecords) {
    prefs.SetInt("showGuide", 1);
    Build();
    Tap(*scene.startUI->playBtn);
    ASSERT_TRUE(scene.playUI->IsShow());
    StepSeconds(kDealSeconds + 0.1);
    ASSERT_EQ(GetBoard().bState, BoardState::Free);
    EXPECT_EQ(scene.playUI->stepCountText->text, "0");
    EXPECT_FALSE(prefs.HasKey("maxstepcount"));

    auto move = FindLegalMove();
    ASSERT_TRUE(move) << "the deal left no move";
    Drag(move->row, move->column, move->direction);

    EXPECT_EQ(GetBoard().stepCount, 1);
    EXPECT_EQ(scene.playUI->stepCountText->text, "1");
    EXPECT_EQ(prefs.GetInt("maxstepcount"), 1);
    StepSeconds(0.3);
    EXPECT_EQ(CardsOnBoard(), 25);
    EXPECT_TRUE(GetBoard().bState == BoardState::Free || GetBoard().bState == BoardState::End);
}

}  // namespace
}  // namespace torvane::test
