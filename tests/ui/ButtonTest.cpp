// Buttons: clicks through the pointer routing run every listener once, only the topmost button is
// clicked, and a button that cannot be used does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

namespace torvane {
namespace {

// Places image-backed buttons on a canvas and presses them, either through simulated pointer input
// or by calling Press directly. Listeners append to the shared calls list, so one comparison
// checks which of them ran, how often and in what order. Pointer events sent through world.Input()
// are followed by world.Step() before their effect is read. The members depend on each other in
// declaration order: world, then canvas, then canvasNode.
class ButtonTest : public ::testing::Test {
  protected:
    Button& AddButton(const char* name, Vec2 size, Vec2 position = {}) {
        Image& image = test::AddImage(world, canvasNode, name, size, position);
        return image.GetNode().AddComponent<Button>();
    }

    World world;
    Canvas& canvas = test::MakeCanvas(world);
    Node& canvasNode = canvas.GetNode();
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, ClickRunsEveryListenerOnceInTheOrderAdded) {
    Button& button = AddButton("ok", {200, 80});
    button.onClick.AddListener([&] { calls.push_back("first"); });
    button.onClick.AddListener([&] { calls.push_back("second"); });

    test::Tap(button.GetNode());

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ButtonTest, OnlyTheTopmostOfOverlappingButtonsIsClicked) {
    Button& under = AddButton("under", {300, 300});
    // Both buttons are centred, and this one is created later, so it lies above the first.
    Button& over = AddButton("over", {100, 100});
    under.onClick.AddListener([&] { calls.push_back("under"); });
    over.onClick.AddListener([&] { calls.push_back("over"); });

    test::Tap(over.GetNode());
    // The point is 120 right of the centre (375, 667): inside the lower button, which reaches 150,
    // and outside the upper one, which reaches 50.
    test::Tap(world, {375 + 120, 667});  // on the lower button only

    EXPECT_EQ(calls, (std::vector<std::string>{"over", "under"}));
}

// A held button is drawn darker until the finger lifts, wherever it lifts, or the button goes away
// under it; a button that cannot be used never looks held.
TEST_F(ButtonTest, HeldButtonLooksHeldUntilReleasedOrGone) {
    Button& button = AddButton("ok", {200, 80});
    Image& picture = *button.GetNode().GetComponent<Image>();
    // The three channels differ and none is zero, so darkening can be seen in each of them and a
    // wrong restore cannot pass as the original colour.
    picture.color = {1, 0.8f, 0.6f, 1};
    const Color free = picture.color;
    Vec2 at = test::ScreenPointOf(button.GetNode());
    auto looksHeld = [&] {
        return picture.color.r < free.r && picture.color.g < free.g && picture.color.b < free.b;
    };

    world.Input().PointerDown(0, at);
    world.Step();
    EXPECT_TRUE(looksHeld());
    EXPECT_EQ(picture.color.a, free.a) << "a held button must not fade";
    // The button reaches only 40 above its centre, so a lift 300 higher is well outside it and
    // must still end the held look.
    world.Input().PointerUp(0, {at.x, at.y + 300});  // slid off before lifting
    world.Step();
    EXPECT_EQ(picture.color, free);

    world.Input().PointerDown(0, at);
    world.Step();
    ASSERT_TRUE(looksHeld());
    button.GetNode().SetActive(false);  // its screen hidden while the finger is still down
    button.GetNode().SetActive(true);
    // Checked without a step: switching the node off must restore the colour by itself, since the
    // finger has not lifted yet. The late PointerUp that follows must not change it again.
    EXPECT_EQ(picture.color, free);
    world.Input().PointerUp(0, at);
    world.Step();
    EXPECT_EQ(picture.color, free);

    button.interactable = false;
    world.Input().PointerDown(0, at);
    world.Step();
    EXPECT_EQ(picture.color, free);
    world.Input().PointerUp(0, at);
    world.Step();
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonIsNoClick) {
    Button& button = AddButton("ok", {200, 80});
    button.onClick.AddListener([&] { calls.push_back("click"); });
    Vec2 at = test::ScreenPointOf(button.GetNode());

    // Press and release are both sent before the single step, so the release position alone
    // decides that this is no click.
    world.Input().PointerDown(0, at);
    world.Input().PointerUp(0, {at.x, at.y + 300});
    world.Step();

    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, UnusableButtonDoesNothing) {
    struct Case {
        const char* name;
        std::function<void(Button&)> disable;
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"disabled", [](Button& b) { b.SetEnabled(false); }},
        {"inactive parent", [](Button& b) { b.GetNode().Parent()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        // Each case gets its own full-screen holder, so the inactive parent case switches off only
        // that holder and leaves the canvas active for the next case.
        Node& holder = test::AddElement(world, canvasNode, "holder", {750, 1334}).GetNode();
        Node& node = test::AddElement(world, holder, "button", {200, 80}).GetNode();
        node.AddComponent<Image>();
        Button& button = node.AddComponent<Button>();
        int clicks = 0;
        button.onClick.AddListener([&] { ++clicks; });
        // The point is taken while the button still works, so the tap lands on the same spot
        // whatever the case then switches off.
        Vec2 at = test::ScreenPointOf(node);
        c.disable(button);

        test::Tap(world, at);
        // Press bypasses the pointer routing, so the button itself must refuse as well. Either
        // path getting through would raise clicks above 0.
        button.Press();

        EXPECT_EQ(clicks, 0) << c.name;
        holder.Destroy();
        // The listener refers to the local clicks, so the step finishes the removal before this
        // round's variable goes out of scope. It also keeps the old holder from covering the next
        // one.
        world.Step();
    }
}

TEST_F(ButtonTest, ListenerAddedDuringAClickWaitsForTheNextClick) {
    Button& button = AddButton("ok", {200, 80});
    button.onClick.AddListener([&] {
        calls.push_back("wiring");
        // The listener list grows while it is being run. A newcomer must not join the current
        // click, or the first Press would already record "added".
        button.onClick.AddListener([&] { calls.push_back("added"); });
    });

    button.Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"wiring"}));

    calls.clear();
    // This press also adds another listener, which again has to wait, so "added" appears once and
    // not twice.
    button.Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"wiring", "added"}));
}

}  // namespace
}  // namespace torvane
