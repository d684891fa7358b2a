// Which screen a finger touches at each step from the title menu through the tutorial into a run, to
// the pause overlay and back to the title menu: the screen a button opens is always the one on top.
#include "SceneFixture.h"

#include "tutorial/GuideUI.h"

namespace torvane::test {
namespace {

struct Route {
    const char* name;
    Button* StartUI::*opensTutorial;
    bool titleMenuStaysOpen;  // the title menu is hidden only by its play button
};

void PrintTo(const Route& r, std::ostream* os) {
    *os << r.name;
}

class ScreenOrder : public SceneFixture, public ::testing::WithParamInterface<Route> {
  protected:
    // The screen that owns whatever a finger in the middle of the screen touches.
    BasePanelUI* ScreenUnderFinger() {
        Node* hit = world.Input().Raycast({375, 667});
        return hit ? hit->GetComponentInParent<BasePanelUI>() : nullptr;
    }
    static std::string NameOf(BasePanelUI* panel) { return panel ? panel->GetNode().Name() : "nothing"; }

    Button& TutorialWayOut() {
        auto* tutorial = dynamic_cast<GuideUI*>(Game().guideUI);
        EXPECT_NE(tutorial, nullptr);
        return *tutorial->skipButton;
    }
};

TEST_P(ScreenOrder, TheScreenAButtonOpensTakesTheNextTap) {
    const Route& route = GetParam();
    Build();
    EXPECT_EQ(NameOf(ScreenUnderFinger()), "StartUI");

    Tap(*(scene.startUI->*route.opensTutorial));
    EXPECT_EQ(NameOf(ScreenUnderFinger()), "GuideUI");
    EXPECT_EQ(scene.startUI->IsShow(), route.titleMenuStaysOpen);

    // The tutorial ends as it does in the game: the run is shown, then the tutorial hides.
    Tap(TutorialWayOut());
    EXPECT_EQ(NameOf(ScreenUnderFinger()), "PlayUI");
    EXPECT_FALSE(Game().guideUI->IsShow());
    EXPECT_EQ(scene.startUI->IsShow(), route.titleMenuStaysOpen) << "the tutorial changed the title menu";
    StepSeconds(kDealSeconds + 0.1);
    EXPECT_EQ(GetBoard().bState, BoardState::Free);

    Tap(*scene.playUI->menuButton);
    EXPECT_EQ(NameOf(ScreenUnderFinger()), "PauseUI");
    EXPECT_TRUE(scene.playUI->IsShow());

    Tap(*scene.pauseUI->homeBtn);
    EXPECT_EQ(NameOf(ScreenUnderFinger()), "StartUI");
    EXPECT_FALSE(scene.playUI->IsShow());
    EXPECT_FALSE(scene.pauseUI->IsShow());

    // And once more into the run from the title menu, past the menu that is still built above it.
    prefs.SetInt("showGuide", 1);
    Tap(*scene.startUI->playBtn);
    EXPECT_EQ(NameOf(ScreenUnderFinger()), "PlayUI");
}

INSTANTIATE_TEST_SUITE_P(Tutorial, ScreenOrder,
                         ::testing::Values(Route{"FirstPlay", &StartUI::playBtn, false},
                                           Route{"HowToPlay", &StartUI::helpBtn, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvane::test
