/*
 * Follows a run from its last moves to its end, and on through a continue or a replay. Boards are
 * laid out by hand, or dealt afresh for replays, then driven by drags and world steps, while the
 * recorder keeps the board's outgoing reports in call order. Random draws are queued before the
 * drag that uses them. Timing is checked to the frame: the tests stop one step short of a
 * deadline, check that nothing has happened, then step once more.
 */
#include "BoardFixture.h"
#include "support/LogCapture.h"

namespace torvane::testing {
namespace {

// Turns one-based row and column into the zero-based index of the row-major face list: At(3, 3) =
// 2 * 5 + 2 = 12.
int At(int row, int column) { return (row - 1) * 5 + (column - 1); }

// Coins of levels 1 and 2 in a checkerboard: no two neighbours pair, so no move is left.
std::vector<std::string> Checkerboard() {
    std::vector<std::string> faces;
    // An odd sum of zero-based row and column gives Coin2. Index 7 is row 1, column 2, sum 3, so
    // Coin2; its four neighbours have even sums and get Coin1.
    for (int i = 0; i < 25; ++i) faces.push_back(((i / 5 + i % 5) % 2) ? "Coin2" : "Coin1");
    return faces;
}

class RunEndTest : public BoardTest {};

TEST_F(RunEndTest, ScoreAndStepReportInOrder) {
    Lay(Checkerboard());
    // AddScore takes a Coin level, not points: level 4 is worth 125. Level 9 is worth 0, yet the
    // full set of reports goes out again with an unchanged score. The total receives only the
    // points just added, while score and best carry the sum.
    board->AddScore(4);
    board->AddScore(9);
    board->AddStep();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{
                             "total 125", "score 125", "best 125", "ach HightScore1 125", "ach HightScore2 125",
                             "ach HightScore3 125", "total 0", "score 125", "best 125", "ach HightScore1 125",
                             "ach HightScore2 125", "ach HightScore3 125", "step 1", "ach StepCount1 1",
                             "ach StepCount2 1", "ach StepCount3 1"}));
}

TEST_F(RunEndTest, MaximaReportOnlyWhenTheyRise) {
    Lay(Checkerboard());
    // Only the first 5 raises the Shield maximum. The repeated 5 and the lower 3 add nothing to
    // the record, and the Coin maximum is kept separately.
    board->UpdateMaxShieldLevel(5);
    board->UpdateMaxShieldLevel(5);
    board->UpdateMaxShieldLevel(3);
    board->UpdateMaxKCoinLevel(2);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"shieldLevel 5", "ach ShieldLevel5 5", "ach ShieldLevel6 5",
                                                   "ach ShieldLevel7 5", "ach ShieldLevel8 5", "ach ShieldLevel9 5",
                                                   "coinKLevel 2", "ach KCoinLevel5 2", "ach KCoinLevel6 2",
                                                   "ach KCoinLevel7 2", "ach KCoinLevel8 2", "ach KCoinLevel9 2"}));
}

TEST_F(RunEndTest, SearchFindsAnyPairThatCouldMove) {
    Lay(Checkerboard());
    EXPECT_TRUE(board->CheckGameOver());
    struct Swap {
        int index;
        const char* face;
        bool gameOver;
    };
    // Index 12 holds Coin1 and is surrounded by Coin2, so each replacement is judged against level
    // 2 neighbours. Each case starts from a fresh checkerboard.
    const Swap cases[] = {
        {At(3, 3), "Coin2", false},   // equal Coins meet
        {At(3, 3), "Spear2", false},  // a Spear reaches Coins of its level
        {At(3, 3), "Spear1", true},   // ... but not Coins of higher levels
        {At(5, 5), "Shield1", true},  // Shields next to Coins only
    };
    for (const Swap& s : cases) {
        auto faces = Checkerboard();
        faces[static_cast<std::size_t>(s.index)] = s.face;
        Lay(faces);
        EXPECT_EQ(board->CheckGameOver(), s.gameOver) << s.face;
    }
    board->ClearRealCard();
    EXPECT_TRUE(board->CheckGameOver()) << "an empty list has no move";
}

