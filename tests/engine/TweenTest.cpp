// Tweens: the frames in which they move and end, their easing, replacement on the same value, their
// death with the target, shakes, and the world's view of pending activity.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Printers.h"
#include "engine/World.h"

namespace torvane {
namespace {

// The expected curve, worked out apart from the engine: fast at first, then slowing. It gives 0 at
// 0, 0.75 at 0.5 and 1 at 1.
float OutQuad(float t) {
    return t * (2 - t);
}

// For positions worked out through easing or a parent's transform, where float rounding may differ
// in the last bits. Places that must match exactly use EXPECT_EQ instead.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TweenTest, MoveStartsTheFrameAfterItIsMadeAndLandsExactlyAtItsDuration) {
    // Values whose difference does not round-trip in float: a naive lerp misses the target by a bit.
    const Vec3 from{-20, 0.1f, 0}, to{-7.98f, 0.7f, 0};
    for (bool madeInFrame : {false, true}) {
        SCOPED_TRACE(madeInFrame ? "made inside a frame" : "made between frames");
        World world;
        Node& node = world.CreateNode("card");
        node.SetPosition(from);
        int completed = 0;
        // Set by `make` when it runs, since the frame differs between the two cases: 3 between
        // frames, 4 inside one.
        std::int64_t madeIn = -1;
        auto make = [&] {
            madeIn = world.Frame();
            world.Tweens().Move(node, to, 0.2).OnComplete([&] { ++completed; });  // six frames
        };
        world.StepFrames(3);
        if (madeInFrame) {
            // A delayed call with no delay runs within the next step, so the tween is made while
            // that frame is in progress.
            node.Invoke("go", 0, make);
            world.Step();
        } else {
            make();
        }
        EXPECT_EQ(node.Position(), from) << "no movement in the frame it was made";

        for (int i = 1; i <= 6; ++i) {
            world.Step();
            ASSERT_EQ(world.Frame(), madeIn + i);
            // The sixth frame is left out because the landing is checked below without a
            // tolerance.
            if (i < 6) {
                float eased = OutQuad(i / 6.0f);
                ExpectNear(node.Position(), from + (to - from) * eased);
                EXPECT_EQ(completed, 0) << "frame " << i;
            }
        }
        // Exact equality: at its end the tween has to set the target itself, not a value
        // interpolated close to it.
        EXPECT_EQ(node.Position(), to);
        EXPECT_EQ(completed, 1);

        // Further frames must neither move the node nor run the callback a second time.
        world.StepFrames(3);
        EXPECT_EQ(node.Position(), to);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(world.Tweens().Count(), 0u);
    }
}

TEST(TweenTest, DefaultEasingIsOutQuad) {
    World world;
    Node& node = world.CreateNode("n");
    world.Tweens().Move(node, {8, 0, 0}, 0.2);

    world.StepFrames(3);  // half way in time

    // Three of the six frames give t = 0.5, and 0.5 * (2 - 0.5) = 0.75, so x is 6. A linear tween
    // would be at 4.
    EXPECT_FLOAT_EQ(node.Position().x, 8 * 0.75f);
}

TEST(TweenTest, SetEaseChangesTheCurve) {
    World world;
    Node& node = world.CreateNode("n");
    // The easing is set on the returned tween before the first step, so the whole movement follows
    // it.
    world.Tweens().Move(node, {8, 0, 0}, 0.2).SetEase(Ease::Linear);

    world.StepFrames(3);

    EXPECT_FLOAT_EQ(node.Position().x, 4);
}

// A parent at (10, 0) scaled by 2, so local and world values differ.
class TweenUnderParentTest : public ::testing::Test {
  protected:
    TweenUnderParentTest() {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalScale({2, 2, 1});
    }
    // Declared before the two nodes, whose initializers create them from it.
    World world;
    Node& parent = world.CreateNode("parent");
    Node& child = world.CreateNode("child", &parent);
};

TEST_F(TweenUnderParentTest, LocalMoveDrivesTheLocalPosition) {
    world.Tweens().LocalMove(child, {1, -3, 0}, 0.1);
    world.StepFrames(3);

    EXPECT_EQ(child.LocalPosition(), (Vec3{1, -3, 0}));
    // The world position is the parent's offset plus the scaled local one: 10 + 2 * 1 = 12 and 2 *
    // -3 = -6.
    ExpectNear(child.Position(), {12, -6, 0});
}

TEST_F(TweenUnderParentTest, MoveDrivesTheWorldPosition) {
    world.Tweens().Move(child, {4, 4, 0}, 0.1);
    world.StepFrames(3);

    ExpectNear(child.Position(), {4, 4, 0});
    // The local position is the world target taken back through the parent: (4 - 10) / 2 = -3 and
    // 4 / 2 = 2.
    ExpectNear(child.LocalPosition(), {-3, 2, 0});
}

TEST_F(TweenUnderParentTest, ScaleDrivesTheLocalScale) {
    int completed = 0;
    world.Tweens().Scale(child, {2, 3, 1}, 0.1).OnComplete([&] { ++completed; });

    world.Step();
    // One of three frames: 1/3 * (2 - 1/3) = 5/9. The scale starts at 1, so x is about 1.56 and y
    // about 2.11.
    const float eased = OutQuad(1.0f / 3);
    ExpectNear(child.LocalScale(), {1 + eased, 1 + 2 * eased, 1});
    world.StepFrames(2);

    EXPECT_EQ(child.LocalScale(), (Vec3{2, 3, 1}));
    ExpectNear(child.WorldScale(), {4, 6, 1});
    EXPECT_EQ(completed, 1);
}

TEST(TweenTest, ANewPositionTweenReplacesTheOldOneWhoseCallbackNeverRuns) {
    struct Case {
        const char* name;
        // Returns the new tween so that the test can attach the same callback to each kind.
        std::function<Tween&(World&, Node&)> second;
        Vec3 end;
    };
    const Case cases[] = {
        {"move",
         [](World& w, Node& n) -> Tween& {
             return w.Tweens().Move(n, {0, 5, 0}, 0.2);
         },
         {0, 5, 0}},
        {"local move",
         [](World& w, Node& n) -> Tween& {
             return w.Tweens().LocalMove(n, {0, -5, 0}, 0.2);
         },
         {0, -5, 0}},
        // The shake starts where the first move left the object and ends there.
        {"shake",
         [](World& w, Node& n) -> Tween& { return w.Tweens().Shake(n, 0.2, 0.1f, 20, 0, true); },
         {5 * OutQuad(1.0f / 6), 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Node& node = world.CreateNode("n");
        int firstDone = 0, secondDone = 0;
        world.Tweens().Move(node, {5, 0, 0}, 0.2).OnComplete([&] { ++firstDone; });
        // One frame of the first move, so that it is replaced on its way and not before it
        // started.
        world.Step();

        c.second(world, node).OnComplete([&] { ++secondDone; });
        world.StepSeconds(1);

        EXPECT_EQ(firstDone, 0);
        EXPECT_EQ(secondDone, 1);
        // For the shake the end is where one frame of the first move left the node: 5 * 11/36,
        // about 1.53. Had the first move gone on, x would be 5.
        ExpectNear(node.Position(), c.end);
    }
}

// A new tween replaces an older one only on the same value. Position and scale are separate, so
// both callbacks run, the shorter tween's first.
TEST(TweenTest, ScaleAndPositionTweensRunSideBySide) {
    World world;
    Node& node = world.CreateNode("n");
    std::vector<std::string> done;
    world.Tweens().Move(node, {5, 0, 0}, 0.2).OnComplete([&] { done.push_back("move"); });
    world.Tweens().Scale(node, {2, 2, 2}, 0.1).OnComplete([&] { done.push_back("scale"); });

    world.StepSeconds(1);

    EXPECT_EQ(done, (std::vector<std::string>{"scale", "move"}));
    EXPECT_EQ(node.Position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(node.LocalScale(), (Vec3{2, 2, 2}));
}

TEST(TweenTest, DiesWithItsTargetWithoutItsCallback) {
    for (bool destroyParent : {false, true}) {
        SCOPED_TRACE(destroyParent ? "parent destroyed" : "target destroyed");
        World world;
        Node& parent = world.CreateNode("parent");
        Node& node = world.CreateNode("node", &parent);
        int completed = 0;
        world.Tweens().Move(node, {5, 0, 0}, 0.2).OnComplete([&] { ++completed; });
        world.Tweens().Scale(node, {2, 2, 2}, 0.2).OnComplete([&] { ++completed; });
        // Both tweens are under way when the node is destroyed, so there is something to cut
        // short.
        world.Step();

        (destroyParent ? parent : node).Destroy();
        // Far longer than the 0.2 s the tweens had left at most, so a callback that could still
        // run would have done so by now.
        world.StepSeconds(1);

        EXPECT_EQ(completed, 0);
        EXPECT_EQ(world.Tweens().Count(), 0u);
    }
}

TEST(TweenTest, KilledTweenStopsWhereItIsWithoutItsCallback) {
    World world;
    Node& node = world.CreateNode("n");
    int completed = 0;
    // OnComplete returns the tween itself, so the reference can be kept for the kill. It is used
    // only while the tween is still running.
    Tween& tween = world.Tweens().Move(node, {6, 0, 0}, 0.2).OnComplete([&] { ++completed; });
    world.StepFrames(2);
    Vec3 stoppedAt = node.Position();

    tween.Kill();
    world.StepSeconds(1);

    EXPECT_EQ(node.Position(), stoppedAt);
    EXPECT_EQ(completed, 0);
}

TEST(TweenTest, ACallbackMayStartTheNextTweenOnTheSameTarget) {
    World world;
    Node& node = world.CreateNode("n");
    int backHome = 0;
    world.Tweens().Move(node, {3, 0, 0}, 0.1).OnComplete([&] {
        // Made inside the callback of a tween on the same value, while that tween is just
        // finishing. It moves from the next frame on, so it covers frames 4 to 6 and ends at the
        // sixth step.
        world.Tweens().Move(node, {0, 0, 0}, 0.1).OnComplete([&] { ++backHome; });
    });

    world.StepFrames(3);
    EXPECT_EQ(node.Position(), (Vec3{3, 0, 0}));
    world.StepFrames(3);

    EXPECT_EQ(node.Position(), Vec3::Zero());
    EXPECT_EQ(backHome, 1);
}

TEST(ShakeTest, MovesWithinItsStrengthEndsWhereItStartedAndNeverDrawsFromTheGame) {
    struct Case {
        const char* name;
        float strength;
        int vibrato;
        float randomness;
        bool fadeOut;
    };
    const Case cases[] = {
        {"refused card (strength 30, 100 shakes, no randomness, fading)", 30, 100, 0, true},
        {"small random fading", 0.3f, 10, 90, true},
        {"steady with randomness", 0.5f, 20, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        int badDraws = 0;
        // An empty script reports any draw as a bad one. With this as the world's generator, a
        // shake that took its randomness from the game would be caught, and would upset replays.
        ScriptedRandom noNumbers({}, [&](const BadDraw&) { ++badDraws; });
        world.SetRandom(noNumbers);
        Node& parent = world.CreateNode("board");
        // The offset makes local and world positions differ, so a shake that mixed them up would
        // not come back to its start.
        parent.SetLocalPosition({1, 1, 0});
        Node& card = world.CreateNode("card", &parent);
        const Vec3 start{2, 3, 0};
        card.SetPosition(start);
        int completed = 0;
        world.Tweens().Shake(card, 0.5, c.strength, c.vibrato, c.randomness, c.fadeOut).OnComplete([&] {
            ++completed;
        });

        float farthest = 0;
        // Fifteen frames are the full 0.5 s, so the last step ends the shake.
        for (int frame = 0; frame < 15; ++frame) {
            world.Step();
            float distance = (card.Position() - start).Length();
            // The small factor leaves room for float rounding when the offset is exactly at full
            // strength.
            EXPECT_LE(distance, c.strength * 1.0001f) << "frame " << frame;
            farthest = std::max(farthest, distance);
        }

        // A card that stood still would pass the upper bound, so the shake must also reach a tenth
        // of its strength at some point.
        EXPECT_GT(farthest, c.strength / 10) << "it hardly moved";
        // No tolerance here: a small error left by each shake would add up over repeated ones.
        EXPECT_EQ(card.Position(), start);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(noNumbers.DrawsTaken(), 0u);
        EXPECT_EQ(badDraws, 0);
    }
}

Sequence WaitFor(double seconds) {
    co_await Wait(seconds);
}

TEST(WorldActivityTest, HasActivityUnderSeesPendingWorkOfTheSubtreeOnly) {
    struct Case {
        const char* name;
        std::function<void(World&, Node&)> start;  // pending for 0.1 s
    };
    const Case cases[] = {
        {"tween",
         [](World& w, Node& n) {
             w.Tweens().Move(n, {1, 0, 0}, 0.1);
         }},
        {"sequence", [](World&, Node& n) { n.StartSequence(WaitFor(0.1)); }},
        {"delayed call", [](World&, Node& n) { n.Invoke("later", 0.1, [] {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Node& a = world.CreateNode("a");
        Node& a1 = world.CreateNode("a1", &a);
        Node& a2 = world.CreateNode("a2", &a1);
        Node& b = world.CreateNode("b");
        EXPECT_FALSE(world.HasActivityUnder(a));

        // The work starts on the deepest node, so each ancestor has to find it by looking through
        // its whole subtree, while the separate branch b must not report it.
        c.start(world, a2);

        EXPECT_TRUE(world.HasActivityUnder(a));
        EXPECT_TRUE(world.HasActivityUnder(a1));
        EXPECT_TRUE(world.HasActivityUnder(a2));
        EXPECT_TRUE(world.HasActivityUnder(world.Root()));
        EXPECT_FALSE(world.HasActivityUnder(b));
        // Three frames are the 0.1 s each kind of work lasts, so nothing may be pending after
        // them.
        world.StepFrames(3);
        EXPECT_FALSE(world.HasActivityUnder(a));
    }
}

}  // namespace
}  // namespace torvane
