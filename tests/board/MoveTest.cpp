/*
 * Plays moves on boards laid by hand and checks which are accepted, what they report and how the
 * cards slide. An accepted drag changes the cells, levels and step count at once, so the calls are
 * compared before any frame is stepped. Stepping then brings in the new card, turns the board Free
 * after 0.24 s and, for a collected Coin, adds the points later still. Lay empties the recorded
 * calls and draws, so a test that lays a second board starts counting afresh.
 */
#include "BoardFixture.h"

namespace torvane::testing {
namespace {

// A board of Shields too strong for anything around them, with a spare pair of Coins at the bottom
// right so that the run never ends, and the cards of a test written over it.
std::vector<std::string> Board(std::initializer_list<std::pair<int, std::string>> cards) {
    std::vector<std::string> faces(25, "Shield9");
    // These are cells (5,4) and (5,5). They are filled before the test's own cards, so a test may
    // overwrite them.
    faces[23] = faces[24] = "Coin1";
    for (auto& [index, face] : cards) faces[static_cast<std::size_t>(index)] = face;
    return faces;
}

// Turns a row and column counted from 1 into the row-major index that Lay expects: (2,3) gives 7.
int At(int row, int column) { return (row - 1) * 5 + (column - 1); }

// A new maximum is sent to all five level achievements, also to those whose level it has not
// reached: Coin level 3 still reports to CoinLevel5 up to CoinLevel9.
std::vector<std::string> Achievements(const char* prefix, int value) {
    std::vector<std::string> out;
    for (int level = 5; level <= 9; ++level) out.push_back(fmt::format("ach {}{} {}", prefix, level, value));
    return out;
}

// One counted move reports the step number first and then the same number to the three step
// achievements.
std::vector<std::string> StepReports(int step) {
    return {fmt::format("step {}", step), fmt::format("ach StepCount1 {}", step), fmt::format("ach StepCount2 {}", step),
            fmt::format("ach StepCount3 {}", step)};
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class MoveTest : public BoardTest {};

TEST_F(MoveTest, CoinMergeStepsInOrderAndTheNewCardEntersFromTheLeft) {
    Lay(Board({{At(1, 1), "Coin2"}, {At(1, 2), "Coin2"}}));
    // Kept to show that the mover survives the merge and takes the target cell, while the card
    // that lay there goes.
    RealCard* mover = Card(1, 1);
    Drag(1, 1, MoveDirection::Right);

    // The order is part of the check: new maximum with its achievements, then the step, then the
    // collected face, and the sound last.
    EXPECT_EQ(rec.calls, Concat({{"coinLevel 3"}, Achievements("CoinLevel", 3), StepReports(1),
                                 {"collect Coin3", "sound MergeCoin"}}));
    EXPECT_EQ(Card(1, 2), mover);
    EXPECT_EQ(mover->level, 3);
    EXPECT_EQ(mover->levelText->text, "3");
    EXPECT_EQ(board->bState, BoardState::Porcessing);
    EXPECT_EQ(Card(1, 1), nullptr) << "no card behind the mover: its own cell is freed";
    Node* effect = board->GetNode().FindChild("Effect/CombineCoin");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->LocalPosition(), Cell(1, 2)->GetNode().LocalPosition());
    EXPECT_EQ(effect->LocalScale(), (Vec3{50, 50, 50}));

    world.Step();  // the entry waits 0.02 s
    RealCard* entered = Card(1, 1);
    ASSERT_NE(entered, nullptr);
    // The new card starts two units outside the cell, on the side opposite to the drag. It has to
    // be checked in the very frame it appears, before its slide brings it closer.
    EXPECT_TRUE(Near(entered->GetNode().Position(), Cell(1, 1)->GetNode().Position() + Vec3{-2, 0, 0}));
    EXPECT_EQ(board->realList.back().Get(), entered);
    SettleFree();
    ExpectFullAndConsistent();
    EXPECT_EQ(board->stepCount, 1);
}

TEST_F(MoveTest, ShieldDestroyedSlidesTheRowAndPicksTheSoundByADrawAfterTheMove) {
    // A Spear beats a Shield of its own level; it need not be stronger.
    Lay(Board({{At(2, 2), "Spear3"}, {At(2, 1), "Shield3"}, {At(2, 3), "Coin1"}, {At(2, 4), "Coin2"},
               {At(2, 5), "Coin3"}}));
    // A draw above 0.5 picks GetShield3, otherwise GetShield2 is played.
    random.Push({0.6});
    Drag(2, 2, MoveDirection::Left);
    EXPECT_EQ(rec.calls, Concat({{"shieldKLevel 3"}, Achievements("KShieldLevel", 3), StepReports(1),
                                 {"sound GetShield3"}}));
    // Checked before the first step, because the entering card makes its own draws later.
    EXPECT_EQ(random.draws, std::vector<std::string>{"V"});
    EXPECT_EQ(Face(2, 1), "Spear3") << "the mover keeps its level";
    // The three Coins to the right of the Spear each move one cell left, which frees (2,5) for the
    // new card.
    EXPECT_EQ(Face(2, 2), "Coin1");
    EXPECT_EQ(Face(2, 3), "Coin2");
    EXPECT_EQ(Face(2, 4), "Coin3");
    world.Step();
    EXPECT_TRUE(Near(Card(2, 5)->GetNode().Position(), Cell(2, 5)->GetNode().Position() + Vec3{2, 0, 0}));
    SettleFree();

    random.Push({0.5});
    Drag(2, 1, MoveDirection::Up);  // onto Shield9: refused, no draw
    EXPECT_EQ(rec.calls.back(), "sound CanNotDrag");
    // Lay clears the recorded draws but not the queue, so the 0.5 that the refused move left
    // behind is the one this move uses.
    Lay(Board({{At(2, 2), "Spear3"}, {At(2, 1), "Shield1"}}));
    random.Push({0.5});
    Drag(2, 2, MoveDirection::Left);
    EXPECT_EQ(rec.calls.back(), "sound GetShield2") << "0.5 is not above 0.5";
}

TEST_F(MoveTest, SpearMergeSlidesTheColumnAndTheNewCardEntersFromAbove) {
    Lay(Board({{At(3, 3), "Spear4"}, {At(4, 3), "Spear4"}, {At(2, 3), "Coin2"}, {At(1, 3), "Coin3"},
               {At(5, 3), "Coin4"}}));
    // Pointers to the cards behind the mover, to show that the same cards slide down and are not
    // replaced by equal ones.
    RealCard* above = Card(2, 3);
    RealCard* top = Card(1, 3);
    Drag(3, 3, MoveDirection::Down);
    EXPECT_EQ(rec.calls, Concat({{"spearLevel 5"}, Achievements("SpearLevel", 5), StepReports(1),
                                 {"collect Spear5", "sound MergeSpear"}}));
    EXPECT_EQ(Face(4, 3), "Spear5");
    EXPECT_EQ(Card(3, 3), above);
    EXPECT_EQ(Card(2, 3), top);
    EXPECT_EQ(Face(5, 3), "Coin4") << "cards beyond the target never move";
    world.Step();
    EXPECT_TRUE(Near(Card(1, 3)->GetNode().Position(), Cell(1, 3)->GetNode().Position() + Vec3{0, 2, 0}));
    SettleFree();

    // A second merge to the same level is no new maximum.
    Lay(Board({{At(3, 3), "Spear4"}, {At(4, 3), "Spear4"}}));
    // The merge reaches level 5 again without exceeding it, and only a rise above the stored
    // maximum is reported.
    board->maxSpearLevel = 5;
    Drag(3, 3, MoveDirection::Down);
    EXPECT_TRUE(rec.With("spearLevel").empty());
}

TEST_F(MoveTest, CoinCollectedEntersFromBelowAndScoresWhenItsFlightEnds) {
    Lay(Board({{At(4, 4), "Spear2"}, {At(3, 4), "Coin2"}, {At(5, 4), "Coin3"}}));
    // Taken before the drag, so both time limits below are measured from the move itself.
    Ticks start = world.Now();
    Drag(4, 4, MoveDirection::Up);
    EXPECT_EQ(rec.calls, Concat({{"coinKLevel 2"}, Achievements("KCoinLevel", 2), StepReports(1), {"sound GetCoin"}}));
    EXPECT_EQ(Face(3, 4), "Spear2");
    EXPECT_EQ(Face(4, 4), "Coin3");
    world.Step();
    EXPECT_TRUE(Near(Card(5, 4)->GetNode().Position(), Cell(5, 4)->GetNode().Position() + Vec3{0, -2, 0}));

    while (world.Now() < start + SecondsToTicks(0.75)) world.Step();
    EXPECT_EQ(board->score, 0) << "the points arrive with the coin";
    // The board does not wait for the flying coin: the next move is already allowed while the
    // points are outstanding.
    EXPECT_EQ(board->bState, BoardState::Free);
    rec.calls.clear();
    while (world.Now() < start + SecondsToTicks(0.9)) world.Step();
    // A level 2 Coin is worth 9 points; the next test collects a level 1 Coin for 3.
    EXPECT_EQ(board->score, 9);
    // The arriving coin plays its sound first, then the total, the score, the best score and the
    // three score achievements are reported.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"sound GetCoinScore", "total 9", "score 9", "best 9",
                                                   "ach HightScore1 9", "ach HightScore2 9", "ach HightScore3 9"}));
    // The coin's flight counts as pending work until its points have been added.
    EXPECT_FALSE(board->HasPendingWork());
    Node* effect = rec.scoreLabel->FindChild("Effect/ScoreGain");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->LocalScale(), (Vec3{80, 80, 80}));
}

