// The small widgets: press detection frame by frame, the pointer forwarder, the image shadow, the
// background fitter and the canvas scaler's choice by aspect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/World.h"
#include "support/LogCapture.h"
#include "ui/BackgroundFitter.h"
#include "ui/ButtonDown.h"
#include "ui/ButtonPress.h"
#include "ui/EventTriggerListener.h"
#include "ui/UGuiImageShadow.h"
#include "ui/UICanvasScaler.h"

namespace torvane {
namespace {

// Runs each widget in a small simulated world and checks what it reports or how it lays itself
// out. The press tests share a canvas with one button: they send pointer input at a point on or
// off it, advance the world by frames, then compare the recorded callbacks in order. The shadow,
// fitter and scaler tests build their own world, step it so the component can act, and read
// positions, sizes and settings back. Expected lists are exact, so an extra, missing or reordered
// callback fails the test.
class PressWidgetTest : public ::testing::Test {
  protected:
    // Members are initialised in this order: canvas needs world, button needs canvas, and the two
    // points need button. Reordering them would read members that are not built yet.
    World world;
    Canvas& canvas = test::MakeCanvas(world);
    Image& button = test::AddImage(world, canvas.GetNode(), "Button", {200, 100});
    Vec2 on = test::ScreenPointOf(button.GetNode());
    // The drag tests rely on this point lying outside the 100-high button.
    Vec2 off{on.x, on.y + 300};

    void Down(int pointer = 0) { world.Input().PointerDown(pointer, on); }
    void Up(Vec2 at, int pointer = 0) { world.Input().PointerUp(pointer, at); }
};

class ButtonPressTest : public PressWidgetTest {
  protected:
    ButtonPress& press = button.GetNode().AddComponent<ButtonPress>();
    std::vector<std::string> events;

    ButtonPressTest() {
        press.OnDownEvent.AddListener([this] { events.push_back("down"); });
        // IsDown is read inside the callback, because by the time Step returns the test can no
        // longer see what it was during the frame.
        press.m_voidEvent.AddListener(
            [this] { events.push_back(std::string("held ") + (press.IsDown() ? "down" : "-")); });
        press.m_ExitEvent.AddListener([this] { events.push_back("exit"); });
        // One frame passes before any test sends input, so the frame counts in the tests start
        // after it.
        world.Step();
    }
};

TEST_F(ButtonPressTest, HeldForTenFramesFiresEveryFrameAndIsDownOnlyInTheFirst) {
    Down();
    world.StepFrames(10);
    EXPECT_FALSE(press.IsDown());
    EXPECT_TRUE(press.IsPress());
    Up(on);
    // Five more frames after the release must add a single exit and no further held entries.
    world.StepFrames(5);

    std::vector<std::string> expected{"down", "held down"};
    // Ten frames held give ten held entries: one with IsDown true, then nine without.
    expected.insert(expected.end(), 9, "held -");
    expected.push_back("exit");
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(press.IsPress());
}

TEST_F(ButtonPressTest, DraggingOffEndsTheHoldAndTheReleaseFiresExitAgain) {
    // The move to off is 300, well under this threshold.
    world.Input().dragThreshold = 1000;
    Down();
    world.Step();
    world.Input().PointerMove(0, off);
    // Three frames off the button add no held entry. The expected list has one exit for leaving
    // and a second for the release.
    world.StepFrames(3);
    Up(off);
    world.Step();

    EXPECT_EQ(events, (std::vector<std::string>{"down", "held down", "exit", "exit"}));
}

TEST_F(ButtonPressTest, DisablingClearsAHold) {
    Down();
    world.Step();
    press.SetEnabled(false);
    // Read with no Step in between, so SetEnabled itself has to clear both flags.
    EXPECT_FALSE(press.IsPress());
    EXPECT_FALSE(press.IsDown());
    Up(on);  // not delivered to a disabled widget
    world.Step();
    press.SetEnabled(true);
    // Drops what the first press recorded, so the last check sees just the frames after enabling
    // again.
    events.clear();
    world.StepFrames(3);
    EXPECT_TRUE(events.empty()) << "no hold comes back by itself";
}

class ButtonDownTest : public PressWidgetTest {
  protected:
    ButtonDown& gate = button.GetNode().AddComponent<ButtonDown>();
    std::vector<bool> downSeen;  // isButtonDown in each onButtonDown
    test::LogCapture log;

