/*
 * Pins the pure game rules with tables and needs no board or World. JudgeRule takes a mover and a
 * target and is directional, while PairHasMove asks whether either direction would be allowed, so
 * it has to agree with the first table tried both ways round. CoinScore is checked over its levels
 * and on both sides of them.
 */
#include "board/Rules.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The card being dragged comes first and the card it is dropped on second; swapping them can
// change the result.
struct RuleCase {
    CardType mover;
    int moverLevel;
    CardType target;
    int targetLevel;
    MoveRule expected;
};

TEST(Rules, RuleTableDecidesEveryPairing) {
    using C = CardType;
    // Merges need equal levels. A Spear takes a Shield or Coin of its own level or lower: Spear 3
    // destroys Shield 3 and Shield 1 but not Shield 4. Shields and None never move anything here,
    // and a Coin only goes onto an equal Coin.
    const RuleCase cases[] = {
        {C::Coin, 2, C::Coin, 2, MoveRule::MergeCoins},
        {C::Coin, 2, C::Coin, 3, MoveRule::Refused},
        {C::Coin, 3, C::Coin, 2, MoveRule::Refused},
        {C::Coin, 2, C::Spear, 2, MoveRule::Refused},
        {C::Coin, 5, C::Shield, 1, MoveRule::Refused},
        {C::Spear, 3, C::Shield, 3, MoveRule::DestroyShield},
        {C::Spear, 3, C::Shield, 1, MoveRule::DestroyShield},
        {C::Spear, 3, C::Shield, 4, MoveRule::Refused},
        {C::Spear, 4, C::Spear, 4, MoveRule::MergeSpears},
        {C::Spear, 4, C::Spear, 5, MoveRule::Refused},
        {C::Spear, 5, C::Spear, 4, MoveRule::Refused},
        {C::Spear, 2, C::Coin, 1, MoveRule::CollectCoin},
        {C::Spear, 2, C::Coin, 2, MoveRule::CollectCoin},
        {C::Spear, 2, C::Coin, 3, MoveRule::Refused},
        {C::Spear, 9, C::None, 1, MoveRule::Refused},
        {C::Shield, 9, C::Coin, 1, MoveRule::Refused},
        {C::Shield, 1, C::Spear, 9, MoveRule::Refused},
        {C::None, 1, C::Coin, 1, MoveRule::Refused},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(JudgeRule(c.mover, c.moverLevel, c.target, c.targetLevel), c.expected)
            << Name(c.mover) << c.moverLevel << " onto " << Name(c.target) << c.targetLevel;
    }
}

TEST(Rules, APairHasAMoveWhenEitherCardCouldBeDraggedOntoTheOther) {
    using C = CardType;
    struct PairCase {
        CardType a;
        int al;
        CardType b;
        int bl;
        bool expected;
    };
    // Coin 3 beside Spear 3 counts although the Coin can't be dragged onto the Spear, because the
    // Spear can collect the Coin. With Spear 2 neither direction works. Two Shields have no move
    // even at equal levels.
    const PairCase cases[] = {
        {C::Coin, 3, C::Coin, 3, true},     {C::Coin, 3, C::Coin, 2, false},
        {C::Coin, 3, C::Spear, 3, true},    {C::Coin, 3, C::Spear, 2, false},
        {C::Shield, 4, C::Spear, 4, true},  {C::Shield, 4, C::Spear, 3, false},
        {C::Shield, 1, C::Shield, 1, false}, {C::Shield, 1, C::Coin, 1, false},
        {C::Spear, 2, C::Spear, 2, true},   {C::Spear, 2, C::None, 2, false},
    };
    for (const PairCase& c : cases) {
        EXPECT_EQ(PairHasMove(c.a, c.al, c.b, c.bl), c.expected) << Name(c.a) << c.al << "/" << Name(c.b) << c.bl;
        // Same pair with the cards swapped: a search may visit neighbours in either order and must
        // get the same answer.
        EXPECT_EQ(PairHasMove(c.b, c.bl, c.a, c.al), c.expected) << "the relation is symmetric";
    }
}

// Levels 1 to 8 score. Level 9 gives 0 like the levels outside the table, so a caller gets no
// points rather than a failure.
TEST(Rules, CoinScoreTableAndZeroOutsideIt) {
    const std::pair<int, int> cases[] = {{1, 3},    {2, 9},    {3, 33}, {4, 125}, {5, 250}, {6, 520},
                                         {7, 1000}, {8, 2021}, {9, 0},  {0, 0},   {-1, 0},  {100, 0}};
    for (auto [level, points] : cases) EXPECT_EQ(CoinScore(level), points) << "level " << level;
}

}  // namespace
}  // namespace torvane
