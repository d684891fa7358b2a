// Canvas scaling: the canvas fills the camera's view, keeps the reference width, follows the
// screen's size and the camera, and gives UI elements real world positions.
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "UiTestWorld.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace torvane {
namespace {

// Checks canvas scaling from two sides: a table of screens run through one parameterised test, and
// a fixture on a 1080 by 1920 screen for layout, resizing and camera changes. Each row holds the
// screen in pixels, the reference size, the match value and the canvas size expected from them.
// Positions are compared by passing world points through the camera, so an error in the canvas
// scale shows up as a wrong pixel or corner. After a change, a test calls OnScreenSizeChanged,
// Layout or world.Step() before it measures.
struct ScreenCase {
    const char* name;
    float width, height;
    Vec2 reference;
    float match;
    Vec2 canvasSize;
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// With match 0 the width is kept and the height follows from the scale: TallPhone gives 1080 / 750
// = 1.44, then 2340 / 1.44 = 1625. With match 1 the height is kept: 2340 / 1334 is about 1.754,
// and 1080 / 1.754 gives a width of about 615.7.
const ScreenCase kScreens[] = {
    {"ReferencePhone", 750, 1334, {750, 1334}, 0, {750, 1334}},
    {"FullHdPhone", 1080, 1920, {750, 1334}, 0, {750, 750.0f * 1920 / 1080}},
    {"TallPhone", 1080, 2340, {750, 1334}, 0, {750, 1625}},
    {"Tablet", 1536, 2048, {750, 1334}, 0, {750, 1000}},
    {"LandscapeReference", 1920, 1080, {1334, 750}, 0, {1334, 750.375f}},
    {"MatchingHeight", 1080, 2340, {750, 1334}, 1, {1080.0f * 1334 / 2340, 1334}},
};

class CanvasScaleTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScaleTest, CanvasKeepsItsMatchedSideAndCoversTheCameraView) {
    const ScreenCase& c = GetParam();
    World world;
    world.Camera().SetScreenSize(c.width, c.height);
    Canvas& canvas = test::MakeCanvas(world, c.reference);
    canvas.matchWidthOrHeight = c.match;
    // The match value is set after the canvas was built, so the scale has to be computed again
    // before the size is read.
    canvas.OnScreenSizeChanged();

    EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 1e-2);
    EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 1e-2);
    // The canvas's corners are the screen's corners.
    Rect world_rect = canvas.GetRectTransform().WorldRect();
    Vec3 lowerLeft = world.Camera().ScreenToWorld({0, 0, 0});
    Vec3 upperRight = world.Camera().ScreenToWorld({c.width, c.height, 0});
    EXPECT_NEAR(world_rect.x, lowerLeft.x, 1e-4);
    EXPECT_NEAR(world_rect.y, lowerLeft.y, 1e-4);
    EXPECT_NEAR(world_rect.Max().x, upperRight.x, 1e-4);
    EXPECT_NEAR(world_rect.Max().y, upperRight.y, 1e-4);
}

// The generator uses the case names as test name suffixes, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

class CanvasTest : public ::testing::Test {
  protected:
    // The canvas member is built before this body runs, so it meets the 1080 by 1920 screen as a
    // later change.
    CanvasTest() { world.Camera().SetScreenSize(1080, 1920); }
    World world;
    Canvas& canvas = test::MakeCanvas(world);
    Node& canvasNode = canvas.GetNode();
};

