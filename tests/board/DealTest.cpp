/*
 * Feeds chosen numbers to the board's deal and checks the cards, the order of the draws, the
 * reports and the time until the board is Free. InitBoard draws the counts, Shield levels and
 * Spear jitters at once, while the shuffle draws only as the world is stepped, so the two groups
 * are checked separately. Until the cards are laid on their cells they can be read from
 * tempRealList. Leftovers of an earlier run are either set by hand or made by dealing twice, since
 * each test starts with a new world.
 */
#include "BoardFixture.h"

#include <map>

namespace torvane::testing {
namespace {

class DealTest : public BoardTest {
protected:
    // 7 Shields and 9 Coins, so 9 Spears; the Shields' values give levels 1, 2, 3, 4, 1, 2, 4.
    void QueueDeal() {
        // The numbers are used in this order: Shield count, Coin count, then one value per Shield.
        // The values sit near the edges of the level bands: 0.15 already gives level 2 and 0.49
        // still does, while 0.5 gives 3.
        random.Push({7, 9, 0.1, 0.15, 0.5, 0.8, 0.0, 0.49, 0.99});
        // Jitters and the shuffle fall back to the lowest value: every shuffle draw takes the first
        // card left, so the deal keeps the creation order.
    }
    static std::vector<std::string> ExpectedDealDraws(int spears) {
        // The upper end of a range is excluded, so "R 6 8" yields 6 or 7 Shields and "R 8 10"
        // yields 8 or 9 Coins.
        std::vector<std::string> d = {"R 6 8", "R 8 10"};
        // Fixed at seven, to match the Shield count that QueueDeal pushes.
        for (int i = 0; i < 7; ++i) d.push_back("V");
        for (int i = 0; i < spears; ++i)
            for (const char* j : {"R 0 10", "R 5 15", "R 5 15", "R -5 10", "R -80 -60"}) d.push_back(j);
        return d;
    }
};

TEST_F(DealTest, DrawsInTheirOrderAndLaysTheShuffledCardsRowMajor) {
    QueueDeal();
    board->InitBoard();
    EXPECT_EQ(random.draws, ExpectedDealDraws(9)) << "counts, Shield levels, then five jitters per Spear";
    // Dropping the draws of InitBoard leaves only those made while stepping.
    random.draws.clear();
    SettleFree();
    std::vector<std::string> shuffle;
    // The range shrinks by one with each card taken, from 25 down to 1. The last card is drawn
    // too, though only one choice is left.
    for (int left = 25; left >= 1; --left) shuffle.push_back(fmt::format("R 0 {}", left));
    EXPECT_EQ(random.draws, shuffle);

    const std::vector<std::string> expected = {
        "Shield1", "Shield2", "Shield3", "Shield4", "Shield1", "Shield2", "Shield4", "Coin1", "Coin1",
        "Coin1",   "Coin1",   "Coin1",   "Coin1",   "Coin1",   "Coin1",   "Coin1",   "Spear1", "Spear1",
        "Spear1",  "Spear1",  "Spear1",  "Spear1",  "Spear1",  "Spear1",  "Spear1"};
    // Index 7, for example, is row 2, column 3, and holds the first Coin after the seven Shields.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(Face(i / 5 + 1, i % 5 + 1), expected[static_cast<std::size_t>(i)]) << i;
    ExpectFullAndConsistent();
    for (EmptyCard* cell : board->emptyList)
        EXPECT_TRUE(Near(cell->realCard->GetNode().Position(), cell->GetNode().Position())) << "cards rest on their cells";

    EXPECT_EQ(board->spearCardCount, 9);
    EXPECT_EQ(board->coinCardCount, 9);
    EXPECT_EQ(board->maxShieldLevel, 4);
    EXPECT_EQ(board->maxCoinLevel, 1);
    EXPECT_EQ(board->maxSpearLevel, 1);
    EXPECT_EQ(board->newShieldCardMaxLevel, 4) << "a deal never raises the ceiling";
    EXPECT_EQ(board->adsCount, 3);
    EXPECT_EQ(rec.Count("sound Card"), 25);
}

TEST_F(DealTest, DealtCardsReportTheirLevelsAndFaces) {
    QueueDeal();
    board->InitBoard();
    // Only a new maximum is reported. The dealt levels 1, 2, 3, 4, 1, 2, 4 therefore give four
    // reports, and the last three Shields add none.
    EXPECT_EQ(rec.With("shieldLevel"),
              (std::vector<std::string>{"shieldLevel 1", "shieldLevel 2", "shieldLevel 3", "shieldLevel 4"}));
    EXPECT_EQ(rec.With("coinLevel"), std::vector<std::string>{"coinLevel 1"});
    EXPECT_EQ(rec.With("spearLevel"), std::vector<std::string>{"spearLevel 1"});
    // Collection is reported for every card, repeated faces included, unlike the maximum levels
    // above.
    EXPECT_EQ(rec.Count("collect Coin1"), 9);
    EXPECT_EQ(rec.Count("collect Shield4"), 2);
    EXPECT_EQ(rec.Count("ach ShieldLevel5 4"), 1) << "each rise reports the kind's five level achievements";
    EXPECT_EQ(rec.Count("ach ShieldLevel9 4"), 1);
}

TEST_F(DealTest, BoardTurnsFreeInTheFirstFrameAtOrAfter227Seconds) {
    QueueDeal();
    Ticks start = world.Now();
    board->InitBoard();
    Ticks due = start + SecondsToTicks(2.27);
    // Steps only while the next frame would still end before the due time, so the single step
    // after the loop is the first to reach it. At 30 frames a second 2.27 s is 68.1 frames, which
    // makes it the 69th step.
    while (world.Now() + kTicksPerFrame < due) {
        world.Step();
        ASSERT_EQ(board->bState, BoardState::Init) << "at " << world.Time();
    }
    world.Step();
    EXPECT_EQ(board->bState, BoardState::Free) << "at " << world.Time();
}

TEST_F(DealTest, DragsAreIgnoredWhileDealing) {
    QueueDeal();
    board->InitBoard();
    // Late enough for the dragged cells to hold cards, and well before the board turns Free at
    // 2.27 s.
    world.StepSeconds(1.0);
    Drag(1, 1, MoveDirection::Right);
    Drag(2, 3, MoveDirection::Down);
    EXPECT_EQ(board->stepCount, 0);
    // A drag during the deal is dropped silently, whereas a refused move would play this sound.
    EXPECT_EQ(rec.Count("sound CanNotDrag"), 0);
    SettleFree();
    EXPECT_EQ(board->stepCount, 0);
}

TEST_F(DealTest, SecondRunReusesTheCellsAndReplacesEveryCard) {
    QueueDeal();
    board->InitBoard();
    SettleFree();
    std::vector<EmptyCard*> cells = board->emptyList;
    // Handles can still be asked whether their card is alive after it has been destroyed.
    std::vector<Handle<RealCard>> oldCards = board->realList;
    // Changed from its starting value so that the reset to 3 can be seen.
    board->adsCount = 0;

    QueueDeal();
    board->InitBoard();
    world.Step();
    EXPECT_EQ(board->emptyList, cells);
    EXPECT_EQ(board->emptyGrid->ChildCount(), 25u);
    for (auto& card : oldCards) EXPECT_FALSE(card.IsAlive());
    EXPECT_EQ(board->adsCount, 3);
    SettleFree();
    ExpectFullAndConsistent();
}

TEST_F(DealTest, ShieldFlagLeftFromTheLastRunForcesTheFirstDealtShieldToFour) {
    board->CreateMaxLevelShieldCard = true;
    board->newShieldCardMaxLevel = 7;  // the previous run's ceiling; the new run resets it first
    // Both Shield values are 0.0, which the bands turn into level 1, so a level 4 can come only
    // from the flag.
    random.Push({6, 8, 0.0, 0.0});
    board->InitBoard();
    ASSERT_GE(board->tempRealList.size(), 2u);
    EXPECT_EQ(board->tempRealList[0]->level, 4);
    EXPECT_EQ(board->tempRealList[1]->level, 1) << "the one after is drawn by the bands again";
    EXPECT_FALSE(board->CreateMaxLevelShieldCard);
    EXPECT_EQ(random.draws[2], "V") << "the forced Shield still draws its value";
}

TEST_F(DealTest, EveryDealHasSixOrSevenShieldsEightOrNineCoinsAndTheRestSpears) {
    SeededRandom seeded(42);
    world.SetRandom(seeded);
    std::map<int, int> shieldCounts, coinCounts;
    // No frame passes between deals, so every InitBoard has to replace a deal that has not been
    // laid yet.
    for (int deal = 0; deal < 40; ++deal) {
        board->InitBoard();
        // Indexed by the value of CardType: Coin 0, Spear 1, Shield 2.
        int counts[3] = {};
        for (auto& card : board->tempRealList) {
            counts[static_cast<int>(card->cardType)] += 1;
            if (card->cardType == CardType::Shield) {
                EXPECT_TRUE(card->level >= 1 && card->level <= 4);
            } else {
                EXPECT_EQ(card->level, 1);
            }
        }
        int coins = counts[0], spears = counts[1], shields = counts[2];
        EXPECT_TRUE(shields == 6 || shields == 7);
        EXPECT_TRUE(coins == 8 || coins == 9);
        EXPECT_EQ(shields + coins + spears, 25);
        shieldCounts[shields]++;
        coinCounts[coins]++;
    }
    // Both counts of each kind turn up in 40 deals (each misses with probability 2^-39).
    EXPECT_EQ(shieldCounts.size(), 2u);
    EXPECT_EQ(coinCounts.size(), 2u);
    // Only the last deal is played out. The check for 25 live cards then shows that the
    // interrupted deals left none behind.
    SettleFree();
    ExpectFullAndConsistent();
}

}  // namespace
}  // namespace torvane::testing
