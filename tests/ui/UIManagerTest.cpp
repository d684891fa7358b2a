// The panel manager: the canvas's reference resolution, the registry of panels loaded by name,
// message boxes, icons and the manager's own rectangle.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "ManagerFixture.h"
#include "engine/Singleton.h"
#include "engine/ui/Canvas.h"
#include "ui/MessageBoxUI.h"
#include "ui/MessageTipUI.h"

namespace torvane {
namespace {

// Exercises the panel manager from its creation on a screen of a given shape to the lookups made
// through it. Panels go through panelDic: GetPanel builds or finds an entry, AddPanel replaces
// one, RemovePanel drops one, and HideAllPanelWithout walks them. Message boxes are handed out
// without an entry. Tests that destroy something step the world before they check that it is gone,
// and probeBuilds tells a panel found again from one built anew.
struct OrientationCase {
    const char* name;
    float width, height;
    Vec2 reference;
};
void PrintTo(const OrientationCase& c, std::ostream* os) {
    *os << c.name;
}

// Equal sides count as landscape, which the square case fixes.
const OrientationCase kOrientations[] = {
    {"Portrait", 1080, 1920, {750, 1334}},
    {"Landscape", 1920, 1080, {1334, 750}},
    {"Square", 1000, 1000, {1334, 750}},
};

class ReferenceResolutionTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(ReferenceResolutionTest, FollowsTheScreensOrientationWhenFirstActive) {
    const OrientationCase& c = GetParam();
    World world;
    // The screen size has to be set before the manager is created, since the reference is picked
    // when it first becomes active.
    world.Camera().SetScreenSize(c.width, c.height);
    UIManager& manager = UIManager::CreateRootCanvas(world);

