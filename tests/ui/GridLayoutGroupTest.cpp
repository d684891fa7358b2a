// Grid layout of UI elements: upper-left start, rows of a fixed column count in sibling order,
// only active children, arranged again when the children change.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestWorld.h"
#include "engine/World.h"
#include "engine/ui/GridLayoutGroup.h"

namespace torvane {
namespace {

// Puts a three-column grid in a 400 by 300 container, changes its children and checks where each
// cell lands. AddCell adds a child, and a step or FromCorner's own Layout call arranges the grid
// before positions are read. Most expectations are measured from the container's upper left corner
// with y pointing up, so lower rows have more negative y values. The constructor body relies on
// container being initialised already.
class GridLayoutGroupTest : public ::testing::Test {
  protected:
    GridLayoutGroupTest() {
        // 400 × 300 container centred on the canvas: its upper left corner is at (-200, 150).
        container.GetNode().AddComponent<GridLayoutGroup>(Vec2{100, 50}, Vec2{10, 20}, 3);
        grid = container.GetNode().GetComponent<GridLayoutGroup>();
    }
    // The 1 by 1 size is meant to be overwritten: the grid gives each cell its own 100 by 50.
    RectTransform& AddCell() { return test::AddElement(world, container.GetNode(), "cell", {1, 1}); }
    // The centre of a cell, relative to the container's upper left corner.
    Vec2 FromCorner(RectTransform& cell) {
        canvas.Layout();
        Vec3 p = cell.GetNode().LocalPosition();
        // Local positions count from the container's centre, so the corner (-200, 150) is
        // subtracted: a cell at (-150, 125) becomes (50, -25).
        return {p.x + 200, p.y - 150};
    }

    World world;
    Canvas& canvas = test::MakeCanvas(world);
    RectTransform& container = test::AddElement(world, canvas.GetNode(), "grid", {400, 300});
    GridLayoutGroup* grid = nullptr;
};

TEST_F(GridLayoutGroupTest, FillsRowsLeftToRightFromTheUpperLeft) {
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&AddCell());

    // Columns are 100 + 10 = 110 apart and rows 50 + 20 = 70 apart, so x runs 50, 160, 270 and the
    // fourth cell wraps to y = -25 - 70 = -95.
    const Vec2 expected[] = {{50, -25}, {160, -25}, {270, -25}, {50, -95}, {160, -95}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(FromCorner(*cells[i]), expected[i]) << "cell " << i;
        EXPECT_EQ(cells[i]->GetRect().Size(), (Vec2{100, 50}));
    }
}

TEST_F(GridLayoutGroupTest, InactiveChildrenAreSkippedAndTheGridCloses) {
    RectTransform& a = AddCell();
    RectTransform& b = AddCell();
    RectTransform& c = AddCell();
    world.Step();

    // The middle cell goes, so c has to move from 270 to the freed place at 160.
    b.GetNode().SetActive(false);
    world.Step();

    EXPECT_EQ(FromCorner(a), (Vec2{50, -25}));
    EXPECT_EQ(FromCorner(c), (Vec2{160, -25}));
}

TEST_F(GridLayoutGroupTest, ReorderedAndAddedChildrenAreArrangedAgain) {
    RectTransform& a = AddCell();
    RectTransform& b = AddCell();
    world.Step();

    // The order is now b, a, and the cell added next comes last, which gives b, a, c.
    a.GetNode().SetAsLastSibling();
    RectTransform& c = AddCell();
    world.Step();

    EXPECT_EQ(FromCorner(b), (Vec2{50, -25}));
    EXPECT_EQ(FromCorner(a), (Vec2{160, -25}));
    EXPECT_EQ(FromCorner(c), (Vec2{270, -25}));
}

TEST_F(GridLayoutGroupTest, ChildWithoutRectIsLeftAlone) {
    // It is created before the cell, so if it counted, the cell would be pushed on to x = 160.
    Node& loose = world.CreateNode("loose", &container.GetNode());
    loose.SetLocalPosition({7, 7, 0});
    RectTransform& cell = AddCell();
    world.Step();

    EXPECT_EQ(loose.LocalPosition(), (Vec3{7, 7, 0}));
    EXPECT_EQ(FromCorner(cell), (Vec2{50, -25})) << "it takes no cell";
}

TEST_F(GridLayoutGroupTest, CentredAlignmentCentresTheBlockOfCells) {
    grid->childAlignment = TextAnchor::MiddleCenter;
    RectTransform& only = AddCell();
    world.Step();
    EXPECT_EQ(only.GetNode().LocalPosition(), (Vec3{0, 0, 0}));

    RectTransform& second = AddCell();
    world.Step();
    // Two cells and the gap are 210 wide, so the block starts at -105 and the centres fall at -55
    // and 55.
    EXPECT_EQ(only.GetNode().LocalPosition(), (Vec3{-55, 0, 0}));
    EXPECT_EQ(second.GetNode().LocalPosition(), (Vec3{55, 0, 0}));
}

}  // namespace
}  // namespace torvane
