// The grid layout: where it puts the children, which it skips, and when it lays them out again.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Printers.h"
#include "Probe.h"
#include "engine/GridLayout.h"
#include "engine/World.h"

namespace torvane {
namespace {

using test::Calls;
using test::Probe;

TEST(GridLayoutTest, LaysOutRowByRowFromTheTopLeftCentredOnItsObject) {
    struct Case {
        const char* name;
        int children, columns;
        std::vector<std::pair<int, Vec3>> expected;  // child index, local position
    };
    // Cells 2 x 1 with spacing 0.5 x 0.25: a pitch of 2.5 across and 1.25 down.
    const Case cases[] = {
        {"one child sits in the middle", 1, 3, {{0, {0, 0, 0}}}},
        {"one full row", 3, 3, {{0, {-2.5f, 0, 0}}, {1, {0, 0, 0}}, {2, {2.5f, 0, 0}}}},
        {"two rows, the second short",
         5,
         3,
         {{0, {-2.5f, 0.625f, 0}},
          {1, {0, 0.625f, 0}},
          {2, {2.5f, 0.625f, 0}},
          {3, {-2.5f, -0.625f, 0}},
          {4, {0, -0.625f, 0}}}},
        {"one column", 3, 1, {{0, {0, 1.25f, 0}}, {1, {0, 0, 0}}, {2, {0, -1.25f, 0}}}},
        {"five by five",
         25,
         5,
         {{0, {-5, 2.5f, 0}},
          {4, {5, 2.5f, 0}},
          {7, {0, 1.25f, 0}},
          {12, {0, 0, 0}},
          {20, {-5, -2.5f, 0}},
          {24, {5, -2.5f, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Node& grid = world.CreateNode("grid");
        grid.SetLocalPosition({3, 3, 0});  // local positions do not depend on where the grid is
        auto& layout = grid.AddComponent<GridLayout>(Vec2{2, 1}, Vec2{0.5f, 0.25f}, c.columns);
        for (int i = 0; i < c.children; ++i) world.CreateNode("cell", &grid);

        layout.Arrange();

        for (auto [index, position] : c.expected) {
            EXPECT_EQ(grid.Child(index)->LocalPosition(), position) << "child " << index;
        }
    }
}

TEST(GridLayoutTest, SkipsInactiveChildren) {
    World world;
    Node& grid = world.CreateNode("grid");
    auto& layout = grid.AddComponent<GridLayout>(Vec2{1, 1}, Vec2{0, 0}, 2);
    Node& a = world.CreateNode("a", &grid);
    Node& hidden = world.CreateNode("hidden", &grid);
    Node& b = world.CreateNode("b", &grid);
    Node& c = world.CreateNode("c", &grid);
    hidden.SetLocalPosition({9, 9, 0});
    hidden.SetActive(false);

    layout.Arrange();

    EXPECT_EQ(a.LocalPosition(), (Vec3{-0.5f, 0.5f, 0}));
    EXPECT_EQ(b.LocalPosition(), (Vec3{0.5f, 0.5f, 0}));
    EXPECT_EQ(c.LocalPosition(), (Vec3{-0.5f, -0.5f, 0}));
    EXPECT_EQ(hidden.LocalPosition(), (Vec3{9, 9, 0})) << "an inactive child is left where it is";
}

TEST(GridLayoutTest, ArrangesAgainInTheFrameItsChildrenChange) {
    Calls calls;
    World world;
    Node& grid = world.CreateNode("grid");
    grid.AddComponent<GridLayout>(Vec2{1, 1}, Vec2{0, 0}, 3);
    Node& first = world.CreateNode("first", &grid);
    world.Step();
    EXPECT_EQ(first.LocalPosition(), Vec3::Zero());

    // A child added by game code during Update is in place by the end of that frame.
    auto& adder = world.CreateNode("adder").AddComponent<Probe>(calls, "adder");
    Node* second = nullptr;
    adder.onUpdate = [&](Probe& p) {
        if (p.updates == 1) {
            second = &p.GetWorld().CreateNode("second", &grid);
            second->SetLocalPosition({7, 7, 0});
        }
    };
    world.Step();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first.LocalPosition(), (Vec3{-0.5f, 0, 0}));
    EXPECT_EQ(second->LocalPosition(), (Vec3{0.5f, 0, 0}));

    // Switching a child off closes the gap.
    first.SetActive(false);
    world.Step();
    EXPECT_EQ(second->LocalPosition(), Vec3::Zero());

    // Taking a child away does too.
    first.SetActive(true);
    world.Step();
    second->Destroy();
    world.Step();  // gone at the end of this frame
    world.Step();
    EXPECT_EQ(first.LocalPosition(), Vec3::Zero());
}

TEST(GridLayoutTest, LeavesChildrenAloneWhileNothingChanges) {
    World world;
    Node& grid = world.CreateNode("grid");
    grid.AddComponent<GridLayout>(Vec2{1, 1}, Vec2{0, 0}, 3);
    Node& cell = world.CreateNode("cell", &grid);
    world.Step();

    // A tween or the game may move a laid-out child; the layout does not fight it every frame.
    cell.SetLocalPosition({0, 4, 0});
    world.StepFrames(3);

    EXPECT_EQ(cell.LocalPosition(), (Vec3{0, 4, 0}));
}

}  // namespace
}  // namespace torvane
