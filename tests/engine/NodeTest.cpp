// Scene objects: how positions and scales compose through the hierarchy, reparenting, sibling order
// and the active flags with the enable/disable calls they cause.
#include <gtest/gtest.h>

#include "Printers.h"
#include "Probe.h"
#include "engine/World.h"

namespace torvane {
namespace {

using test::Calls;
using test::Probe;

// Builds small node trees in a World and checks world placement, child order and active state
// after each change. TransformTest compares local and world values under scaled ancestors, using
// this helper's float comparison for each axis. ActivityTest logs the enable and disable calls of
// three nested probes, which come directly from SetActive and SetParent without a Step. Members
// are declared in the order they depend on each other: the call list, the world, then each parent
// before its child.
void ExpectVecEq(Vec3 actual, Vec3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// Grandparent at (1, 2) scaled by 2, parent 3 units to its right scaled by 3: the parent sits at
// (7, 2) with world scale 6.
class TransformTest : public ::testing::Test {
  protected:
    TransformTest() {
        grandparent.SetLocalPosition({1, 2, 0});
        grandparent.SetLocalScale({2, 2, 1});
        parent.SetLocalPosition({3, 0, 0});
        parent.SetLocalScale({3, 3, 1});
    }
    World world;
    Node& grandparent = world.CreateNode("grandparent");
    Node& parent = world.CreateNode("parent", &grandparent);
    Node& child = world.CreateNode("child", &parent);
};

// The child's offset is scaled by 6 before the parent's position is added: 7 + 1 * 6 = 13 and 2 +
// 1 * 6 = 8. The z scale is 1, so z stays 5.
TEST_F(TransformTest, WorldPositionAppliesEveryAncestorsScaleAndPosition) {
    child.SetLocalPosition({1, 1, 5});

    ExpectVecEq(parent.Position(), {7, 2, 0});
    ExpectVecEq(child.Position(), {13, 8, 5});
    ExpectVecEq(child.WorldScale(), {6, 6, 1});
}

// Takes away the parent's position and divides by its world scale: (1 - 7) / 6 = -1 and (2 - 2) /
// 6 = 0.
TEST_F(TransformTest, SetPositionIsTheInverseOfPosition) {
    child.SetPosition({1, 2, 3});

    ExpectVecEq(child.LocalPosition(), {-1, 0, 3});
    ExpectVecEq(child.Position(), {1, 2, 3});
}

// Keeping the world placement turns (4, 6) into the local (4 - 7) / 6 = -0.5 and (6 - 2) / 6 =
// 0.667, with scale 1/6 to cancel the parent's 6. Keeping the local values moves the node instead,
// to 7 + 4 * 6 = 31 and 2 + 6 * 6 = 38.
TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalValuesAsAsked) {
    struct Case {
        bool keepWorldPosition;
        Vec3 local, localScale, world, worldScale;
    };
    // The mover starts at the root at (4, 6) with scale 1.
    const Case cases[] = {
        {true, {-0.5f, 4.0f / 6, 0}, {1.0f / 6, 1.0f / 6, 1}, {4, 6, 0}, {1, 1, 1}},
        {false, {4, 6, 0}, {1, 1, 1}, {31, 38, 0}, {6, 6, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepWorldPosition ? "keep world position" : "keep local values");
        // A new node for each case, because the one before has already been moved under the
        // parent.
        Node& mover = world.CreateNode("mover");
        mover.SetLocalPosition({4, 6, 0});

        mover.SetParent(parent, c.keepWorldPosition);

        EXPECT_EQ(mover.Parent(), &parent);
        ExpectVecEq(mover.LocalPosition(), c.local);
        ExpectVecEq(mover.LocalScale(), c.localScale);
        ExpectVecEq(mover.Position(), c.world);
        ExpectVecEq(mover.WorldScale(), c.worldScale);
    }
}

TEST(HierarchyTest, SiblingOrderFollowsCreationAndSetAsLastSibling) {
    World world;
    Node& parent = world.CreateNode("parent");
    Node& a = world.CreateNode("a", &parent);
    Node& b = world.CreateNode("b", &parent);
    Node& c = world.CreateNode("c", &parent);
    EXPECT_EQ(a.SiblingIndex(), 0u);
    EXPECT_EQ(c.SiblingIndex(), 2u);

    // Lets a holder of the old value notice a change in the child list. A pure reorder has to
    // count, although the number of children stays the same.
    auto version = parent.ChildrenVersion();
    a.SetAsLastSibling();
    EXPECT_NE(parent.ChildrenVersion(), version);
    EXPECT_EQ(parent.Child(0), &b);
    EXPECT_EQ(parent.Child(1), &c);
    EXPECT_EQ(parent.Child(2), &a);

    a.SetAsLastSibling();  // already last
    EXPECT_EQ(parent.Child(2), &a);
    EXPECT_EQ(parent.Child(0), &b);

    // A reparented node becomes the new parent's last child.
    Node& other = world.CreateNode("other");
    b.SetParent(other);
    c.SetParent(other);
    EXPECT_EQ(other.Child(0), &b);
    EXPECT_EQ(other.Child(1), &c);
    // Only "a" is left; a move takes the node out of its old parent's list.
    EXPECT_EQ(parent.ChildCount(), 1u);
    EXPECT_TRUE(c.IsDescendantOf(other));
    EXPECT_FALSE(c.IsDescendantOf(parent));
}

// parent > child > grandchild, each with a probe.
class ActivityTest : public ::testing::Test {
  protected:
    // Adding the probes logs Awake and OnEnable for each, so the list is cleared to start every
    // test empty.
    ActivityTest() {
        parent.AddComponent<Probe>(calls, "p");
        child.AddComponent<Probe>(calls, "c");
        grandchild.AddComponent<Probe>(calls, "g");
        calls.clear();
    }
    Calls calls;  // outlives the world, whose teardown still reports
    World world;
    Node& parent = world.CreateNode("parent");
    Node& child = world.CreateNode("child", &parent);
    Node& grandchild = world.CreateNode("grandchild", &child);
};

TEST_F(ActivityTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    parent.SetActive(false);

    EXPECT_FALSE(parent.ActiveSelf());
    // The child's own flag is untouched. Whether it is active in the hierarchy also depends on its
    // ancestors.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    // The calls go from the top down, the parent before its descendants, and come back in the same
    // order on enabling.
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "c.OnDisable", "g.OnDisable"}));

