// What happens to a run's loose ends when the player leaves it or starts it again: a collected coin
// still in flight, the game-over screen still to come, and the score label of the new run. Also
// where a flying coin is drawn.
#include "LaidOutScene.h"

#include "engine/Renderers.h"
#include "engine/ui/Image.h"

#include <functional>

namespace torvane::test {
namespace {

// A Spear of `level` on (1, 3) beside a Coin of `level` on (1, 4), and two level-1 Coins in the
// bottom corner that the collect does not reach, so the run goes on after it.
std::vector<std::string> CollectThatKeepsTheRunGoing(int level) {
    auto faces = Checker();
    faces[At(1, 3)] = "Spear" + std::to_string(level);
    faces[At(1, 4)] = "Coin" + std::to_string(level);
    faces[At(5, 4)] = "Coin1";
    faces[At(5, 5)] = "Coin1";
    return faces;
}

class RunLifecycleTest : public LaidOutScene {
  protected:
    // The flying copies of collected coins, anywhere in the scene.
    std::vector<Node*> CoinCopies() {
        std::vector<Node*> found;
        std::function<void(Node&)> walk = [&](Node& node) {
            if (node.Name() == "CoinFlight" && !node.IsDestroying()) found.push_back(&node);
            for (const auto& child : node.Children()) walk(*child);
        };
        walk(world.Root());
        return found;
    }

    // The object whose picture or text the play screen draws last (drawing follows the tree).
    Node* DrawnLastOnPlayScreen() {
        Node* last = nullptr;
        std::function<void(Node&)> walk = [&](Node& node) {
            if (!node.ActiveSelf() || node.IsDestroying()) return;
            if (node.GetComponent<Image>() || node.GetComponent<Text>() ||
                node.GetComponent<SpriteRenderer>() || node.GetComponent<TextRenderer>())
                last = &node;
            for (const auto& child : node.Children()) walk(*child);
        };
        walk(scene.playUI->rootRect->GetNode());
        return last;
    }

