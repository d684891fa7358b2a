// The panel contract: one-time wiring, show and hide with the stored hide callback, close for good,
// visibility read from rootRect's own flag, sibling order.
#include <gtest/gtest.h>

#include "PanelProbe.h"
#include "UiTestWorld.h"
#include "engine/World.h"
#include "ui/BasePanelUI.h"

namespace torvane {
namespace {

// Builds a fresh world, canvas and panel for each test, drives the panel by direct calls or a tap,
// then reads back its counters, its IsShow state and its place among the canvas's children. The
// members are initialised from top to bottom, so world must stay before canvas and canvas before
// panel. Show and Hide take effect at once, while destruction is checked only after world.Step().
// The hideCallbacks counter tells whether Hide ran the callback it was given.
class BasePanelUITest : public ::testing::Test {
  protected:
    World world;
    Canvas& canvas = test::MakeCanvas(world);
    test::PanelProbe& panel = test::PanelProbe::Build(world, canvas.GetNode());
    int hideCallbacks = 0;
    BtnEventCallBack countHide = [this] { ++hideCallbacks; };
};

TEST_F(BasePanelUITest, InitAndButtonWiringRunOnceHoweverOftenThePanelIsShown) {
    for (int i = 0; i < 3; ++i) {
        // Each round hides and shows the panel and also switches its node off and on, so wiring
        // tied to either event would run again and leave extra listeners on closeBtn.
        panel.Hide();
        panel.Show();
        panel.GetNode().SetActive(false);
        panel.GetNode().SetActive(true);
        world.Step();
    }

    EXPECT_EQ(panel.inits, 1);
    EXPECT_EQ(panel.btnEvents, 1);
    EXPECT_EQ(panel.closeBtn->onClick.ListenerCount(), 1u);
}

TEST_F(BasePanelUITest, CloseButtonHidesThroughTheDerivedHide) {
    panel.Show(countHide);

    test::Tap(panel.closeBtn->GetNode());

    EXPECT_EQ(panel.hides, 1);
    EXPECT_FALSE(panel.IsShow());
    EXPECT_EQ(hideCallbacks, 1);
}

TEST_F(BasePanelUITest, HideFiresTheStoredCallbackEveryTime) {
    panel.Show(countHide);
    panel.Hide();
    panel.Show();  // without a callback: the stored one stays
    panel.Hide();
    // Hiding a panel that is already hidden still fires: one call from the first Hide, one after
    // the bare Show and one here make 3.
    panel.Hide();

    EXPECT_EQ(hideCallbacks, 3);
}

TEST_F(BasePanelUITest, ShowWithACallbackReplacesAndAnEmptyOneClears) {
    int replaced = 0;
    panel.Show(countHide);
    panel.Show([&] { ++replaced; });
    panel.Hide();
    EXPECT_EQ(hideCallbacks, 0);
    EXPECT_EQ(replaced, 1);

    // An explicit nullptr differs from no argument: it overwrites the stored callback with an
    // empty one, so the next Hide runs nothing and replaced stays at 1.
    panel.Show(nullptr);
    panel.Hide();
    EXPECT_EQ(replaced, 1);
}

TEST_F(BasePanelUITest, CallbackMayStoreAnotherWhileItRuns) {
    int second = 0;
    panel.Show([&] {
        ++hideCallbacks;
        // This replaces the stored callback while that same callback is running. The new one must
        // wait for the next Hide, so the first Hide gives hideCallbacks 1 and the second gives
        // second 1.
        panel.Show([&] { ++second; });
    });
    panel.Hide();
    panel.Hide();

    EXPECT_EQ(hideCallbacks, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(BasePanelUITest, OnCloseHidesWithoutTheCallbackAndDestroysThePanel) {
    panel.Show(countHide);
    // The handle is taken while the panel is alive, because the panel reference may not be used
    // once the step below has destroyed it.
    Handle<BasePanelUI> handle(&panel);

    panel.OnClose();
    EXPECT_FALSE(panel.IsShow());
    EXPECT_EQ(hideCallbacks, 0);

    world.Step();
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(canvas.GetNode().FindChild("Probe"), nullptr);
}

TEST_F(BasePanelUITest, IsShowReadsRootRectsOwnFlagNotItsParents) {
    panel.GetNode().SetActive(false);
    EXPECT_TRUE(panel.IsShow()) << "rootRect is still switched on itself";

    panel.GetNode().SetActive(true);
    panel.rootRect->GetNode().SetActive(false);
    EXPECT_FALSE(panel.IsShow());

    // A panel that has lost its rootRect must report hidden instead of following the null pointer.
    panel.rootRect = nullptr;
    EXPECT_FALSE(panel.IsShow());
}

TEST_F(BasePanelUITest, SetAsFirstAndLastMoveThePanelAmongItsSiblings) {
    test::PanelProbe& other = test::PanelProbe::Build(world, canvas.GetNode(), "Other");
    ASSERT_EQ(other.GetNode().SiblingIndex(), 1u);

    other.SetAsFirst();
    EXPECT_EQ(other.GetNode().SiblingIndex(), 0u);
    other.SetAsLast();
    EXPECT_EQ(other.GetNode().SiblingIndex(), 1u);
}

TEST_F(BasePanelUITest, ShowDrawsThePanelAboveTheOtherPanelsButNotAboveOtherElements) {
    test::PanelProbe& middle = test::PanelProbe::Build(world, canvas.GetNode(), "Middle");
    test::PanelProbe& top = test::PanelProbe::Build(world, canvas.GetNode(), "Top");
    // This element carries no panel, so it marks the limit: a shown panel moves behind the last
    // panel in the list but stays before Overlay.
    Node& overlay = world.CreateNode("Overlay", &canvas.GetNode());
    overlay.AddComponent<RectTransform>();
    auto order = [&] {
        std::string names;
        for (const auto& child : canvas.GetNode().Children()) names += child->Name() + " ";
        return names;
    };
    ASSERT_EQ(order(), "Probe Middle Top Overlay ");

    // Probe goes from index 0 to index 2, just after Top, and not to index 3, which would put it
    // over Overlay.
    panel.Show();
    EXPECT_EQ(order(), "Middle Top Probe Overlay ");
    middle.Show();
    EXPECT_EQ(order(), "Top Probe Middle Overlay ");
    middle.Show(countHide);
    EXPECT_EQ(order(), "Top Probe Middle Overlay ") << "already on top";
    top.Hide();
    EXPECT_EQ(order(), "Top Probe Middle Overlay ") << "hiding moves nothing";
}

TEST_F(BasePanelUITest, PanelBuiltWithoutRectanglesOrButtonsIsHarmless) {
    Node& node = world.CreateNode("bare", &canvas.GetNode());
    // With no rectangle to switch or move, each call below must cope with null. The node's index
    // is 1 because Probe already holds 0.
    auto& bare = node.AddComponent<test::OtherPanel>();

    bare.Show();
    bare.Hide();
    bare.SetAsFirst();
    bare.SetAsLast();

    EXPECT_FALSE(bare.IsShow());
    EXPECT_EQ(bare.CurRectTransform(), nullptr);
    EXPECT_EQ(node.SiblingIndex(), 1u) << "no rectangle: the order is left alone";
}

}  // namespace
}  // namespace torvane