TEST_F(MoveTest, CollectedCoinStillScoresWhenTheSpearIsMergedAwayDuringItsFlight) {
    // The Spear collects at (1,1); the next move merges the Spear from (1,2) onto it, removing it
    // before the coin's flight has reached its second step.
    Lay(Board({{At(1, 2), "Spear1"}, {At(1, 1), "Coin1"}, {At(1, 3), "Spear1"}}));
    Drag(1, 2, MoveDirection::Left);
    // Only compared later and never followed, because this card is gone after the second merge.
    RealCard* collector = Card(1, 1);
    // The second drag would be ignored while the board is busy. The Spear from (1,3) has slid to
    // (1,2) meanwhile and can be merged.
    StepUntil([&] { return board->bState == BoardState::Free; }, 0.5);
    ASSERT_EQ(Face(1, 2), "Spear1");
    // Without a coin still in the air the rest of the test would prove nothing.
    ASSERT_TRUE(board->HasCoinInFlight());
    Drag(1, 2, MoveDirection::Left);
    EXPECT_EQ(Face(1, 1), "Spear2");
    EXPECT_NE(Card(1, 1), collector);
    world.StepSeconds(1.0);
    // Exactly 3: the Coin counts once, and merging the Spears brings no points.
    EXPECT_EQ(board->score, 3);
}

