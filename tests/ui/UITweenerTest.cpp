// Tween components kept on elements: their loop styles on the frame clock, the finished event of a
// single play, halting when disabled, and the values each kind drives.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"

namespace torvane {
namespace {

// Drives tween components frame by frame and checks the value they write, the finished event and
// IsPlaying. The fixture's linear scale tween runs from 0 to 10 in 15 frames, so a value can be
// worked out as 10 * frame / 15. PlayForward starts each run and the world's frames advance it. A
// separate test covers the colour and position kinds.
class UITweenerTest : public ::testing::Test {
  protected:
    World world;
    Node& node = world.CreateNode("element");
    TweenScale& tween = node.AddComponent<TweenScale>(Vec3{0, 0, 0}, Vec3{10, 10, 10}, 0.5);  // 15 frames
    int finished = 0;

    UITweenerTest() {
        tween.ease = Ease::Linear;
        tween.onFinished.AddListener([this] { ++finished; });
    }
    float Value() const { return node.LocalScale().x; }
};

TEST_F(UITweenerTest, LoopStyles) {
    struct Case {
        LoopStyle style;
        int frames;
        float value;
        int finished;
    };
    // After 18 frames a loop is 3 frames into its second run, 10 * 3 / 15 = 2, while a ping-pong
    // is 3 frames on its way back, 10 - 2 = 8. A loop on an exact multiple, 15 or 75, shows the
    // end value and not the start.
    const Case cases[] = {
        {LoopStyle::Once, 14, 10 * 14 / 15.0f, 0},
        {LoopStyle::Once, 15, 10, 1},
        {LoopStyle::Once, 45, 10, 1},
        {LoopStyle::Loop, 15, 10, 0},
        {LoopStyle::Loop, 18, 2, 0},
        {LoopStyle::Loop, 75, 10, 0},
        {LoopStyle::PingPong, 18, 8, 0},
        {LoopStyle::PingPong, 30, 0, 0},
        {LoopStyle::PingPong, 33, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(c.style) << ", frame " << c.frames);
        finished = 0;
        tween.style = c.style;
        // The same component is reused, so PlayForward must drop the previous case's progress and
        // write the start value before any frame runs.
        tween.PlayForward();
        EXPECT_EQ(Value(), 0) << "starts from the start value";
        world.StepFrames(c.frames);
        EXPECT_NEAR(Value(), c.value, 1e-4f);
        EXPECT_EQ(finished, c.finished);
        // A single play stops at frame 15; the repeating styles go on playing.
        EXPECT_EQ(tween.IsPlaying(), c.style != LoopStyle::Once || c.frames < 15);
    }
}

TEST_F(UITweenerTest, DisablingHaltsWhereItIsAndPlayingAgainRestarts) {
    tween.PlayForward();
    world.StepFrames(6);
    tween.SetEnabled(false);
    world.StepFrames(30);
    // Six of 15 frames were played, 10 * 6 / 15 = 4, and the 30 frames after the halt add nothing.
    EXPECT_FLOAT_EQ(Value(), 4);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(tween.IsPlaying());

    // Playing enables the component again by itself.
    tween.PlayForward();
    EXPECT_TRUE(tween.Enabled());
    world.StepFrames(15);
    EXPECT_EQ(Value(), 10);
    // One event in all: the halted play did not report an end.
    EXPECT_EQ(finished, 1);
}

TEST_F(UITweenerTest, SwitchedOffObjectKeepsPlaying) {
    tween.PlayForward();
    // Switching off the node, unlike disabling the component, does not halt a play already
    // started.
    node.SetActive(false);
    world.StepFrames(15);
    EXPECT_EQ(Value(), 10);
    EXPECT_EQ(finished, 1);
}

TEST(TweenKindsTest, ColourAndPositionReachTheirEndValues) {
    World world;
    Node& node = world.CreateNode("element");
    auto& rect = node.AddComponent<RectTransform>();
    auto& image = node.AddComponent<Image>();
    auto& colour = node.AddComponent<TweenColor>(Color{1, 0, 0, 1}, Color{0, 0, 1, 0}, 0.5);
    auto& position = node.AddComponent<TweenPosition>(Vec3{0, 0, 0}, Vec3{30, -60, 2}, 0.5);
    colour.ease = position.ease = Ease::Linear;
    colour.PlayForward();
    position.PlayForward();
    world.StepFrames(5);
    // A third of the way, 5 of 15 frames: red and alpha have both dropped from 1 to 2/3, and x has
    // reached 30 / 3 = 10.
    EXPECT_NEAR(image.color.r, 2 / 3.0f, 1e-5f);
    EXPECT_NEAR(image.color.a, 2 / 3.0f, 1e-5f);
    EXPECT_NEAR(rect.anchoredPosition.x, 10, 1e-4f);
    world.StepFrames(10);
    EXPECT_EQ(image.color, (Color{0, 0, 1, 0}));
    EXPECT_EQ(rect.anchoredPosition, (Vec2{30, -60}));
    // The anchored position has no z, so the third value goes to the node's local position.
    EXPECT_EQ(node.LocalPosition().z, 2);
}

}  // namespace
}  // namespace torvane
