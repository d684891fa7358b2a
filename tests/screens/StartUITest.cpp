// The title menu: the play button's two roads (tutorial the first time, a run afterwards), the
// screens its other buttons open, the click of every button, and the late version text.
#include "SceneFixture.h"

namespace torvane::test {
namespace {

// Taps the title menu's buttons on the built scene and reads the outcome from what is shown, what
// is stored and which sounds were started. The stored showGuide decides where the play button
// leads, so the play suites set it, or leave it absent, before building. Click counts are taken
// after the build and before the tap, so the difference belongs to that one press. The fixture's
// clock moves only when stepped, which lets the tests check both sides of a delay.
class StartUITest : public SceneFixture {};

// ---------------------------------------------------------------------------------------------------
// The play button

struct GuideNotSeen {
    std::optional<int> showGuide;
};

// GoogleTest finds this overload through the argument's type and prints its text for the
// parameter.
void PrintTo(const GuideNotSeen& c, std::ostream* os) {
    *os << "showGuide " << (c.showGuide ? std::to_string(*c.showGuide) : "absent");
}

class PlayBeforeTheTutorial : public SceneFixture, public ::testing::WithParamInterface<GuideNotSeen> {};

TEST_P(PlayBeforeTheTutorial, OpensTheTutorialRemembersItAndLeavesTheTitleMenu) {
    // An absent key is a case of its own, apart from a stored 0, so nothing is written for it.
    if (GetParam().showGuide) prefs.SetInt("showGuide", *GetParam().showGuide);
    Build();
    int clicks = Plays(SoundType::ButtonClick2);

    Tap(*scene.startUI->playBtn);

    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks + 1);
    EXPECT_TRUE(Game().guideUI->IsShow());
    EXPECT_FALSE(scene.startUI->IsShow());
    EXPECT_FALSE(scene.playUI->IsShow());
    // The fallback -99 would show up if the key had never been written; a stored -7 must also have
    // become 1.
    EXPECT_EQ(prefs.GetInt("showGuide", -99), 1);
    // No run was dealt behind the tutorial.
    StepSeconds(kDealSeconds + 0.1);
    // After 2.37 s a deal begun by the tap would have ended with the board Free and filled, so
    // Init and no cards prove that none began.
    EXPECT_EQ(GetBoard().bState, BoardState::Init);
    EXPECT_EQ(CardsOnBoard(), 0);
}

INSTANTIATE_TEST_SUITE_P(ShowGuide, PlayBeforeTheTutorial,
                         ::testing::Values(GuideNotSeen{std::nullopt}, GuideNotSeen{0}, GuideNotSeen{-1},
                                           GuideNotSeen{-7}));

struct GuideSeen {
    int showGuide;
};

void PrintTo(const GuideSeen& c, std::ostream* os) {
    *os << "showGuide " << c.showGuide;
}

class PlayAfterTheTutorial : public SceneFixture, public ::testing::WithParamInterface<GuideSeen> {};

TEST_P(PlayAfterTheTutorial, DealsARunOnThePlayScreenAndLeavesTheTitleMenu) {
    prefs.SetInt("showGuide", GetParam().showGuide);
    Build();
    int clicks = Plays(SoundType::ButtonClick2);

    Tap(*scene.startUI->playBtn);

    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks + 1);
    EXPECT_TRUE(scene.playUI->IsShow());
    EXPECT_FALSE(scene.startUI->IsShow());
    EXPECT_FALSE(Game().guideUI->IsShow());
    // A stored 2 must still be 2: this road leaves the record as it found it.
    EXPECT_EQ(prefs.GetInt("showGuide"), GetParam().showGuide);
    EXPECT_EQ(GetBoard().bState, BoardState::Init);
    EXPECT_EQ(GetBoard().adsCount, 3);

    // With the frame stepped on release this comes to about 2.23 s, just short of the 2.27 s deal;
    // the next 0.2 s carries the board past its end.
    StepSeconds(kDealSeconds - 0.1);
    EXPECT_EQ(GetBoard().bState, BoardState::Init) << "the board took input before the deal ended";
    StepSeconds(0.2);
    EXPECT_EQ(GetBoard().bState, BoardState::Free);
    EXPECT_EQ(CardsOnBoard(), 25);
}

INSTANTIATE_TEST_SUITE_P(ShowGuide, PlayAfterTheTutorial, ::testing::Values(GuideSeen{1}, GuideSeen{2}));