TEST_F(MoveTest, BoardIsBusyForExactly024SecondsAndIgnoresDragsMeanwhile) {
    Lay(Board({{At(1, 1), "Coin2"}, {At(1, 2), "Coin2"}, {At(3, 1), "Coin1"}, {At(3, 2), "Coin1"}}));
    Ticks start = world.Now();
    Drag(1, 1, MoveDirection::Right);
    Ticks due = start + SecondsToTicks(0.24);
    bool triedDuringMove = false;
    // Runs the frames that end before 0.24 s. At 30 frames a second that is 7.2 frames, so seven
    // steps stay busy and the eighth, after the loop, frees the board.
    while (world.Now() + kTicksPerFrame < due) {
        world.Step();
        ASSERT_EQ(board->bState, BoardState::Porcessing);
        if (!triedDuringMove) {
            Drag(3, 1, MoveDirection::Right);
            triedDuringMove = true;
            EXPECT_EQ(board->stepCount, 1) << "ignored at its start and its end";
            EXPECT_EQ(Face(3, 1), "Coin1");
        }
    }
    world.Step();
    EXPECT_EQ(board->bState, BoardState::Free);
    // The same drag now succeeds, so being busy was the only reason it failed before.
    Drag(3, 1, MoveDirection::Right);
    EXPECT_EQ(board->stepCount, 2);
}

TEST_F(MoveTest, DragPressedWhileBusyIsNotJudgedOnceTheBoardIsFree) {
    Lay(Board({{At(1, 1), "Coin2"}, {At(1, 2), "Coin2"}, {At(3, 1), "Coin1"}, {At(3, 2), "Coin1"}}));
    Drag(1, 1, MoveDirection::Right);
    RealCard* card = Card(3, 1);
    Vec2 start{300, 300};
    // A drag belongs to the state in which it began. Pressed while the board is busy it stays
    // dead, even though its 40 units to the right would otherwise merge the two Coins in row 3.
    card->OnBeginDrag({0, start, start});
    SettleFree();
    card->OnDrag({0, start + Vec2{40, 0}, start});
    card->OnEndDrag({0, start + Vec2{40, 0}, start});
    EXPECT_EQ(board->stepCount, 1);
    EXPECT_EQ(Face(3, 1), "Coin1");
}