TEST_F(RunEndTest, LastMoveEndsTheRunAndShowsGameOverOneSecondLater) {
    auto faces = Checkerboard();
    // The only move on this board merges the two Coin3 cards into a Coin4 at (1,2). Its neighbours
    // are then level 1 Coins and the entering Shield, so no pair is left.
    faces[At(1, 1)] = "Coin3";
    faces[At(1, 2)] = "Coin3";
    Lay(faces);
    random.Push({0.1, 0.0});  // a Shield of level 1 enters (1,1)
    Ticks start = world.Now();
    Drag(1, 1, MoveDirection::Right);
    StepUntil([&] { return board->bState != BoardState::Porcessing; }, 1);
    EXPECT_EQ(board->bState, BoardState::End) << "Free and End in the same step";
    EXPECT_EQ(rec.Count("tip <Tip_NoMovesLeft> KMaxCoin"), 1);
    Ticks ended = world.Now();
    EXPECT_GE(ended, start + SecondsToTicks(0.24));
    // Runs while another step would still end before the deadline, so the single Step after the
    // loop is the first to reach one second.
    while (world.Now() + kTicksPerFrame < ended + SecondsToTicks(1.0)) {
        world.Step();
        ASSERT_EQ(rec.Count("gameOver"), 0);
    }
    world.Step();
    EXPECT_EQ(rec.Count("gameOver"), 1);
    Drag(2, 2, MoveDirection::Right);
    // The one step is the merge that ended the run; the drag just above adds none.
    EXPECT_EQ(board->stepCount, 1) << "no drag in End";
}

// Moves, drags while the board is busy and the end of a run are routine: they log at info level, so
// the log file of a normal session holds no errors.
TEST_F(RunEndTest, ARoutineRunLogsNoErrors) {
    auto faces = Checkerboard();
    faces[At(1, 1)] = "Coin3";
    faces[At(1, 2)] = "Coin3";
    Lay(faces);
    random.Push({0.1, 0.0});
    // Capturing begins after the board is laid, so only the move, the refused drag and the end of
    // the run are collected.
    test::LogCapture log;
    Drag(1, 1, MoveDirection::Right);
    Drag(3, 1, MoveDirection::Right);  // while the first move runs
    StepUntil([&] { return board->bState != BoardState::Porcessing; }, 1);
    ASSERT_EQ(board->bState, BoardState::End);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    auto infos = log.Messages(Log::Level::Info);
    auto logged = [&](const std::string& text) {
        return std::find(infos.begin(), infos.end(), text) != infos.end();
    };
    EXPECT_TRUE(logged("移动方向 Right"));
    EXPECT_TRUE(logged("当前板子的状态是：Porcessing"));
    EXPECT_TRUE(logged("游戏结束，没步数了"));
}

