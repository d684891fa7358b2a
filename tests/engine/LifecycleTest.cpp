// The frame loop and the life of components: which callback runs when, and deferred destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Probe.h"
#include "engine/Expire.h"
#include "engine/World.h"

namespace torvane {
namespace {

using test::Calls;
using test::Probe;

// Steps a World frame by frame and compares the log of callbacks with the expected order. Probe
// components append "name.Callback" to a shared Calls list, and their hooks, such as onUpdate, let
// a test act from inside a phase. AddComponent runs Awake and OnEnable at once, while Start waits
// for a Step, so many tests clear the list in between. Destroying only marks an object until the
// end of the frame, and Handles then tell whether it is gone. Calls is declared before the World,
// as probes keep a reference to it.
Sequence NoteNextFrameThenEndOfFrame(Calls& calls) {
    // Resumes in the first Step after StartSequence, after the Updates and before the delayed
    // calls.
    co_await NextFrame();
    calls.push_back("sequence");
    // Resumes in the same frame, after LateUpdate but before destroyed objects are removed.
    co_await EndOfFrame();
    calls.push_back("endOfFrame");
}

long Count(const Calls& calls, const std::string& call) {
    return std::count(calls.begin(), calls.end(), call);
}

TEST(FrameTest, PhasesRunInTheFrameOrder) {
    Calls calls;
    World world;
    Node& node = world.CreateNode("n");
    auto& probe = node.AddComponent<Probe>(calls, "p");
    // Destroys the node late in the frame to show that its sequence still gets its end-of-frame
    // turn before OnDisable and OnDestroy.
    probe.onLateUpdate = [](Probe& p) { p.GetNode().Destroy(); };
    node.StartSequence(NoteNextFrameThenEndOfFrame(calls));
    // Even a delay of 0 does not call at once; the call waits for the next Step.
    node.Invoke("call", 0, [&] { calls.push_back("invoke"); });
    // Lasts exactly one frame, so it completes within the single Step of this test.
    world.Tweens().Move(node, {1, 0, 0}, kFrameSeconds).OnComplete([&] { calls.push_back("tween"); });
    EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable"}));

    calls.clear();
    world.Step();

    EXPECT_EQ(calls, (Calls{"p.Start", "p.Update", "sequence", "invoke", "tween", "p.LateUpdate",
                            "endOfFrame", "p.OnDisable", "p.OnDestroy"}));
}

TEST(LifecycleTest, StartRunsOnceInTheFirstFrameThenUpdateEveryFrame) {
    Calls calls;
    World world;
    auto& probe = world.CreateNode("n").AddComponent<Probe>(calls, "p");
    EXPECT_EQ(Count(calls, "p.Start"), 0);

    world.StepFrames(4);

    EXPECT_EQ(Count(calls, "p.Start"), 1);
    // Start and the first Update share a frame, so four steps give four updates.
    EXPECT_EQ(probe.updates, 4);
    EXPECT_EQ(Count(calls, "p.LateUpdate"), 4);
    // Entries 0 and 1 are the Awake and OnEnable made by AddComponent.
    EXPECT_EQ(calls[2], "p.Start");  // before the first Update
}

TEST(LifecycleTest, StartWaitsForTheFirstFrameTheNodeIsActive) {
    Calls calls;
    World world;
    Node& node = world.CreateNode("n");
    // Must come before AddComponent, or the probe would be enabled at once.
    node.SetActive(false);
    auto& probe = node.AddComponent<Probe>(calls, "p");
    EXPECT_EQ(calls, (Calls{"p.Awake"}));  // no OnEnable while inactive

    world.StepFrames(3);
    EXPECT_EQ(calls, (Calls{"p.Awake"}));

    // Brings OnEnable; Start then runs in the next Step, ahead of the first Update.
    node.SetActive(true);
    world.Step();
    EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    EXPECT_EQ(probe.updates, 1);
}

TEST(LifecycleTest, DisabledBehaviourGetsNoUpdateUntilEnabledAgain) {
    Calls calls;
    World world;
    auto& probe = world.CreateNode("n").AddComponent<Probe>(calls, "p");
    world.Step();
    calls.clear();

    probe.SetEnabled(false);
    world.StepFrames(2);
    EXPECT_EQ(calls, (Calls{"p.OnDisable"}));
    EXPECT_EQ(probe.updates, 1);

    probe.SetEnabled(true);
    world.Step();
    // No second Start: enabling again brings only OnEnable, and the updates resume.
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "p.OnEnable", "p.Update", "p.LateUpdate"}));
    EXPECT_EQ(probe.updates, 2);
}

TEST(DestroyTest, ObjectStaysForTheRestOfTheFrameAndIsGoneAfter) {
    Calls calls;
    World world;
    Node& parent = world.CreateNode("parent");
    Node& doomed = world.CreateNode("doomed", &parent);
    auto& probe = doomed.AddComponent<Probe>(calls, "d");
    Handle<Node> node = &doomed;
    Handle<Probe> component = &probe;
    world.Step();

    // Destroyed during the frame by another object; a later phase of the same frame still finds it.
    bool seenInLateUpdate = false;
    auto& killer = world.CreateNode("killer").AddComponent<Probe>(calls, "k");
    world.Step();  // killer starts
    // Set after the killer's first frame. Just one more Step follows, so this hook never runs on a
    // handle whose node is gone.
    killer.onUpdate = [&](Probe&) { node->Destroy(); };
    killer.onLateUpdate = [&](Probe&) {
        // Within the frame both handles stay alive and the parent still lists the node, although
        // Destroy was called in Update.
        seenInLateUpdate = node.IsAlive() && component.IsAlive() && parent.FindChild("doomed") == node.Get();
    };
    calls.clear();
    world.Step();

    EXPECT_TRUE(seenInLateUpdate);
    EXPECT_FALSE(node.IsAlive());
    EXPECT_FALSE(component.IsAlive());
    // Tells a handle whose target has gone from one that was never given a target.
    EXPECT_TRUE(node.WasSet());
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_EQ(parent.FindChild("doomed"), nullptr);
    EXPECT_EQ(Count(calls, "d.OnDestroy"), 1);
    EXPECT_EQ(calls.back(), "d.OnDestroy");
}