TEST_F(MoveTest, RefusalsShakeAndPlayCanNotDragWithoutCounting) {
    struct Refusal {
        int row, column;
        MoveDirection dir;
        const char* why;
    };
    const Refusal cases[] = {
        {2, 2, MoveDirection::Right, "a Shield never moves"},
        {1, 1, MoveDirection::Up, "row 1 has nothing above"},
        {1, 1, MoveDirection::Right, "Coin onto a Coin of another level"},
        {1, 3, MoveDirection::Down, "Spear onto a stronger Shield"},
        {1, 3, MoveDirection::Right, "Spear onto a Spear of another level"},
        {1, 4, MoveDirection::Right, "Spear onto a stronger Coin"},
        {1, 2, MoveDirection::Right, "Coin onto a Spear"},
    };
    for (const Refusal& r : cases) {
        // Laid anew for every case, so no shake or position carries over. In row 1 the neighbours
        // differ in kind or level, so no sideways move there is accepted.
        Lay(Board({{At(1, 1), "Coin3"}, {At(1, 2), "Coin2"}, {At(1, 3), "Spear2"}, {At(1, 4), "Spear3"},
                   {At(1, 5), "Coin4"}, {At(2, 3), "Shield3"}}));
        RealCard* card = Card(r.row, r.column);
        Vec3 home = card->GetNode().Position();
        Drag(r.row, r.column, r.dir);
        // The sound is the only call: a refused move reports no step and no level.
        EXPECT_EQ(rec.calls, std::vector<std::string>{"sound CanNotDrag"}) << r.why;
        EXPECT_EQ(board->stepCount, 0) << r.why;
        EXPECT_EQ(board->bState, BoardState::Free) << r.why;
        // Three frames in, the shake must have moved the card; the 0.7 s after that are enough for
        // it to end.
        world.StepFrames(3);
        EXPECT_FALSE(Near(card->GetNode().Position(), home)) << r.why << ": the card shakes";
        world.StepSeconds(0.7);
        EXPECT_TRUE(Near(card->GetNode().Position(), home)) << r.why << ": and comes back to its cell";
        EXPECT_EQ(Card(r.row, r.column), card) << r.why;
    }
}

TEST_F(MoveTest, DragIsJudgedOnceAlongTheLongerAxisTiesGoingSideways) {
    struct DragCase {
        std::vector<Vec2> moves;  // pointer offsets from the start while dragging
        Vec2 release;
        MoveDirection expected;
        // Whether the pointer went far enough to judge the drag before release. The distance is
        // measured along one axis: (-9,-9) is about 12.7 long and not enough, while (0,-10) is.
        bool judgedWhileDragging;
    };
    // Equal offsets go sideways, so (-12,-12) is Left. A release back at the start is still
    // judged, as Right. In the last case the later 40 units to the right change nothing, because
    // the drag was already judged as Down.
    const DragCase cases[] = {
        {{{-12, -12}}, {-12, -12}, MoveDirection::Left, true},
        {{{-9, 0}, {-9, -9}}, {-9, -9}, MoveDirection::Left, false},
        {{{-1, -4}}, {-1, -4}, MoveDirection::Down, false},
        {{{3, 3}}, {0, 0}, MoveDirection::Right, false},
        {{{0, 15}}, {0, 15}, MoveDirection::Up, true},
        {{{15, 14}}, {15, 14}, MoveDirection::Right, true},
        {{{0, -10}, {40, 0}}, {40, 0}, MoveDirection::Down, true},
    };
    for (const DragCase& c : cases) {
        // The Coin is surrounded by Shields, so a move in any direction is refused and the card
        // stays on its cell.
        Lay(Board({{At(3, 3), "Coin2"}}));
        RealCard* card = Card(3, 3);
        Vec2 start{200, 400};
        card->OnBeginDrag({0, start, start});
        for (Vec2 m : c.moves) card->OnDrag({0, start + m, start});
        // dragAction tells that this drag has been judged. If the movement was too short for that,
        // OnEndDrag judges it at the release.
        EXPECT_EQ(card->dragAction, c.judgedWhileDragging);
        card->OnEndDrag({0, start + c.release, start});
        EXPECT_TRUE(card->dragAction);
        EXPECT_EQ(card->moveDirection, c.expected) << "release at " << c.release.x << "," << c.release.y;
    }
}

}  // namespace
}  // namespace torvane::testing
