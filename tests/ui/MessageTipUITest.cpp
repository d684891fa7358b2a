// The tip: shown with its text for the given time, its position tween replayed from the start over
// that time, and a new tip before the end keeping it up for the full new time.
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "ui/MessageTipUI.h"

namespace torvane {
namespace {

class MessageTipUITest : public test::ManagerFixture {
  protected:
    MessageTipUI& tip = *manager.GetPanel<MessageTipUI>("MessageTipUI");
    Vec2 TipPosition() { return tip.rootRect->anchoredPosition; }
    Vec2 From() { return {tip.tweenPos->from.x, tip.tweenPos->from.y}; }
    Vec2 To() { return {tip.tweenPos->to.x, tip.tweenPos->to.y}; }
};

TEST_F(MessageTipUITest, TipIsHiddenUntilShownThenHidesAfterItsTime) {
    EXPECT_FALSE(tip.IsShow());
    tip.ShowTip("合成成功", 1.0f);
    EXPECT_TRUE(tip.IsShow());
    EXPECT_EQ(tip.content->text, "合成成功");

    world.StepFrames(29);
    EXPECT_TRUE(tip.IsShow());
    world.Step();
    EXPECT_FALSE(tip.IsShow());
}

TEST_F(MessageTipUITest, SecondTipHalfwayKeepsItUpForTheFullNewTime) {
    int hides = 0;
    tip.Show([&] { ++hides; });
    tip.ShowTip("first", 1.0f);
    world.StepFrames(15);  // 0.5 s

    tip.ShowTip("second", 1.0f);
    world.StepFrames(29);  // 1.4666 s: the first tip's hide time has long passed
    EXPECT_TRUE(tip.IsShow());
    EXPECT_EQ(tip.content->text, "second");
    EXPECT_EQ(hides, 0);

    world.Step();  // 1.5 s
    EXPECT_FALSE(tip.IsShow());
    EXPECT_EQ(hides, 1);
}

TEST_F(MessageTipUITest, TweenReplaysFromTheStartOverTheDisplayTime) {
    tip.ShowTip("first", 2.0f);
    EXPECT_EQ(TipPosition(), From());
    world.StepFrames(30);
    ASSERT_NE(TipPosition(), From());

    tip.ShowTip("second", 0.5f);
    EXPECT_EQ(TipPosition(), From()) << "restarted";
    world.StepFrames(14);
    EXPECT_NE(TipPosition(), To());
    world.Step();
    EXPECT_EQ(TipPosition(), To()) << "arrives as the tip hides";
}

}  // namespace
}  // namespace torvane
