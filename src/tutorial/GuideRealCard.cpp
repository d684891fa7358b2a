/*
 * Ties a card to the guided board: state, step count and removal go through `board`, which has to
 * be set before the card moves or is removed, while a cell finds its card through `guideRealCard`.
 */
#include "tutorial/GuideRealCard.h"

#include "board/EmptyCard.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "tutorial/GuideBoard.h"

namespace torvane {

CardGrid& GuideRealCard::Grid() const {
    return *board;
}

void GuideRealCard::Init(CardType ct, int _level, bool _lockCard) {
    SetLockCard(_lockCard);
    cardType = ct;
    level = _level;
    PaintBackground();
    UpdateRealCard();
}

void GuideRealCard::SetLockCard(bool locked) {
    lockCard = locked;
    if (lockIcon) lockIcon->GetNode().SetActive(locked);
}

void GuideRealCard::Move(EmptyCard* nextEmptyCard, bool updateRc) {
    // State and step count change before the card moves, so whatever MoveToEmpty sets off already
    // sees the new values.
    board->ChangeBoardState(BoardState::Porcessing);
    board->stepCount += 1;
    MoveToEmpty(nextEmptyCard);
    if (updateRc) UpdateRealCard();
}

void GuideRealCard::SetOccupant(EmptyCard& cell, bool occupied) {
    cell.guideRealCard = occupied ? this : nullptr;
}

void GuideRealCard::RemoveFromBoard() {
    board->RemoveRealCard(this);
}

}  // namespace torvane