TEST_F(CanvasTest, ElementsAnchoredToCornersSitOnTheScreensCorners) {
    struct Corner {
        Vec2 anchor;
        Vec2 pixel;
    };
    for (Corner corner : {Corner{{0, 0}, {0, 0}}, Corner{{1, 0}, {1080, 0}}, Corner{{0, 1}, {0, 1920}},
                          Corner{{1, 1}, {1080, 1920}}, Corner{{0.5f, 0.5f}, {540, 960}}}) {
        Node& node = world.CreateNode("marker", &canvasNode);
        // Zero offset from the anchor puts the node exactly on the anchored point, so its pixel is
        // the anchor times the screen size: (0.5, 0.5) gives (540, 960).
        node.AddComponent<RectTransform>().Pin(corner.anchor, {0, 0});
        canvas.Layout();
        Vec2 pixel = world.Camera().WorldToScreen(node.Position());
        EXPECT_NEAR(pixel.x, corner.pixel.x, 1e-2) << corner.anchor.x << "," << corner.anchor.y;
        EXPECT_NEAR(pixel.y, corner.pixel.y, 1e-2) << corner.anchor.x << "," << corner.anchor.y;
    }
}

TEST_F(CanvasTest, WorldObjectReparentedUnderALabelKeepsItsPlaceOnScreen) {
    RectTransform& score = test::AddElement(world, canvasNode, "score", {200, 60}, {0, 500});
    Node& card = world.CreateNode("card picture");
    card.SetPosition({1.5f, -2, 0});
    // The first step lays out the label before the card is hung under it.
    world.Step();
    Vec2 before = world.Camera().WorldToScreen(card.Position());

    // Passing true keeps the world position, although the new parent lies under the scaled canvas.
    // The step after it shows that layout does not move the card either.
    card.SetParent(score.GetNode(), true);
    world.Step();

    Vec2 after = world.Camera().WorldToScreen(card.Position());
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    // Flying it to the label's centre ends on the label's pixel.
    world.Tweens().Move(card, score.GetNode().Position(), 0.3);
    // The step of 0.4 s outlasts the 0.3 s tween, so the card is measured after it has landed.
    world.StepSeconds(0.4);
    Vec2 label = world.Camera().WorldToScreen(score.WorldCenter());
    Vec2 landed = world.Camera().WorldToScreen(card.Position());
    EXPECT_NEAR(landed.x, label.x, 1e-3);
    EXPECT_NEAR(landed.y, label.y, 1e-3);
}

TEST_F(CanvasTest, ResizeRecomputesTheCanvasAndItsLayout) {
    Node& fill = world.CreateNode("fill", &canvasNode);
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.Stretch();
    world.Step();
    // 1920 / 1.44 = 1333.33, the height before the resize. The stretched child shows that layout
    // follows the canvas and not just the canvas's own size.
    ASSERT_NEAR(fillRect.GetRect().height, 1333.33f, 1e-2);

    world.Camera().SetScreenSize(1080, 2340);
    canvas.OnScreenSizeChanged();
    EXPECT_NEAR(canvas.Size().y, 1625, 1e-2) << "at once, for the window's resize handler";

    world.Step();
    EXPECT_NEAR(fillRect.GetRect().height, 1625, 1e-2);
}

TEST_F(CanvasTest, FollowsScreenAndCameraChangesByItself) {
    world.Camera().SetScreenSize(1536, 2048);
    world.Camera().position = {3, -2, -10};
    world.Camera().orthographicSize = 6;
    world.Step();

    EXPECT_NEAR(canvas.Size().y, 1000, 1e-2);
    EXPECT_EQ(canvasNode.Position(), (Vec3{3, -2, 0}));
    Rect view = canvas.GetRectTransform().WorldRect();
    // orthographicSize is half the height of the view, so 6 gives a canvas 12 world units tall.
    EXPECT_NEAR(view.height, 12, 1e-4);
}

TEST_F(CanvasTest, UnusableScreenSizeIsLoggedAndTheLastScaleKept) {
    test::LogCapture log;
    Vec3 scale = canvasNode.LocalScale();

    // A zero size gives no usable scale, so the canvas must keep exactly the scale copied above
    // and log one error for the one call.
    world.Camera().SetScreenSize(0, 0);
    canvas.OnScreenSizeChanged();

    EXPECT_EQ(canvasNode.LocalScale(), scale);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace torvane
