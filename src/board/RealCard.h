// A card of the main board. Besides what every card shares, it applies the rule table when a drag is
// judged, and carries out a successful move: the target is removed, the mover takes its cell, the
// cards behind the mover slide one cell after it, and the board lets a new card enter.
#pragma once

#include "board/CardBase.h"

#include <vector>

namespace torvane {

class Board;

class RealCard : public CardBase {
public:
    Board* board = nullptr;
    std::vector<RealCard*> otherCardList;  // the cards that slide after this one, nearest first

    void Init(CardType ct, int _level);
    void MoveToEmpty(EmptyCard* ec);
    void JudgeCanMove() override;
    void Combined();
    void Move(EmptyCard* nextEmptyCard, bool updateRc);
    void GetOtherCanMoveCards();
    void MoveOtherCards();
    void MoveTo(MoveDirection md);

    CardGrid& Grid() const override;
};

}  // namespace torvane
