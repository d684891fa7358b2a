/*
 * Checks what enters the board after a move and how the random draws decide it. Draws are queued
 * in the order the code consumes them, the kind first and then the Shield level or the Spear's
 * jitters, so an extra or missing draw would shift all later ones. The random source also logs
 * each request, which lets the tests check the number and ranges of draws as well as the outcome.
 * The Shield ceiling and its one-time flag are board state shared by the later tests.
 */
#include "BoardFixture.h"

namespace torvane::testing {
namespace {

class SpawnTest : public BoardTest {
protected:
    // Level 9 Shields fill the board so that the entering card finds no partner among them. The
    // Coin2 pair is the move to make, and the Coin1 pair at the end keeps a move available, so the
    // board settles to Free instead of ending the run.
    void SetUp() override {
        std::vector<std::string> faces(25, "Shield9");
        faces[0] = faces[1] = "Coin2";
        faces[23] = faces[24] = "Coin1";
        Lay(faces);
    }
    // Merges the two Coins at the top left; the new card enters (1,1).
    RealCard* Enter() {
        Drag(1, 1, MoveDirection::Right);
        world.Step();
        return Card(1, 1);
    }
};

TEST_F(SpawnTest, EntryOddsSplitAt038And066) {
    struct EntryCase {
        std::initializer_list<double> draws;
        const char* face;
    };
    // The first draw picks the kind: below 0.38 a Shield, below 0.66 a Coin, otherwise a Spear.
    // Only a Shield takes a second draw for its level, so 0.37 then 0.1 gives Shield1.
    const EntryCase cases[] = {
        {{0.37, 0.1}, "Shield1"}, {{0.0, 0.99}, "Shield4"}, {{0.38}, "Coin1"},
        {{0.6599}, "Coin1"},      {{0.66}, "Spear1"},       {{1.0}, "Spear1"},
    };
    for (const EntryCase& c : cases) {
        SetUp();
        random.Push(c.draws);
        RealCard* entered = Enter();
        ASSERT_NE(entered, nullptr);
        EXPECT_EQ(Face(1, 1), c.face) << "first draw " << *c.draws.begin();
        SettleFree();
    }
}

TEST_F(SpawnTest, EnteringCardsAreCountedAndReported) {
    random.Push({0.5});
    Enter();
    EXPECT_EQ(board->coinCardCount, 1);
    EXPECT_EQ(rec.calls.back(), "collect Coin1") << "the new face is offered to the collection";
    SettleFree();
    SetUp();
    random.Push({0.9});
    Enter();
    EXPECT_EQ(board->spearCardCount, 1);
    EXPECT_EQ(random.draws.size(), 1u + 5u) << "the kind, then the five jitters of a new Spear";
}

TEST_F(SpawnTest, ShieldLevelBandsBelowTheCeiling) {
    // With the ceiling at 4 the bands start at 0, 0.15, 0.5 and 0.8, and each lower bound belongs
    // to its own band.
    const std::pair<double, int> bands[] = {{0.0, 1}, {0.1499, 1}, {0.15, 2}, {0.4999, 2},
                                            {0.5, 3}, {0.7999, 3}, {0.8, 4}, {1.0, 4}};
    for (auto [v, level] : bands) {
        random.Push({v});
        EXPECT_EQ(board->GetRandomShieldLevel(), level) << "v = " << v;
    }
    // The bands give the four levels up to the ceiling: at 9 a draw of 0.0 gives 6 and 0.99 gives
    // 9.
    board->newShieldCardMaxLevel = 9;
    random.Push({0.0, 0.99});
    EXPECT_EQ(board->GetRandomShieldLevel(), 6);
    EXPECT_EQ(board->GetRandomShieldLevel(), 9);
}

TEST_F(SpawnTest, RaisedCeilingForcesTheNextShieldOnly) {
    board->newShieldCardMaxLevel = 6;
    board->CreateMaxLevelShieldCard = true;
    // Without the flag, 0.0 under a ceiling of 6 gives level 3, as the second call shows. The
    // forced call still consumes its draw, which keeps the sequence of draws the same either way.
    random.Push({0.0, 0.0});
    EXPECT_EQ(board->GetRandomShieldLevel(), 6);
    EXPECT_FALSE(board->CreateMaxLevelShieldCard);
    EXPECT_EQ(board->GetRandomShieldLevel(), 3);
    EXPECT_EQ(random.draws, (std::vector<std::string>{"V", "V"}));
}

TEST_F(SpawnTest, CeilingStepsDrawTheirJitterThenCompare) {
    struct CeilingCase {
        int ceiling;
        int spears;
        std::initializer_list<double> jitters;
        int expectedCeiling;
        std::size_t expectedDraws;
        const char* why;
    };
    // Each step draws its jitter before comparing, and the first step that holds ends the call, so
    // the number of draws tells which step raised the ceiling. Step 1 compares against 16 plus the
    // jitter: 3 gives 19, below 20 Spears, so 4 becomes 5; 4 gives 20 and fails.
    const CeilingCase cases[] = {
        {4, 16, {0, 5, 5, -5, -80}, 4, 5, "T is at least 16, never below 16"},
        {4, 26, {9}, 5, 1, "T at most 25 is below 26"},
        {4, 20, {3}, 5, 1, "T = 19 < 20"},
        {4, 20, {4, 5, 5, -5, -80}, 4, 5, "T = 20 is not below 20"},
        {5, 50, {0, 14}, 6, 2, "step 1 drawn though the ceiling excludes it"},
        {6, 51, {0, 5, 5, -5, -80}, 6, 5, "T >= 69 for step 3"},
        {7, 200, {0, 5, 5, 9}, 8, 4, "one level per Spear: step 4 holds"},
        {8, 196, {0, 5, 5, -5, -61}, 9, 5, "T = 195 < 196"},
        {9, 500, {0, 5, 5, -5, -80}, 9, 5, "a full ceiling draws all five and changes nothing"},
    };
    for (const CeilingCase& c : cases) {
        board->newShieldCardMaxLevel = c.ceiling;
        board->CreateMaxLevelShieldCard = false;
        random.draws.clear();
        random.queue.clear();
        random.Push(c.jitters);
        board->UpdateNewShieldCardMaxLevel(c.spears);
        EXPECT_EQ(board->newShieldCardMaxLevel, c.expectedCeiling) << c.why;
        EXPECT_EQ(board->CreateMaxLevelShieldCard, c.expectedCeiling != c.ceiling) << c.why;
        EXPECT_EQ(random.draws.size(), c.expectedDraws) << c.why;
    }
    const std::vector<std::string> order = {"R 0 10", "R 5 15", "R 5 15", "R -5 10", "R -80 -60"};
    // Reads the draws left by the last case, which must stay one that goes through all five steps.
    EXPECT_EQ(random.draws, order);
}

TEST_F(SpawnTest, WithTwentySpearsTheFirstRiseHappensFourTimesInTen) {
    int rises = 0;
    for (int jitter = 0; jitter < 10; ++jitter) {
        board->newShieldCardMaxLevel = 4;
        random.queue.clear();
        // The threshold is 16 plus the jitter and must be below 20, so 0 to 3 raise the ceiling
        // and 4 to 9 don't.
        random.Push({static_cast<double>(jitter), 5, 5, -5, -80});
        board->UpdateNewShieldCardMaxLevel(20);
        rises += board->newShieldCardMaxLevel == 5;
    }
    EXPECT_EQ(rises, 4);
}

}  // namespace
}  // namespace torvane::testing
