// The combination rules of the game as pure functions: which card may be dragged onto which
// neighbour and what comes of it, whether a pair of neighbours leaves a move, and the points of a
// collected coin. Both boards and the end-of-run search use these, so the rule table lives here once.
#pragma once

#include "board/BoardTypes.h"

namespace torvane {

enum class MoveRule { Refused, MergeCoins, DestroyShield, MergeSpears, CollectCoin };

// The outcome of dragging `mover` onto `target`.
MoveRule JudgeRule(CardType mover, int moverLevel, CardType target, int targetLevel);

// True when one of two neighbouring cards could be dragged onto the other.
bool PairHasMove(CardType a, int aLevel, CardType b, int bLevel);

// Points for a collected coin: 3, 9, 33, 125, 250, 520, 1000, 2021 for levels 1 to 8; 0 otherwise.
int CoinScore(int coinLevel);

}  // namespace torvane
