// Rect layout: where anchors, pivot, size delta and anchored position put an element inside its
// parent, nesting, and when the layout is (and is not) recomputed.
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace torvane {
namespace {

// Checks rect layout in two ways. The table cases set the five layout fields on a child of a plain
// 400 × 200 parent and read the results back directly, with no canvas and no world step. The
// RectTransformTest cases share a canvas, change fields or the node tree, and step the world so
// that the layout runs before they look. Together they pin down what a layout writes, and when it
// leaves a node's position alone.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;           // relative to the pivot
    Vec2 localPosition;  // the pivot, in the parent's units
};
// GoogleTest finds this by argument-dependent lookup and names the case in a failure instead of
// dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Parent: 400 × 200, centred on its origin, so its rectangle spans (-200, -100) to (200, 100).
const LayoutCase kCases[] = {
    {"PointCentre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}},
    {"PointTopLeftWithOffset", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {0, -50, 100, 50}, {-190, 80}},
    {"PivotTopRight", {.5f, .5f}, {.5f, .5f}, {1, 1}, {100, 50}, {0, 0}, {-100, -50, 100, 50}, {0, 0}},
    {"StretchFills", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
    {"StretchInset", {0, 0}, {1, 1}, {.5f, .5f}, {-40, -20}, {0, 0}, {-180, -90, 360, 180}, {0, 0}},
    // Pivot at the lower left: the whole shortfall goes to the right and top edges.
    {"StretchInsetPivotLowerLeft",
     {0, 0},
     {1, 1},
     {0, 0},
     {-40, -20},
     {0, 0},
     {0, 0, 360, 180},
     {-200, -100}},
    {"BottomStripRaised", {0, 0}, {1, 0}, {.5f, 0}, {-60, 100}, {0, 60}, {-170, 0, 340, 100}, {0, -40}},
    {"PartialStretchMoved",
     {.25f, .5f},
     {.75f, .5f},
     {.5f, .5f},
     {20, 40},
     {5, 5},
     {-110, -20, 220, 40},
     {5, 5}},
};

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// BottomStripRaised, traced: the anchors span the full 400 width and no height, so the size is 400
// - 60 = 340 by 0 + 100 = 100. The pivot (.5, 0) makes the rect start at (-170, 0). The pivot
// itself lands at the parent's bottom centre (0, -100) plus (0, 60), which is (0, -40).
TEST_P(RectLayoutTest, PlacesTheElementInItsParent) {
    const LayoutCase& c = GetParam();
    World world;
    Node& parent = world.CreateNode("parent");
    parent.AddComponent<RectTransform>(Vec2{400, 200});
    Node& child = world.CreateNode("child", &parent);
    child.SetLocalPosition({0, 0, 7});
    auto& rect = child.AddComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.sizeDelta = c.sizeDelta;
    rect.anchoredPosition = c.anchoredPosition;

    // No step has run since the fields were set, so the rect must be right as soon as it is asked
    // for.
    EXPECT_EQ(rect.GetRect(), c.rect);
    EXPECT_EQ(child.LocalPosition(), (Vec3{c.localPosition.x, c.localPosition.y, 7}))
        << "z is the element's own";
}

// The case names become part of the test names, so each must be unique and hold letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The members are initialised in the order they are declared, and each uses the one before it: the
// canvas needs the world, the node needs the canvas.
class RectTransformTest : public ::testing::Test {
  protected:
    World world;
    Canvas& canvas = test::MakeCanvas(world);
    Node& canvasNode = canvas.GetNode();
};

TEST_F(RectTransformTest, NestedElementsFollowTheirParentsOnTheCanvas) {
    // A panel inset 50 units from the canvas's edges, a badge pinned to its upper right corner.
    Node& panel = world.CreateNode("panel", &canvasNode);
    auto& panelRect = panel.AddComponent<RectTransform>();
    panelRect.Stretch();
    // Under stretched anchors the size delta is added to the parent's size: -100 in all, 50 from
    // each side.
    panelRect.sizeDelta = {-100, -100};
    Node& badge = world.CreateNode("badge", &panel);
    auto& badgeRect = badge.AddComponent<RectTransform>();
    // Anchored at the panel's corner (325, 617) and moved by (-20, -20), which gives the (305,
    // 597) expected below.
    badgeRect.Pin({1, 1}, {40, 40}, {-20, -20});
    world.Step();

    // 750 × 1334 canvas: the panel spans ±325 × ±617, the badge's centre 20 in from its corner.
    EXPECT_EQ(badge.LocalPosition(), (Vec3{305, 597, 0}));
    Vec2 pixel = world.Camera().WorldToScreen(badge.Position());
    EXPECT_NEAR(pixel.x, 750 - 50 - 20, 1e-2);
    EXPECT_NEAR(pixel.y, 1334 - 50 - 20, 1e-2);
}

TEST_F(RectTransformTest, ChildWithoutRectIsPositionedFreely) {
    RectTransform& label = test::AddElement(world, canvasNode, "label", {200, 80}, {100, 0});
    Node& free = world.CreateNode("card picture", &label.GetNode());
    free.SetLocalPosition({3, 4, 0});
    Node& nested = world.CreateNode("nested", &free);
    // The nearest parent has no rectangle for the anchors to span, so the offset (6, 0) alone
    // decides the place.
    nested.AddComponent<RectTransform>().Pin({0.5f, 0.5f}, {10, 10}, {6, 0});
    world.Step();

    EXPECT_EQ(free.LocalPosition(), (Vec3{3, 4, 0}));
    // Under a node without a rectangle an element is placed from that node's origin.
    EXPECT_EQ(nested.LocalPosition(), (Vec3{6, 0, 0}));
}

TEST_F(RectTransformTest, ParentResizeIsFollowedAtTheNextLayout) {
    RectTransform& frame = test::AddElement(world, canvasNode, "frame", {400, 200});
    Node& fill = world.CreateNode("fill", &frame.GetNode());
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.Stretch();
    world.Step();
    ASSERT_EQ(fillRect.GetRect().Size(), (Vec2{400, 200}));

    // Nothing on the fill is touched; the parent's new size alone has to reach it.
    frame.sizeDelta = {300, 100};
    world.Step();

    EXPECT_EQ(fillRect.GetRect(), (Rect{-150, -50, 300, 100}));
}

TEST_F(RectTransformTest, TweenedElementKeepsItsPlaceWhileItsLayoutIsUnchanged) {
    RectTransform& label = test::AddElement(world, canvasNode, "label", {200, 80});
    world.Step();
    // The tween writes the node's local position while anchoredPosition stays at (0, 0), so a
    // layout applied afresh would undo the move.
    world.Tweens().LocalMove(label.GetNode(), {0, 300, 0}, 0.2);
    world.StepSeconds(0.5);

    EXPECT_EQ(label.GetNode().LocalPosition(), (Vec3{0, 300, 0})) << "the layout must not pull it back";

    // Changing a layout field hands the position back to the layout: y drops from 300 to 0 as
    // well.
    label.anchoredPosition = {10, 0};
    world.Step();
    EXPECT_EQ(label.GetNode().LocalPosition(), (Vec3{10, 0, 0}));
}

TEST_F(RectTransformTest, ReparentedElementIsPlacedByItsNewParent) {
    RectTransform& left = test::AddElement(world, canvasNode, "left", {200, 200}, {-200, 0});
    RectTransform& right = test::AddElement(world, canvasNode, "right", {200, 200}, {200, 0});
    RectTransform& dot = test::AddElement(world, left.GetNode(), "dot", {10, 10}, {50, 0});
    world.Step();

    // Whatever position the node has right after the move, the next layout derives it again from
    // anchoredPosition (50, 0) in the new parent.
    dot.GetNode().SetParent(right.GetNode(), true);
    world.Step();

    EXPECT_EQ(dot.GetNode().LocalPosition(), (Vec3{50, 0, 0}));
    // World positions include the canvas's scale, so the 50 canvas units are converted before they
    // are compared.
    EXPECT_NEAR(dot.GetNode().Position().x, right.GetNode().Position().x + 50 * canvasNode.LocalScale().x,
                1e-4);
}

}  // namespace
}  // namespace torvane