    ButtonDownTest() {
        // The flag is already false again once the press's frame ends, so its value is recorded
        // while the event is being fired.
        gate.onButtonDown.AddListener([this] { downSeen.push_back(gate.isButtonDown); });
    }
};

TEST_F(ButtonDownTest, SecondPressBeforeAReleaseFiresButDoesNotCount) {
    Down(0);
    world.Step();
    EXPECT_FALSE(gate.isButtonDown) << "cleared at the end of the press's frame";
    EXPECT_FALSE(gate.isButtonUp);
    // Pointer 0 is still held here. The event fires for pointer 1 too, but with isButtonDown
    // false, which is the middle entry of downSeen.
    Down(1);
    world.Step();
    Up(on, 0);
    Up(on, 1);
    world.Step();
    // Unlike isButtonDown, this flag is still set after the frame of its event has been stepped.
    EXPECT_TRUE(gate.isButtonUp);
    Down(0);
    world.Step();

    EXPECT_EQ(downSeen, (std::vector<bool>{true, false, true}));
    // The log line comes with each of the three presses, including the one that does not count.
    EXPECT_EQ(log.Messages(Log::Level::Info), (std::vector<std::string>(3, "OnPointerDown")));
}

TEST_F(ButtonDownTest, DisablingOpensTheGateAgain) {
    Down();
    world.Step();
    gate.SetEnabled(false);
    Up(on);  // lost: the widget is off
    world.Step();
    gate.SetEnabled(true);
    // If disabling did not reset the gate, the lost release would leave it shut and this press
    // would record false.
    Down();
    world.Step();
    EXPECT_EQ(downSeen, (std::vector<bool>{true, true}));
}

TEST_F(PressWidgetTest, EventTriggerListenerForwardsEveryPointerEventOnce) {
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
    EventTriggerListener* listener = EventTriggerListener::Get(&button.GetNode());
    ASSERT_NE(listener, nullptr);
    // A second Get returns the listener already on the node, which is why the component count
    // below stays at three.
    EXPECT_EQ(EventTriggerListener::Get(&button.GetNode()), listener);
    EXPECT_EQ(button.GetNode().Components().size(), 3u) << "rect, image and one listener";

    std::vector<std::string> calls;
    // Builds a callback that records its label and checks that it is handed the button's own node.
    // The label pointer is captured by value because the parameter is gone once note returns.
    auto note = [&](const char* what) {
        return [&calls, what, &node = button.GetNode()](Node& go) {
            EXPECT_EQ(&go, &node);
            calls.push_back(what);
        };
    };
    listener->onClick = note("click");
    listener->onDown = note("down");
    listener->onUp = note("up");
    listener->onEnter = note("enter");
    listener->onExit = note("exit");
    listener->onSelect = note("select");
    listener->onDownEvent = [&](const PointerEvent& e) {
        calls.push_back(e.pointerId == 3 ? "downEvent" : "?");
    };
    listener->onUpEvent = [&](const PointerEvent&) { calls.push_back("upEvent"); };

    world.Input().dragThreshold = 1000;
    // The first press is released on the button and gives a click; the second leaves before its
    // release and gives exit and up without one. No exit is expected between the two, yet the
    // second press reports enter again.
    Down(3);
    Up(on, 3);
    Down(3);
    world.Input().PointerMove(3, off);
    Up(off, 3);
    world.Step();
    // Called directly on the listener; the presses above are not expected to add a select of their
    // own.
    listener->OnSelect();
    listener->OnUpdateSelected();  // no callback set: nothing

    EXPECT_EQ(calls,
              (std::vector<std::string>{"enter", "down", "downEvent", "up", "upEvent", "click", "enter",
                                        "down", "downEvent", "exit", "up", "upEvent", "select"}));
}

TEST(UGuiImageShadowTest, ShadowFollowsItsImageBehindItsSiblingsAndGoesWithIt) {
    World world;
    Canvas& canvas = test::MakeCanvas(world);
    // Comes before the icon, so index 0 below proves the shadow is behind all its siblings and not
    // merely behind its own image.
    test::AddImage(world, canvas.GetNode(), "Other", {50, 50});
    Image& image = test::AddImage(world, canvas.GetNode(), "Icon", {120, 80}, {10, 20});
    image.sprite = "UI/Art/ICON/Icon";
    auto& shadow = image.GetNode().AddComponent<UGuiImageShadow>();
    world.Step();

    Image* made = shadow.shadowImage.Get();
    ASSERT_NE(made, nullptr);
    Node& node = made->GetNode();
    EXPECT_EQ(node.Name(), "Icon_shadow");
    EXPECT_EQ(node.Parent(), &canvas.GetNode());
    EXPECT_EQ(node.SiblingIndex(), 0u);
    EXPECT_EQ(made->sprite, image.sprite);
    EXPECT_EQ(made->color, (Color{0, 0, 0, 0.3f}));
    EXPECT_FALSE(made->raycastTarget);
    auto near = [](Vec3 a, Vec3 b) { return (a - b).Length() < 1e-4f; };
    EXPECT_TRUE(near(node.Position(), image.GetNode().Position() + Vec3{3, 3, 0}));
    EXPECT_EQ(node.GetComponent<RectTransform>()->Size(), (Vec2{120, 80}));

    image.GetNode().GetComponent<RectTransform>()->anchoredPosition = {-100, 40};
    image.GetNode().SetLocalScale({2, 2, 1});
    image.GetNode().GetComponent<RectTransform>()->sizeDelta = {300, 300};
    world.Step();
    // The offset is still (3, 3) although the image is now scaled by 2, so it does not grow with
    // the scale.
    EXPECT_TRUE(near(node.Position(), image.GetNode().Position() + Vec3{3, 3, 0}));
    EXPECT_EQ(node.LocalScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(node.GetComponent<RectTransform>()->Size(), (Vec2{120, 80})) << "the size is not followed";

    // The node is about to be destroyed, so its fate is asked through a handle and not through the
    // reference.
    Handle<Node> gone = &node;
    image.GetNode().Destroy();
    world.Step();
    EXPECT_FALSE(gone.IsAlive());
}

// canvas and picture are the input; size and pivot are the expected result. With fitted false, one
// logged error is expected and the painting keeps its starting values.
struct FitCase {
    const char* name;
    Vec2 canvas, picture;
    Vec2 size, pivot;
    bool fitted;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

// The picture keeps its aspect. On a 2160x1080 canvas, 1920x1080 is scaled by 2160/1920 = 1.125 to
// 2160x1215; on 1920x1080, 2400x1000 is scaled by 1.08 to 2592x1080. Portrait fits the width even
// when that leaves height uncovered: 1080x1080 on 1080x1920.
const FitCase kFits[] = {
    {"LandscapeNarrowerPictureFillsTheWidthTopAligned",
     {2160, 1080},
     {1920, 1080},
     {2160, 1215},
     {0.5f, 1},
     true},
    {"LandscapeWiderPictureFillsTheHeightCentred",
     {1920, 1080},
     {2400, 1000},
     {2592, 1080},
     {0.5f, 0.5f},
     true},
    {"PortraitFillsTheWidthCentred", {1080, 1920}, {1000, 1000}, {1080, 1080}, {0.5f, 0.5f}, true},
    {"SquareCountsAsPortrait", {1000, 1000}, {500, 1000}, {1000, 2000}, {0.5f, 0.5f}, true},
    {"PictureWithoutWidth", {1920, 1080}, {0, 1000}, {77, 77}, {0.2f, 0.3f}, false},
    {"PictureWithoutHeight", {1920, 1080}, {1000, 0}, {77, 77}, {0.2f, 0.3f}, false},
    {"UnknownPicture", {1080, 1920}, {0, 0}, {77, 77}, {0.2f, 0.3f}, false},
};

class BackgroundFitterTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(BackgroundFitterTest, CoversOrFitsTheRootCanvas) {
    const FitCase& c = GetParam();
    World world;
    test::LogCapture log;
    // The screen matches the canvas size, so that the canvas comes out at exactly c.canvas; the
    // ASSERT below guards this.
    world.Camera().SetScreenSize(c.canvas.x, c.canvas.y);
    Canvas& canvas = test::MakeCanvas(world, c.canvas);
    canvas.GetNode().SetName("UIRootCanvas");
    // Size, position and pivot start at values no fitted case expects, so an untouched painting
    // can be told from a fitted one.
    RectTransform& painting = test::AddElement(world, canvas.GetNode(), "Background", {77, 77}, {5, 6});
    painting.pivot = {0.2f, 0.3f};
    painting.GetNode().AddComponent<Image>("UI/Art/UI/Bg");
    auto& fitter = painting.GetNode().AddComponent<BackgroundFitter>();
    // Must be set before the Step below, which does the fitting. A wrong sprite path gets a zero
    // size and fails the fitted cases.
    fitter.nativeSize = [&](const std::string& sprite) {
        return sprite == "UI/Art/UI/Bg" ? c.picture : Vec2{};
    };
    ASSERT_EQ(canvas.Size(), c.canvas);
    world.Step();

    EXPECT_EQ(fitter.m_uiCanvasRect.Get(), &canvas.GetRectTransform());
    EXPECT_NEAR(painting.sizeDelta.x, c.size.x, 0.01f);
    EXPECT_NEAR(painting.sizeDelta.y, c.size.y, 0.01f);
    EXPECT_EQ(painting.pivot, c.pivot);
    EXPECT_EQ(log.Errors().size(), c.fitted ? 0u : 1u);
    // Top alignment also resets the position to zero; centred and unfitted paintings keep (5, 6).
    bool topAligned = c.fitted && c.pivot.y == 1;
    EXPECT_EQ(painting.anchoredPosition, (topAligned ? Vec2{0, 0} : Vec2{5, 6}));

    // A new picture, narrower than any canvas here, is fitted at once to the full width.
    fitter.nativeSize = [](const std::string&) { return Vec2{400, 800}; };
    fitter.SetImageSize("UI/Art/UI/Other");
    EXPECT_EQ(painting.GetNode().GetComponent<Image>()->sprite, "UI/Art/UI/Other");
    EXPECT_NEAR(painting.sizeDelta.x, c.canvas.x, 0.01f);
    // 400x800 is twice as high as wide, so a canvas 2160 wide gives 4320. The unfitted cases run
    // this too, showing that an earlier error does not block a later fit.
    EXPECT_NEAR(painting.sizeDelta.y, 2 * c.canvas.x, 0.01f);
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BackgroundFitterTest, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UICanvasScalerTest, MatchesTheLongSideOfSquarishScreensAndTheShortSideOfLongOnes) {
    struct Case {
        Vec2 screen;
        float match;
    };
    // The switch lies just past 16:9. 1080x1920 still gives 1 and one more pixel of height gives
    // 0; in landscape the two values swap. An exact square is left alone.
    const Case cases[] = {
        {{1080, 1920}, 1}, {{1080, 2340}, 0}, {{1536, 2048}, 1},     {{1080, 1921}, 0},
        {{1920, 1080}, 0}, {{2340, 1080}, 1}, {{1000, 1000}, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        World world;
        world.Camera().SetScreenSize(c.screen.x, c.screen.y);
        Canvas& canvas = test::MakeCanvas(world);
        // Neither 0 nor 1, so the square case can show that the scaler did not write the value.
        canvas.matchWidthOrHeight = 0.25f;
        auto& scaler = canvas.GetNode().AddComponent<UICanvasScaler>();
        world.Step();
        EXPECT_EQ(canvas.matchWidthOrHeight, c.match);
        EXPECT_EQ(scaler.CanvasWidth(), canvas.Size().x);
        EXPECT_EQ(scaler.CanvasHeight(), canvas.Size().y);
    }
}

}  // namespace
}  // namespace torvane
