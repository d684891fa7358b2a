// A card of the main board. Besides what every card shares, it carries out a successful move: the
// mover takes the target's cell, the cards behind the mover slide one cell after it, and the board
// lets a new card enter.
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
    void Move(EmptyCard* nextEmptyCard, bool updateRc) override;
    void GetOtherCanMoveCards();
    void MoveOtherCards();
    void MoveTo(MoveDirection md);

    CardGrid& Grid() const override;

  protected:
    void SetOccupant(EmptyCard& cell, bool occupied) override;
    void RemoveFromBoard() override;
};

}  // namespace torvane
