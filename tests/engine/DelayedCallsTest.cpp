// Delayed calls by name: when they fire, in which order, and what cancels or drops them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

namespace torvane {
namespace {

TEST(DelayedCallsTest, FiresOnceInTheFirstFrameAtOrAfterItsDelay) {
    struct Case {
        double delay;
        int startFrame;
        // An absolute frame number, counted from the world's creation and not from the Invoke: one
        // second started at frame 5 fires in frame 35.
        std::int64_t firesIn;
    };
    // A delay is rounded up to whole frames of 1/30 s: 0.24 s is 7.2 frames, so it fires in frame
    // 8, and 0.034 s just misses frame 1. A zero delay still waits for the next frame instead of
    // running inside Invoke.
    const Case cases[] = {
        {0, 0, 1},    {kFrameSeconds, 0, 1}, {0.034, 0, 2}, {0.24, 0, 8},
        {1.0, 0, 30}, {1.0, 5, 35},          {0.5, 3, 18},  // ends exactly on frame 18
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " from frame " << c.startFrame);
        World world;
        Node& node = world.CreateNode("n");
        std::vector<std::int64_t> fired;
        world.StepFrames(c.startFrame);

        node.Invoke("call", c.delay, [&] { fired.push_back(world.Frame()); });
        // Goes three frames past the expected one, so a call that repeated would show up as a
        // second entry.
        world.StepFrames(static_cast<int>(c.firesIn - c.startFrame) + 3);

        EXPECT_EQ(fired, (std::vector<std::int64_t>{c.firesIn}));
    }
}

TEST(DelayedCallsTest, CallsDueInOneFrameRunInTimeOrderThenInTheOrderTheyWereMade) {
    World world;
    Node& a = world.CreateNode("a");
    Node& b = world.CreateNode("b");
    std::vector<std::string> order;
    // All four delays are shorter than a frame, so one step makes them all due. They are sorted by
    // due time across both nodes, and the two equal delays keep the order of their Invoke calls.
    a.Invoke("late", 0.03, [&] { order.push_back("late"); });
    b.Invoke("early", 0.01, [&] { order.push_back("early"); });
    a.Invoke("late too", 0.03, [&] { order.push_back("late too"); });
    b.Invoke("middle", 0.02, [&] { order.push_back("middle"); });

    world.Step();

    EXPECT_EQ(order, (std::vector<std::string>{"early", "middle", "late", "late too"}));
}

TEST(DelayedCallsTest, CancelByNameTouchesOnlyThatNameOnThatNode) {
    World world;
    Node& node = world.CreateNode("n");
    Node& other = world.CreateNode("other");
    std::vector<std::string> fired;
    node.Invoke("Hide", 0.1, [&] { fired.push_back("Hide"); });
    // A second Invoke under the same name doesn't replace the first; both wait, and the one cancel
    // has to remove both.
    node.Invoke("Hide", 0.2, [&] { fired.push_back("Hide again"); });
    node.Invoke("Show", 0.1, [&] { fired.push_back("Show"); });
    other.Invoke("Hide", 0.1, [&] { fired.push_back("other Hide"); });

    node.CancelInvoke("Hide");

    EXPECT_FALSE(node.IsInvoking("Hide"));
    EXPECT_TRUE(node.IsInvoking("Show"));
    EXPECT_TRUE(other.IsInvoking("Hide"));
    world.StepSeconds(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"Show", "other Hide"}));
}

TEST(DelayedCallsTest, CancelAllEndsEveryCallOfTheNode) {
    World world;
    Node& node = world.CreateNode("n");
    Node& other = world.CreateNode("other");
    int fired = 0, otherFired = 0;
    node.Invoke("a", 0.1, [&] { ++fired; });
    node.Invoke("b", 0.5, [&] { ++fired; });
    // Shares the name "a" with a call on the first node, which shows that cancelling without a
    // name still stops at the node.
    other.Invoke("a", 0.1, [&] { ++otherFired; });
    EXPECT_TRUE(node.IsInvoking());

    node.CancelInvoke();

    EXPECT_FALSE(node.IsInvoking());
    EXPECT_TRUE(other.IsInvoking());
    world.StepSeconds(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(otherFired, 1);
}

TEST(DelayedCallsTest, IsInvokingUntilTheCallHasRun) {
    World world;
    Node& node = world.CreateNode("n");
    node.Invoke("ShowGameOverUI", 1.0, [] {});
    // Names must match in full; a pending call whose name is only the beginning of the one asked
    // for doesn't count.
    EXPECT_FALSE(node.IsInvoking("ShowGameOverUI2"));

    // One second is 30 frames, so after 29 the call is still waiting and the next step runs it.
    world.StepFrames(29);
    EXPECT_TRUE(node.IsInvoking("ShowGameOverUI"));
    world.Step();
    EXPECT_FALSE(node.IsInvoking("ShowGameOverUI"));
    EXPECT_FALSE(node.IsInvoking());
}

TEST(DelayedCallsTest, DroppedWhenTheNodeOrAnAncestorIsDestroyed) {
    for (bool destroyParent : {false, true}) {
        SCOPED_TRACE(destroyParent ? "parent destroyed" : "node destroyed");
        World world;
        Node& parent = world.CreateNode("parent");
        Node& node = world.CreateNode("node", &parent);
        int fired = 0;
        node.Invoke("call", 0.5, [&] { ++fired; });
        // Stops well before the call's frame 15, so the node is destroyed while the call is
        // pending.
        world.StepFrames(2);

        (destroyParent ? parent : node).Destroy();
        world.StepSeconds(1);

        EXPECT_EQ(fired, 0);
        // The entry itself must be gone from the world's list, not merely skipped when its time
        // comes.
        EXPECT_EQ(world.Invokes().Count(), 0u);
    }
}

TEST(DelayedCallsTest, ACallMayCancelAnotherDueInTheSameFrame) {
    World world;
    Node& node = world.CreateNode("n");
    std::vector<std::string> fired;
    // Runs before "second" because its delay is shorter, though both fall in the same frame. The
    // calls due in a frame therefore can't be run from a fixed list without checking for
    // cancellation.
    node.Invoke("first", 0.01, [&] {
        fired.push_back("first");
        node.CancelInvoke("second");
    });
    node.Invoke("second", 0.02, [&] { fired.push_back("second"); });
    node.Invoke("third", 0.03, [&] { fired.push_back("third"); });

    // All three are due in the first frame; the extra one shows that the cancelled call isn't just
    // postponed.
    world.StepFrames(2);

    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third"}));
}

}  // namespace
}  // namespace torvane
