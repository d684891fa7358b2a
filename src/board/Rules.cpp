/*
 * Decides drags from kinds and levels alone, keeping no state. JudgeRule depends on direction, so
 * PairHasMove asks it both ways.
 */
#include "board/Rules.h"

#include <array>

namespace torvane {

// A level 3 Spear destroys a level 2 Shield, but merges only with another level 3 Spear. Shields
// never move by themselves.
MoveRule JudgeRule(CardType mover, int moverLevel, CardType target, int targetLevel) {
    if (mover == CardType::Coin) {
        return target == CardType::Coin && targetLevel == moverLevel ? MoveRule::MergeCoins : MoveRule::Refused;
    }
    if (mover != CardType::Spear) return MoveRule::Refused;
    switch (target) {
        case CardType::Shield: return moverLevel >= targetLevel ? MoveRule::DestroyShield : MoveRule::Refused;
        case CardType::Spear: return moverLevel == targetLevel ? MoveRule::MergeSpears : MoveRule::Refused;
        case CardType::Coin: return moverLevel >= targetLevel ? MoveRule::CollectCoin : MoveRule::Refused;
        case CardType::None: return MoveRule::Refused;
    }
    return MoveRule::Refused;
}

bool PairHasMove(CardType a, int aLevel, CardType b, int bLevel) {
    // Spear 5 onto Coin 2 collects it, while Coin 2 onto Spear 5 is refused.
    return JudgeRule(a, aLevel, b, bLevel) != MoveRule::Refused || JudgeRule(b, bLevel, a, aLevel) != MoveRule::Refused;
}

int CoinScore(int coinLevel) {
    static constexpr std::array<int, 8> points = {3, 9, 33, 125, 250, 520, 1000, 2021};
    // The range is tested before indexing; level 3 reads points[2], which is 33.
    return coinLevel >= 1 && coinLevel <= 8 ? points[static_cast<std::size_t>(coinLevel - 1)] : 0;
}

}  // namespace torvane
