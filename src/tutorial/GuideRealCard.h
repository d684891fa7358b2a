// A card of the guided board. It shares every card's drag handling, rules and effects; it differs in
// what it reports at creation (nothing: no counting, no maxima), in its lock, which refuses every
// move of the card while it still can be another card's target, and in a successful move, which only
// takes the target's cell and counts the step: nothing slides and nothing enters.
#pragma once

#include "board/CardBase.h"

namespace torvane {

class GuideBoard;

class GuideRealCard : public CardBase {
  public:
    GuideBoard* board = nullptr;
    bool lockCard = false;
    Image* lockIcon = nullptr;  // shown while the card is locked

    void Init(CardType ct, int _level, bool _lockCard);
    void SetLockCard(bool locked);
    void Move(EmptyCard* nextEmptyCard, bool updateRc) override;

    CardGrid& Grid() const override;

  protected:
    bool RefusesMove() override { return lockCard; }
    void SetOccupant(EmptyCard& cell, bool occupied) override;
    void RemoveFromBoard() override;
    bool ReportsSpearMergeAfterMove() const override { return true; }
};

}  // namespace torvane