    EXPECT_EQ(manager.rootCanvas->referenceResolution, c.reference);
    // Whatever the shape, the portrait screens fit whole: 750 x 1334 units at least, one side exact.
    Vec2 size = manager.rootCanvas->Size();
    // At 1080 x 1920 a canvas 1334 high is 1080 * 1334 / 1920 = 750.4 wide, so both minimums hold.
    // Matching the width instead would give a height of 1333.3, just short.
    EXPECT_GE(size.x, 750 - 1e-2);
    EXPECT_GE(size.y, 1334 - 1e-2);
    EXPECT_TRUE(std::abs(size.x - 750) < 0.5f || std::abs(size.y - 1334) < 0.5f) << size.x << " x " << size.y;
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferenceResolutionTest, ::testing::ValuesIn(kOrientations),
                         [](const auto& info) { return std::string(info.param.name); });

class UIManagerTest : public test::ManagerFixture {};

// A window turned landscape gets the landscape reference, and back: the screens stay whole.
TEST_F(UIManagerTest, ResizePicksTheReferenceForTheNewShapeAndRescales) {
    world.Camera().SetScreenSize(1334, 750);
    // The manager is told of the new size by hand, after the camera has it.
    manager.OnScreenSizeChanged();
    EXPECT_EQ(manager.rootCanvas->referenceResolution, (Vec2{1334, 750}));
    EXPECT_NEAR(manager.rootCanvas->Size().y, 1334, 1e-2) << "the portrait screens keep their height";
    // The height is matched, so one pixel is 1334 / 750 units and the 1334 pixels of width become
    // about 2372.7 units.
    EXPECT_NEAR(manager.rootCanvas->Size().x, 1334 * 1334 / 750.0f, 1e-1);

    world.Camera().SetScreenSize(600, 1200);
    manager.OnScreenSizeChanged();
    EXPECT_EQ(manager.rootCanvas->referenceResolution, (Vec2{750, 1334}));
    // 600 pixels become 750 units, a factor of 1.25, and 1200 * 1.25 = 1500.
    EXPECT_NEAR(manager.rootCanvas->Size().y, 1500, 1e-2) << "width matched: 750 wide, twice as tall";
}

TEST_F(UIManagerTest, IsTheSingleInstanceOnTheRootCanvas) {
    // Compares addresses: asking for the instance must find the existing manager and not make a
    // second one.
    EXPECT_EQ(&Singleton<UIManager>::Instance(world), &manager);
    EXPECT_EQ(manager.GetNode().Name(), "UIRootCanvas");
    EXPECT_EQ(manager.GetRectTransform(), &manager.rootCanvas->GetRectTransform());
}

TEST_F(UIManagerTest, GetPanelTwiceGivesOnePanelFillingTheCanvas) {
    auto* first = manager.GetPanel<test::PanelProbe>("Probe");
    auto* second = manager.GetPanel<test::PanelProbe>("Probe");

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(probeBuilds, 1);
    EXPECT_EQ(first->GetNode().Parent(), &CanvasNode());
    // Finding the panel again must not initialise it again.
    EXPECT_EQ(first->inits, 1);
    world.Step();
    EXPECT_EQ(first->CurRectTransform()->GetRect(), manager.rootCanvas->GetRectTransform().GetRect());
}

TEST_F(UIManagerTest, GetPanelPutsTheLoosenedPanelBackInPlace) {
    auto* panel = manager.GetPanel<test::PanelProbe>("Probe");
    // Added to the canvas after the panel, so the panel has to move past this element to be the
    // last child again.
    Node& elsewhere = test::AddElement(world, CanvasNode(), "elsewhere", {10, 10}).GetNode();
    panel->GetNode().SetParent(elsewhere, false);
    panel->GetNode().SetLocalScale({2, 2, 2});
    panel->CurRectTransform()->sizeDelta = {-300, -300};

    // Called for its side effect: it must undo the new parent, the scale and the size delta set
    // above.
    manager.GetPanel<test::PanelProbe>("Probe");
    world.Step();

    EXPECT_EQ(panel->GetNode().Parent(), &CanvasNode());
    EXPECT_EQ(panel->GetNode().LocalScale(), Vec3::One());
    EXPECT_EQ(panel->CurRectTransform()->GetRect().Size(), manager.rootCanvas->Size());
    EXPECT_EQ(panel->GetNode().SiblingIndex(), CanvasNode().ChildCount() - 1) << "on top of the others";
}

TEST_F(UIManagerTest, PanelClosedForGoodIsRebuiltFreshByTheNextGetPanel) {
    auto* old = manager.GetPanel<test::PanelProbe>("Probe");
    // Marks the old panel, so that a reused label would show in the check below.
    old->label->text = "changed";
    old->OnClose();

    // Even within the frame of the close, the doomed panel is not handed out again.
    auto* fresh = manager.GetPanel<test::PanelProbe>("Probe");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(probeBuilds, 2);
    EXPECT_EQ(fresh->label->text, "initial");
    EXPECT_TRUE(fresh->IsShow());

    world.Step();
    // The closed panel and the fresh one share a name, so the end of the old one must not take the
    // new entry with it.
    EXPECT_EQ(manager.GetPanel<test::PanelProbe>("Probe"), fresh);
    EXPECT_EQ(manager.panelDic.size(), 1u);
}

TEST_F(UIManagerTest, AddPanelUnderATakenNameDestroysThePanelThatWasThere) {
    auto* old = manager.GetPanel<test::PanelProbe>("Probe");
    // A raw pointer cannot tell whether its panel still exists after the step; the handle can.
    Handle<BasePanelUI> oldHandle(old);
    // Built directly and not through the manager, so probeBuilds stays at 1. Its node keeps the
    // name Replacement: the registry goes by the name given to AddPanel.
    auto& replacement = test::PanelProbe::Build(world, CanvasNode(), "Replacement");

    manager.AddPanel("Probe", &replacement);
    world.Step();

    EXPECT_FALSE(oldHandle.IsAlive());
    EXPECT_EQ(manager.panelDic.at("Probe").Get(), &replacement);
    EXPECT_EQ(manager.GetPanel<test::PanelProbe>("Probe"), &replacement);
    EXPECT_EQ(probeBuilds, 1);
}

TEST_F(UIManagerTest, RemovePanelOfAnUnknownNameDoesNothing) {
    auto* panel = manager.GetPanel<test::PanelProbe>("Probe");

    manager.RemovePanel("Nobody");
    // Stepping gives a wrongly removed panel the chance to disappear before the checks.
    world.Step();

    EXPECT_EQ(manager.panelDic.size(), 1u);
    EXPECT_EQ(manager.panelDic.at("Probe").Get(), panel);
}

TEST_F(UIManagerTest, RemovePanelDestroysItsElementAndForgetsIt) {
    Handle<BasePanelUI> panel(manager.GetPanel<test::PanelProbe>("Probe"));

    manager.RemovePanel("Probe");
    world.Step();

    EXPECT_FALSE(panel.IsAlive());
    EXPECT_TRUE(manager.panelDic.empty());
}

TEST_F(UIManagerTest, HideAllPanelWithoutHidesOnlyTheOtherShownPanels) {
    struct Entry {
        const char* name;
        bool shown;
        int callbacks = 0;
        test::PanelProbe* panel = nullptr;
    };
    // The second round names a panel that is not there, so nothing is spared and Kept is hidden
    // too.
    for (const char* without : {"Kept", "NotRegistered"}) {
        std::vector<Entry> entries{{"Shown", true}, {"Hidden", false}, {"Kept", true}};
        for (Entry& e : entries) {
            e.panel = &test::PanelProbe::Build(world, CanvasNode(), e.name);
            manager.AddPanel(e.name, e.panel);
            // The callback given to Show runs when the panel is hidden. It holds a reference into
            // entries, which stays valid because the vector does not grow after this point.
            e.panel->Show([&e] { ++e.callbacks; });
            // Switched off directly and not through Hide, so the callback is still pending and a
            // needless hide would be counted.
            if (!e.shown) e.panel->rootRect->GetNode().SetActive(false);
        }

        manager.HideAllPanelWithout(without);

        bool keepsKept = std::string(without) == "Kept";
        EXPECT_EQ(entries[0].callbacks, 1) << without;
        EXPECT_FALSE(entries[0].panel->IsShow()) << without;
        EXPECT_EQ(entries[1].callbacks, 0) << "already hidden, not hidden again; " << without;
        EXPECT_EQ(entries[2].callbacks, keepsKept ? 0 : 1) << without;
        EXPECT_EQ(entries[2].panel->IsShow(), keepsKept) << without;
        // Frees the names for the next round, and removes the panels while the entries their
        // callbacks refer to still exist.
        for (Entry& e : entries) manager.RemovePanel(e.name);
        world.Step();
    }
}

TEST_F(UIManagerTest, HideAllPanelWithoutSkipsPanelsThatNoLongerExist) {
    auto* gone = manager.GetPanel<test::PanelProbe>("Probe");
    gone->OnClose();
    world.Step();

    // The registry still has an entry whose panel is gone, so the walk must check each handle
    // before using it.
    manager.HideAllPanelWithout("");

    EXPECT_EQ(manager.panelDic.size(), 1u) << "the stale entry stays until replaced";
}

TEST_F(UIManagerTest, GetPanelOfTheWrongTypeGivesNothingAndKeepsThePanel) {
    // The panel is built and registered before its type turns out not to match, so the later call
    // with the right type finds it without a second build.
    EXPECT_EQ(manager.GetPanel<test::OtherPanel>("Probe"), nullptr);

    EXPECT_EQ(manager.panelDic.size(), 1u);
    auto* probe = manager.GetPanel<test::PanelProbe>("Probe");
    EXPECT_NE(probe, nullptr);
    EXPECT_EQ(probeBuilds, 1);
}

TEST_F(UIManagerTest, GetPanelWithoutATemplateIsLoggedAndGivesNothing) {
    test::LogCapture log;

    EXPECT_EQ(manager.GetPanel<BasePanelUI>("NoSuchPanel"), nullptr);
    EXPECT_FALSE(log.Errors().empty());
    // A failed load must not leave an empty entry under the name.
    EXPECT_TRUE(manager.panelDic.empty());
}

TEST_F(UIManagerTest, GetMessageBoxUIGivesANewUnregisteredBoxEachTime) {
    MessageBoxUI* a = manager.GetMessageBoxUI();
    MessageBoxUI* b = manager.GetMessageBoxUI();

    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(manager.panelDic.empty());
    // The box's rootRect sits right under the canvas, whereas a probe has its own node in between.
    EXPECT_EQ(a->rootRect->GetNode().Parent(), &CanvasNode());
    EXPECT_TRUE(a->IsShow());
}

TEST_F(UIManagerTest, GameIconIsThePathOfAnExistingSprite) {
    std::vector<std::string> asked;
    manager.ResourceExists = [&](const std::string& path) {
        asked.push_back(path);
        return path == "UI/Art/ICON/Torvane";
    };

    EXPECT_EQ(manager.GetGameIcon("Torvane"), "UI/Art/ICON/Torvane");
    // The folder is put before the name, and the lookup is asked once, with the full path.
    EXPECT_EQ(asked, (std::vector<std::string>{"UI/Art/ICON/Torvane"}));
}

TEST_F(UIManagerTest, MissingGameIconIsLoggedAndGivesNothing) {
    manager.ResourceExists = test::AssetExists;
    test::LogCapture log;

    EXPECT_EQ(manager.GetGameIcon("NoSuchGame"), "");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"获取ICON 失败，icon名字 ： NoSuchGame"}));

    // Without a lookup the manager must answer with nothing and not try to call it.
    manager.ResourceExists = nullptr;  // no lookup: nothing exists
    EXPECT_EQ(manager.GetGameIcon("Torvane"), "");
}