  public:
    void LeaveByHome() { Tap(*scene.playUI->rateButton); }
    void LeaveByPauseHome() {
        Tap(*scene.playUI->menuButton);
        Tap(*scene.pauseUI->homeBtn);
    }
    void ReplayFromPause() {
        Tap(*scene.playUI->menuButton);
        Tap(*scene.pauseUI->replayBtn);
    }
};

struct WayOut {
    const char* name;
    void (RunLifecycleTest::*leave)();
};

void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

const WayOut kWaysOut[] = {{"home", &RunLifecycleTest::LeaveByHome},
                           {"pauseHome", &RunLifecycleTest::LeaveByPauseHome}};

class LeavingARun : public RunLifecycleTest, public ::testing::WithParamInterface<WayOut> {
  protected:
    void Leave() { (this->*GetParam().leave)(); }
};

// ---------------------------------------------------------------------------------------------------
// A collected coin always scores

TEST_P(LeavingARun, RightAfterACollectStillScoresTheCoinEverywhereAndLeavesNothingBehind) {
    prefs.SetInt("totalscore", 2999);  // the coin's 3 points complete the first total-score achievement
    BuildAndDeal();
    LayOut(CollectThatKeepsTheRunGoing(1));
    Ticks collected = world.Now();

    Drag(1, 3, MoveDirection::Right);
    ASSERT_EQ(GetBoard().stepCount, 1) << "the Spear did not collect the Coin";
    ASSERT_EQ(CoinCopies().size(), 1u);
    Leave();
    ASSERT_TRUE(scene.startUI->IsShow());
    ASSERT_FALSE(scene.playUI->IsShow());
    // Stamped before the drag, which collects in its second frame: the coin had not begun to fly.
    ASSERT_LE(world.Now() - collected, SecondsToTicks(0.3)) << "left too late to catch the fault";
    StepSeconds(2);

    EXPECT_EQ(GetBoard().score, 3);
    EXPECT_EQ(prefs.GetInt("totalscore"), 3002);
    EXPECT_EQ(prefs.GetInt("hightscore"), 3);
    EXPECT_EQ(prefs.GetInt("6achievemComplete"), 1) << "TotalScore1";
    EXPECT_TRUE(CoinCopies().empty()) << "the flying copy stayed";
    EXPECT_FALSE(GetBoard().HasPendingWork());
}

// ---------------------------------------------------------------------------------------------------
// The game-over screen belongs to its run

TEST_P(LeavingARun, InTheSecondBeforeTheGameOverScreenDropsItForGood) {
    BuildAndDeal();
    LayOut(CollectThatEndsTheRun());
    Drag(1, 3, MoveDirection::Right);
    StepSeconds(0.3);
    ASSERT_EQ(GetBoard().bState, BoardState::End) << "the run did not end";
    ASSERT_FALSE(scene.gameOverUI->IsShow());

    Leave();
    StepSeconds(2);
    EXPECT_FALSE(scene.gameOverUI->IsShow()) << "shown over the title menu";

    Tap(*scene.startUI->playBtn);
    StepSeconds(kDealSeconds + 1.5);
    EXPECT_FALSE(scene.gameOverUI->IsShow()) << "shown over the fresh deal";
    EXPECT_EQ(GetBoard().bState, BoardState::Free);
    EXPECT_EQ(GetBoard().adsCount, 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingARun, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunLifecycleTest, LeavingDuringAContinueDropsTheGameOverScreenItWouldEndIn) {
    BuildAndDeal();
    LayOut(CollectThatEndsTheRunAmongShields());
    Drag(1, 3, MoveDirection::Right);
    StepSeconds(1.5);
    ASSERT_TRUE(scene.gameOverUI->IsShow()) << "the run did not end";
    Tap(*scene.gameOverUI->adsButton);
    StepSeconds(0.2);

    LeaveByHome();
    StepSeconds(3.5 + 1.5);
    EXPECT_FALSE(scene.gameOverUI->IsShow()) << "shown over the title menu";
}

// ---------------------------------------------------------------------------------------------------
// A replay starts from nothing

TEST_F(RunLifecycleTest, AReplayDuringAFlightGivesTheCoinToTheOldRunNotTheNewOne) {
    BuildAndDeal();
    LayOut(CollectThatKeepsTheRunGoing(1));
    Ticks collected = world.Now();
    Drag(1, 3, MoveDirection::Right);
    ASSERT_EQ(GetBoard().stepCount, 1);

    ReplayFromPause();
    ASSERT_LT(world.Now() - collected, SecondsToTicks(0.8)) << "replayed after the coin had landed";
    StepSeconds(1.5 + kDealSeconds + 0.1);

    ASSERT_EQ(GetBoard().bState, BoardState::Free);
    EXPECT_EQ(GetBoard().score, 0);
    EXPECT_EQ(scene.playUI->scoreText->text, "0");
    EXPECT_EQ(prefs.GetInt("totalscore"), 3);
    EXPECT_EQ(prefs.GetInt("hightscore"), 3);
    EXPECT_TRUE(CoinCopies().empty());
    EXPECT_FALSE(GetBoard().HasPendingWork());
}

// The last run's 125 points, still counting up or shown in full: the new run reads 0 at once.
class ScoreLabelOnReplay : public RunLifecycleTest, public ::testing::WithParamInterface<double> {};

TEST_P(ScoreLabelOnReplay, ReadsZeroFromTheMomentOfTheReplay) {
    BuildAndDeal();
    LayOut(CollectThatKeepsTheRunGoing(4));
    Drag(1, 3, MoveDirection::Right);
    for (int frame = 0; frame < 60 && GetBoard().score == 0; ++frame) Step();
    ASSERT_EQ(GetBoard().score, 125);
    StepSeconds(GetParam());

    ReplayFromPause();

    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_EQ(scene.playUI->scoreText->text, "0") << "frame " << frame << " of the replay";
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(After, ScoreLabelOnReplay, ::testing::Values(0.05, 1.0));

// ---------------------------------------------------------------------------------------------------
// Where a flying coin is drawn

TEST_F(RunLifecycleTest, ACollectedCoinGrowsWhereItWasAndFliesAboveEverythingOnThePlayScreen) {
    BuildAndDeal();
    LayOut(CollectThatEndsTheRun());  // so the end-of-run tip flies during the coin's flight
    Vec3 coinCell = GetBoard().GetEmptyCardByRowColumn(1, 4)->GetNode().Position();
    Ticks collected = world.Now();
    Drag(1, 3, MoveDirection::Right);

    bool tipSeen = false;
    int frames = 0;
    for (; frames < 40; ++frames) {
        auto copies = CoinCopies();
        if (copies.empty()) break;
        ASSERT_EQ(copies.size(), 1u);
        Node& copy = *copies[0];
        Node* last = DrawnLastOnPlayScreen();
        EXPECT_EQ(last, &copy) << "covered by " << (last ? last->Name() : "nothing") << " at frame "
                               << frames;
        if (world.Now() - collected < SecondsToTicks(0.3)) {
            EXPECT_NEAR(copy.Position().x, coinCell.x, 1e-3) << "frame " << frames;
            EXPECT_NEAR(copy.Position().y, coinCell.y, 1e-3) << "frame " << frames;
        }
        tipSeen = tipSeen || !Tips().empty();
        Step();
    }
    EXPECT_LT(frames, 40) << "the coin never landed";
    EXPECT_TRUE(tipSeen) << "no tip flew with the coin";
    EXPECT_EQ(GetBoard().score, 9);
}

}  // namespace
}  // namespace torvane::test