    calls.clear();
    world.StepFrames(2);
    EXPECT_TRUE(calls.empty()) << "inactive behaviours get no frame calls";

    parent.SetActive(true);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    EXPECT_EQ(calls, (Calls{"p.OnEnable", "c.OnEnable", "g.OnEnable"}));
}

TEST_F(ActivityTest, AChildSwitchedOffItselfStaysOffWhenItsParentComesBack) {
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);

    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    // Switching off the parent reaches only "p", since the child and grandchild are already
    // inactive. Switching it on again stops at the child, whose own flag is still off.
    EXPECT_EQ(calls, (Calls{"c.OnDisable", "g.OnDisable", "p.OnDisable", "p.OnEnable"}));

    calls.clear();
    child.SetActive(true);
    EXPECT_EQ(calls, (Calls{"c.OnEnable", "g.OnEnable"}));
}

TEST_F(ActivityTest, RedundantSwitchesCallNothing) {
    parent.SetActive(true);
    grandchild.SetActive(false);
    // Drops the grandchild's first OnDisable, so that what follows shows only the effect of the
    // repeated switch and of the parent's.
    calls.clear();
    grandchild.SetActive(false);
    parent.SetActive(false);  // the grandchild is already off
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "c.OnDisable"}));
}

TEST_F(ActivityTest, ReparentingUnderAnInactiveNodeDisablesAndBackEnables) {
    Node& shelf = world.CreateNode("shelf");
    shelf.SetActive(false);

    // The move itself brings OnDisable: the node's own flag stays on, but its new parent is
    // inactive.
    grandchild.SetParent(shelf);
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_EQ(calls, (Calls{"g.OnDisable"}));

    grandchild.SetParent(parent);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    EXPECT_EQ(calls, (Calls{"g.OnDisable", "g.OnEnable"}));
}

TEST_F(ActivityTest, NodeCreatedUnderAnInactiveParentIsInactiveInHierarchy) {
    parent.SetActive(false);
    calls.clear();
    Node& late = world.CreateNode("late", &child);
    // Awake runs even on an inactive node; OnEnable waits until all of its ancestors are active.
    late.AddComponent<Probe>(calls, "l");

    EXPECT_TRUE(late.ActiveSelf());
    EXPECT_FALSE(late.ActiveInHierarchy());
    EXPECT_EQ(calls, (Calls{"l.Awake"}));

    parent.SetActive(true);
    EXPECT_TRUE(late.ActiveInHierarchy());
    // Comes last because "late" was added after the grandchild under the same parent.
    EXPECT_EQ(calls.back(), "l.OnEnable");
}

TEST_F(ActivityTest, DisabledComponentGetsNoCallsFromItsNodesActivity) {
    // Switches off the component, not the node. The child node stays active, so the grandchild
    // below it still gets its calls.
    child.GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(calls, (Calls{"c.OnDisable"}));
    calls.clear();

    parent.SetActive(false);
    parent.SetActive(true);

    // "c" is missing from both halves: a component that is itself disabled has no enabled state
    // for its node to change.
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "g.OnDisable", "p.OnEnable", "g.OnEnable"}));
}

}  // namespace
}  // namespace torvane