TEST_F(StartUITest, TheSecondVisitAfterTheTutorialGoesStraightToARun) {
    Build();
    Tap(*scene.startUI->playBtn);
    ASSERT_TRUE(Game().guideUI->IsShow());
    // Hiding the tutorial by hand skips its own way out, which would show a run itself. The second
    // tap then depends only on the showGuide stored by the first.
    Game().guideUI->Hide();
    scene.startUI->Show();

    Tap(*scene.startUI->playBtn);

    EXPECT_TRUE(scene.playUI->IsShow());
    EXPECT_FALSE(scene.startUI->IsShow());
    StepSeconds(kDealSeconds + 0.1);
    EXPECT_EQ(CardsOnBoard(), 25);
}

// ---------------------------------------------------------------------------------------------------
// The other buttons

TEST_F(StartUITest, HelpOpensTheTutorialOverTheTitleMenuWithoutTouchingShowGuide) {
    Build();
    int clicks = Plays(SoundType::ButtonClick2);

    Tap(*scene.startUI->helpBtn);

    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks + 1);
    EXPECT_TRUE(Game().guideUI->IsShow());
    EXPECT_TRUE(scene.startUI->IsShow());
    // Since the key stays absent, a later press on play still counts as the first and opens the
    // tutorial.
    EXPECT_FALSE(prefs.HasKey("showGuide"));
    EXPECT_FALSE(scene.playUI->IsShow());
}

// Members are named by pointer because the rows are made before any scene exists; each test
// applies them to its own scene after Build.
struct MenuButton {
    const char* name;
    Button* StartUI::*button;
    BasePanelUI* GameCtrl::*opens;  // null: the button only clicks
};

void PrintTo(const MenuButton& b, std::ostream* os) {
    *os << b.name;
}

class StartMenuButton : public SceneFixture, public ::testing::WithParamInterface<MenuButton> {};

TEST_P(StartMenuButton, ClicksAndOpensItsScreenOverTheTitleMenu) {
    Build();
    const MenuButton& b = GetParam();
    // The tutorial is listed although no row opens it, so every button is also checked for not
    // opening it.
    BasePanelUI* GameCtrl::*panels[] = {&GameCtrl::recordUI, &GameCtrl::cardCollectUI,
                                        &GameCtrl::achievementUI, &GameCtrl::aboutUI, &GameCtrl::guideUI};
    int clicks2 = Plays(SoundType::ButtonClick2);
    int clicks1 = Plays(SoundType::ButtonClick1);

    Tap(*(scene.startUI->*b.button));

    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks2 + 1);
    EXPECT_EQ(Plays(SoundType::ButtonClick1), clicks1);
    EXPECT_TRUE(scene.startUI->IsShow());
    EXPECT_FALSE(scene.playUI->IsShow());
    // Compares member pointers, not panels: for "record" only recordUI may be shown, and for
    // "rank", whose pointer is null, all five must stay hidden.
    for (BasePanelUI* GameCtrl::*panel : panels)
        EXPECT_EQ((Game().*panel)->IsShow(), panel == b.opens) << (Game().*panel)->GetNode().Name();
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, StartMenuButton,
    ::testing::Values(MenuButton{"record", &StartUI::recordBtn, &GameCtrl::recordUI},
                      MenuButton{"cardCollect", &StartUI::cardCollectBtn, &GameCtrl::cardCollectUI},
                      MenuButton{"achievement", &StartUI::achievementBtn, &GameCtrl::achievementUI},
                      MenuButton{"about", &StartUI::aboutBtn, &GameCtrl::aboutUI},
                      MenuButton{"rank", &StartUI::rankBtn, nullptr},
                      MenuButton{"otherGame", &StartUI::otherGameBtn, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// The version text

TEST_F(StartUITest, TheVersionTextIsFilledATenthOfASecondAfterEveryShow) {
    Build();
    Text& version = *scene.startUI->versionText;
    // Build has stepped a single frame, about 0.03 s, so the 0.1 s delay is still running.
    EXPECT_EQ(version.text, "") << "filled at once at start-up";
    StepSeconds(0.1);
    EXPECT_EQ(version.text, kVersion);

    // Back from a run through the play screen's home button: filled again, late again.
    Tap(*scene.startUI->playBtn);  // the tutorial the first time
    Game().guideUI->Hide();
    prefs.SetInt("showGuide", 1);
    scene.startUI->Show();
    Tap(*scene.startUI->playBtn);
    StepSeconds(kDealSeconds + 0.1);
    // Cleared while the menu is hidden; otherwise the text left from the first show would pass for
    // a new fill.
    version.text = "";
    Tap(*scene.playUI->rateButton);
    ASSERT_TRUE(scene.startUI->IsShow());
    // The tap steps two frames, about 0.07 s, which is still inside the delay.
    EXPECT_EQ(version.text, "") << "filled at once on a later show";
    StepSeconds(0.1);
    EXPECT_EQ(version.text, kVersion);
}

}  // namespace
}  // namespace torvane::test