TEST_F(UIManagerTest, ManagerWithoutARectangleLogsIt) {
    Node& node = world.CreateNode("plain");
    // Kept inactive until rootCanvas is set, so that activation already finds the field filled.
    node.SetActive(false);
    auto& other = node.AddComponent<UIManager>();
    other.rootCanvas = manager.rootCanvas;
    node.SetActive(true);
    // Capturing starts after the activation, so the list holds what GetRectTransform logs and
    // nothing from the setup.
    test::LogCapture log;

    EXPECT_EQ(other.GetRectTransform(), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"GetManagerRecttransform is null"}));
}

TEST_F(UIManagerTest, EveryPictureOfTheFrameworksTemplatesIsInTheAssets) {
    manager.GetPanel<MessageBoxUI>("MessageBoxUI");
    manager.GetPanel<MessageTipUI>("MessageTipUI");
    std::vector<std::string> sprites;
    // A std::function because the lambda has to call itself by name to walk down the tree.
    std::function<void(Node&)> collect = [&](Node& node) {
        if (auto* image = node.GetComponent<Image>(); image && !image->sprite.empty())
            sprites.push_back(image->sprite);
        for (auto& child : node.Children()) collect(*child);
    };
    collect(CanvasNode());

    // The count keeps the loop below from passing on an empty or partial list.
    EXPECT_EQ(sprites.size(), 4u) << "panel, two buttons, tip";
    for (const std::string& sprite : sprites) EXPECT_TRUE(test::AssetExists(sprite)) << sprite;
}

}  // namespace
}  // namespace torvane
