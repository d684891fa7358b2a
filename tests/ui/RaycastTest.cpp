// UI pointer routing: the UI is asked before the world, the topmost catching element wins, and a
// panel over the board keeps presses off the cards beneath it.
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace torvane {
namespace {

class RaycastTest : public ::testing::Test {
  protected:
    RaycastTest() {
        card.AddComponent<PointerArea>(Vec2{2, 2});
        cardPresses = &card.AddComponent<test::PressRecorder>();
    }
    void Press(Vec2 screen) {
        world.Input().PointerDown(0, screen);
        world.Input().PointerUp(0, screen);
        world.Step();
    }
    Vec2 CardPixel() { return world.Camera().WorldToScreen(card.Position()); }

    World world;
    Canvas& canvas = test::MakeCanvas(world);
    Node& canvasNode = canvas.GetNode();
    Node& card = world.CreateNode("card");
    test::PressRecorder* cardPresses = nullptr;
};

TEST_F(RaycastTest, PanelOverTheBoardTakesThePressAndTheCardNeverSeesIt) {
    Image& blocker = test::AddImage(world, canvasNode, "panel", {750, 1334});
    auto& panelPresses = blocker.GetNode().AddComponent<test::PressRecorder>();

    Press(CardPixel());
    EXPECT_EQ(panelPresses.presses, 1);
    EXPECT_EQ(cardPresses->presses, 0);

    blocker.GetNode().SetActive(false);
    Press(CardPixel());
    EXPECT_EQ(cardPresses->presses, 1) << "a hidden panel lets the press through";
}

TEST_F(RaycastTest, ElementsThatDoNotCatchThePointerLetItThrough) {
    Node& caption = test::AddElement(world, canvasNode, "caption", {750, 1334}).GetNode();
    caption.AddComponent<Text>("你好", 40);  // labels let the pointer through by default
    Image& shade = test::AddImage(world, canvasNode, "shade", {750, 1334});
    shade.raycastTarget = false;
    Image& off = test::AddImage(world, canvasNode, "disabled", {750, 1334});
    off.SetEnabled(false);

    Press(CardPixel());

    EXPECT_EQ(cardPresses->presses, 1);
    EXPECT_EQ(world.Input().Raycast(CardPixel()), &card);
}

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    // Reference canvas on a 750 × 1334 screen: one canvas unit is one pixel, centre (375, 667).
    Image& back = test::AddImage(world, canvasNode, "back", {600, 200});
    Image& backChild = test::AddImage(world, back.GetNode(), "backChild", {200, 200}, {-200, 0});
    Image& front = test::AddImage(world, canvasNode, "front", {200, 200}, {-100, 0});
    (void)backChild;
    (void)front;

    struct Probe {
        Vec2 pixel;
        const char* hit;
    };
    for (Probe probe : {Probe{{375 + 250, 667}, "back"}, Probe{{375 - 280, 667}, "backChild"},
                        Probe{{375 - 150, 667}, "front"}, Probe{{375 - 50, 667}, "front"},
                        Probe{{375, 667 + 150}, nullptr}}) {
        Node* hit = world.Input().Raycast(probe.pixel);
        if (probe.hit) {
            ASSERT_NE(hit, nullptr) << probe.hit;
            EXPECT_EQ(hit->Name(), probe.hit) << probe.pixel.x;
        } else {
            EXPECT_EQ(hit, nullptr) << "nothing catches outside every element";
        }
    }
}

TEST_F(RaycastTest, ElementSetUpThisFrameCatchesAPressDispatchedBeforeItsLayout) {
    Image& late = test::AddImage(world, canvasNode, "late", {100, 100}, {200, 300});
    auto& presses = late.GetNode().AddComponent<test::PressRecorder>();

    Press({375 + 200, 667 + 300});

    EXPECT_EQ(presses.presses, 1);
}

TEST_F(RaycastTest, DestroyedCanvasNoLongerCatchesAnything) {
    test::AddImage(world, canvasNode, "panel", {750, 1334});
    canvasNode.Destroy();
    world.Step();

    Press(CardPixel());

    EXPECT_EQ(cardPresses->presses, 1);
}

TEST_F(RaycastTest, OfTwoCanvasesTheOneDrawnOnTopTakesThePress) {
    // A canvas made later but drawn first (moved to the front of the drawing order), then the first
    // canvas raised over it: the press follows the drawing, not the order the canvases were made in.
    auto& lowerPresses =
        test::AddImage(world, canvasNode, "under", {750, 1334}).GetNode().AddComponent<test::PressRecorder>();
    Canvas& later = test::MakeCanvas(world);
    auto& upperPresses = test::AddImage(world, later.GetNode(), "over", {750, 1334})
                             .GetNode()
                             .AddComponent<test::PressRecorder>();
    later.GetNode().SetAsFirstSibling();
    world.Step();
    Press(CardPixel());
    EXPECT_EQ(lowerPresses.presses, 1);
    EXPECT_EQ(upperPresses.presses, 0);
    later.GetNode().SetAsLastSibling();
    Press(CardPixel());
    EXPECT_EQ(upperPresses.presses, 1);
    EXPECT_EQ(lowerPresses.presses, 1);
    EXPECT_EQ(cardPresses->presses, 0);
}

}  // namespace
}  // namespace torvane