TEST_F(RunEndTest, ContinueTurnsTheFirstSevenShieldsHalfASecondApart) {
    std::vector<std::string> faces(25, "Coin5");
    std::vector<int> order;
    // Ten Shields, listed in realList from the bottom up so the list order differs from the grid's.
    for (int i = 24; i >= 15; --i) {
        // Indices 24 down to 15 become Shields, the odd ones level 6 and the even ones level 2.
        // Their differing levels show that turning ignores the level.
        faces[static_cast<std::size_t>(i)] = i % 2 ? "Shield6" : "Shield2";
        order.push_back(i);
    }
    // The remaining cards follow so that the order covers all 25 cells.
    for (int i = 0; i < 15; ++i) order.push_back(i);
    Lay(faces, order);
    board->bState = BoardState::End;
    board->adsCount = 1;
    int coinsBefore = board->coinCardCount;

    Node& screen = world.CreateNode("GameOverUI");
    Ticks start = world.Now();
    board->StartShieldToCoin(screen);
    EXPECT_EQ(board->adsCount, 0);
    EXPECT_EQ(Face(5, 5), "Coin1") << "the first turn happens at once";
    for (int turned = 2; turned <= 7; ++turned) {
        // Turn n is due 0.5 * (n - 1) seconds after the start: the second at 0.5 s, the seventh at
        // 3.0 s. The board then stays in End for another half second and becomes Free at 3.5 s.
        Ticks due = start + SecondsToTicks(0.5 * (turned - 1));
        while (world.Now() + kTicksPerFrame < due) world.Step();
        EXPECT_EQ(rec.Count("sound MergeCoin"), turned - 1);
        world.Step();
        EXPECT_EQ(rec.Count("sound MergeCoin"), turned);
        EXPECT_EQ(board->bState, BoardState::End);
    }
    Ticks freeAt = start + SecondsToTicks(3.5);
    while (world.Now() + kTicksPerFrame < freeAt) world.Step();
    EXPECT_EQ(board->bState, BoardState::End);
    world.Step();
    EXPECT_EQ(board->bState, BoardState::Free);

    // Listed from index 24 downwards, in realList order. Indices 24 to 18 are the seven turned
    // cards; 17, 16 and 15 keep their Shields. Going by grid order would have turned 15 to 21
    // instead.
    const std::vector<std::string> bottom = {"Coin1", "Coin1", "Coin1", "Coin1", "Coin1", "Coin1", "Coin1",
                                             "Shield6", "Shield2", "Shield6"};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Face((24 - k) / 5 + 1, (24 - k) % 5 + 1), bottom[static_cast<std::size_t>(k)]);
    EXPECT_EQ(rec.With("collect").size(), 0u) << "turned cards are not recorded";
    EXPECT_EQ(board->coinCardCount, coinsBefore) << "nor counted";
    EXPECT_EQ(board->maxCoinLevel, 0);
}

TEST_F(RunEndTest, ContinueThatLeavesNoMoveEndsTheRunAgain) {
    Lay(Checkerboard());  // no Shield to turn and no move
    board->bState = BoardState::End;
    Node& screen = world.CreateNode("GameOverUI");
    board->StartShieldToCoin(screen);
    StepUntil([&] { return rec.Count("gameOver") == 1; }, 2);
    EXPECT_EQ(board->bState, BoardState::End);
    EXPECT_EQ(board->adsCount, 2);
    // The tip is shown again because the board searches for a move after the continue and finds
    // none.
    EXPECT_EQ(rec.Count("tip <Tip_NoMovesLeft> KMaxCoin"), 1);
}

// The start helpers are public because the interrupt table calls them through a ReplayTest
// reference. A test body is a class derived from this one, and C++ doesn't let it reach protected
// members through a reference to the base.
class ReplayTest : public BoardTest {
public:
    // With nothing queued, a deal keeps its creation order: 6 Shields, 8 Coins, 11 Spears row-major,
    // so (2,2) and (2,3) are Coins of level 1.
    void DragFirstMove() { Drag(2, 2, MoveDirection::Right); }
    void StartDeal() { board->InitBoard(); }
    void StartPauseReplay() { board->StartReplay(world.CreateNode("PauseUI")); }
    void StartContinue() {
        board->bState = BoardState::End;
        board->StartShieldToCoin(world.CreateNode("GameOverUI"));
    }

protected:
    // Clears the record after the deal has settled, so later counts, above all the 25 card sounds,
    // start from zero.
    void DealFresh() {
        board->InitBoard();
        SettleFree();
        rec.calls.clear();
    }
    int CardSounds() const { return rec.Count("sound Card"); }
};