TEST(DestroyTest, DestroyedComponentLeavesAtTheEndOfTheFrameAndItsObjectStays) {
    Calls calls;
    World world;
    Node& node = world.CreateNode("node");
    auto& doomed = node.AddComponent<Probe>(calls, "d");
    auto& kept = node.AddComponent<Probe>(calls, "k");
    Handle<Probe> handle = &doomed;
    world.Step();
    // With two probes on the node, the lookup finds the one added first. After its removal the
    // same lookup has to give the other one.
    ASSERT_EQ(node.GetComponent<Probe>(), &doomed);
    int keptUpdates = kept.updates;

    node.DestroyComponent(doomed);
    EXPECT_TRUE(handle.IsAlive()) << "until the end of the frame";
    world.Step();

    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(node.Components().size(), 1u);
    EXPECT_EQ(node.GetComponent<Probe>(), &kept) << "lookups forget the destroyed one";
    EXPECT_EQ(Count(calls, "d.OnDisable"), 1);
    EXPECT_EQ(Count(calls, "d.OnDestroy"), 1);
    world.Step();
    // Two steps have run since the count was taken, and losing its neighbour cost the kept probe
    // no update.
    EXPECT_EQ(kept.updates, keptUpdates + 2);
    // One update before the destroy call and one in the frame that ended with the removal.
    EXPECT_EQ(Count(calls, "d.Update"), 2) << "no update after it left";
}

TEST(DestroyTest, DestroyingAParentDestroysItsSubtree) {
    Calls calls;
    World world;
    Node& parent = world.CreateNode("parent");
    Node& child = world.CreateNode("child", &parent);
    Node& grandchild = world.CreateNode("grandchild", &child);
    parent.AddComponent<Probe>(calls, "p");
    grandchild.AddComponent<Probe>(calls, "g");
    Handle<Node> childHandle = &child;
    Handle<Node> grandchildHandle = &grandchild;
    // Stands outside the subtree and must be the only node left under the root.
    Node& sibling = world.CreateNode("sibling");
    world.Step();

    parent.Destroy();
    world.Step();

    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_FALSE(grandchildHandle.IsAlive());
    EXPECT_EQ(Count(calls, "p.OnDestroy"), 1);
    EXPECT_EQ(Count(calls, "g.OnDestroy"), 1);
    ASSERT_EQ(world.Root().ChildCount(), 1u);
    EXPECT_EQ(world.Root().Child(0), &sibling);
}

TEST(DestroyTest, ComponentMayDestroyItsOwnNodeInsideItsCallback) {
    Calls calls;
    World world;
    auto& probe = world.CreateNode("self").AddComponent<Probe>(calls, "s");
    Handle<Probe> handle = &probe;
    // Both calls run while the probe is still updating. The node remains usable after the first
    // one, because the removal waits for the end of the frame.
    probe.onUpdate = [](Probe& p) {
        p.GetNode().Destroy();
        p.GetNode().Destroy();  // a second call changes nothing
    };

    world.StepFrames(3);

    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(Count(calls, "s.Update"), 1);
    EXPECT_EQ(Count(calls, "s.OnDestroy"), 1);
    EXPECT_EQ(world.Root().ChildCount(), 0u);
}

TEST(DestroyTest, OnDestroyMayDestroyAnotherObjectInTheSameFrame) {
    Calls calls;
    World world;
    Node& first = world.CreateNode("first");
    Node& second = world.CreateNode("second");
    auto& probe = first.AddComponent<Probe>(calls, "f");
    second.AddComponent<Probe>(calls, "s");
    Handle<Node> secondHandle = &second;
    // Runs during the end-of-frame removal, so that pass must also pick up objects marked while it
    // is under way. The single Step below proves it.
    probe.onDestroy = [&](Probe&) { secondHandle->Destroy(); };

    first.Destroy();
    world.Step();

    EXPECT_FALSE(secondHandle.IsAlive());
    EXPECT_EQ(Count(calls, "s.OnDestroy"), 1);
    EXPECT_EQ(world.Root().ChildCount(), 0u);
}

TEST(ExpireTest, DestroysItsObjectInTheFrameItsTimeIsUp) {
    World world;
    Node& effect = world.CreateNode("effect");
    // Two frames must fall short of 0.1 s and the third must reach it, so the test depends on the
    // frame length.
    effect.AddComponent<Expire>(0.1);  // three frames
    Handle<Node> handle = &effect;

    world.StepFrames(2);
    EXPECT_TRUE(handle.IsAlive());
    world.Step();
    EXPECT_FALSE(handle.IsAlive());
}

}  // namespace
}  // namespace torvane