TEST_F(ReplayTest, GathersTheCardsWaitsAndDealsAgainKeepingTheContinues) {
    DealFresh();
    // These values differ from those a new run starts with, so the checks below can tell what is
    // reset (score, steps, Shield ceiling) from what is kept (adsCount).
    board->adsCount = 1;
    board->score = 40;
    board->stepCount = 12;
    board->newShieldCardMaxLevel = 7;
    board->bState = BoardState::End;
    // A copy of the handles, since the new deal refills realList and the old cards must still be
    // checked for being gone.
    std::vector<Handle<RealCard>> old = board->realList;
    Node& screen = world.CreateNode("GameOverUI");
    Ticks start = world.Now();
    board->StartReplay(screen);
    EXPECT_EQ(board->score, 0);
    EXPECT_EQ(board->stepCount, 0);
    EXPECT_EQ(board->newShieldCardMaxLevel, 4);
    EXPECT_EQ(rec.calls.front(), "resetPlayUI");
    EXPECT_EQ(rec.Count("sound Card3"), 1);

    world.StepSeconds(0.5);
    EXPECT_EQ(board->bState, BoardState::End);
    for (auto& card : old) EXPECT_TRUE(Near(card->GetNode().Position(), board->realCardRoot->Position()));
    while (world.Now() + kTicksPerFrame < start + SecondsToTicks(1.5)) world.Step();
    for (auto& card : old) EXPECT_TRUE(card.IsAlive()) << "the old cards stay until 1.5 s";
    // The first step reaches 1.5 s; the second leaves a frame for the old cards to be gone before
    // the handles are checked.
    world.Step();
    world.Step();
    for (auto& card : old) EXPECT_FALSE(card.IsAlive());
    SettleFree(3);
    ExpectFullAndConsistent();
    EXPECT_EQ(board->adsCount, 1);
    EXPECT_EQ(CardSounds(), 25);
}

// A replay may start at any moment of the old run (the pause screen can start one any time); the
// old run's work stops and the new deal comes out whole.
TEST_F(ReplayTest, ReplayDuringAMoveADealAContinueOrAGatheringLeavesOneCleanDeal) {
    // Names a piece of work, how to start it, and how many seconds to let it run before the replay
    // cuts in. The lambdas capture nothing, so they convert to plain function pointers.
    struct Interrupt {
        const char* what;
        void (*start)(ReplayTest&);
        double after;
    };
    const Interrupt cases[] = {
        {"a move", [](ReplayTest& t) { t.DragFirstMove(); }, 0.0},
        {"a move's entry", [](ReplayTest& t) { t.DragFirstMove(); }, 0.1},
        {"a deal", [](ReplayTest& t) { t.StartDeal(); }, 1.0},
        {"a continue", [](ReplayTest& t) { t.StartContinue(); }, 0.6},
        {"a gathering", [](ReplayTest& t) { t.StartPauseReplay(); }, 0.1},
        {"a replay's wait", [](ReplayTest& t) { t.StartPauseReplay(); }, 1.2},
    };
    for (const Interrupt& c : cases) {
        DealFresh();
        c.start(*this);
        world.StepSeconds(c.after);
        // Drops whatever the interrupted work reported; from here 25 card sounds mean exactly one
        // deal.
        rec.calls.clear();
        board->StartReplay(world.CreateNode("PauseUI"));
        // Drags during the gathering must not start a move.
        world.Step();
        for (EmptyCard* cell : board->emptyList)
            if (cell->realCard) Drag(cell->row, cell->column, MoveDirection::Right);
        // Free alone wouldn't show that the old work has stopped, so nothing may be pending
        // either.
        StepUntil([&] { return board->bState == BoardState::Free && !board->HasPendingWork(); }, 6);
        ExpectFullAndConsistent();
        EXPECT_EQ(board->stepCount, 0) << c.what;
        EXPECT_EQ(CardSounds(), 25) << c.what << ": one deal";
        EXPECT_EQ(rec.Count("sound MergeCoin"), 0) << c.what << ": no Shield turned after the replay";
        EXPECT_EQ(rec.Count("gameOver"), 0) << c.what;
        world.StepSeconds(3);
        EXPECT_EQ(board->bState, BoardState::Free) << c.what << ": nothing of the old run comes back";
        ExpectFullAndConsistent();
    }
}

}  // namespace
}  // namespace torvane::testing
