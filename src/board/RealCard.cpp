/*
 * Carries a card's move through the main board. Move changes the board's state, collects the cards
 * behind the mover, shifts the mover and then those cards, and finally starts the sequence that
 * CreateNewCard returns. The board pointer must be set before Init, and moveDirection before Move,
 * since both the search and the new card depend on it.
 */
#include "board/RealCard.h"

#include "board/Board.h"
#include "board/EmptyCard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace torvane {

CardGrid& RealCard::Grid() const { return *board; }

void RealCard::Init(CardType ct, int _level) {
    cardType = ct;
    level = _level;
    board->AddCardCount(ct);
    switch (ct) {
        case CardType::Shield: board->UpdateMaxShieldLevel(level); break;
        case CardType::Spear: board->UpdateMaxSpearLevel(level); break;
        case CardType::Coin: board->UpdateMaxCoinLevel(level); break;
        case CardType::None: break;
    }
    PaintBackground();
    UpdateRealCard();
}

void RealCard::SetOccupant(EmptyCard& cell, bool occupied) {
    // Clearing does not check who lies there, so a cell must be cleared before its next card is
    // entered, not after.
    cell.realCard = occupied ? this : nullptr;
}

void RealCard::RemoveFromBoard() {
    board->RemoveRealCard(this);
}

void RealCard::Move(EmptyCard* nextEmptyCard, bool updateRc) {
    board->ChangeBoardState(BoardState::Porcessing);
    board->AddStep();
    GetOtherCanMoveCards();
    MoveToEmpty(nextEmptyCard);
    MoveOtherCards();
    if (updateRc) UpdateRealCard();
    board->StartRunSequence(GetNode(), board->CreateNewCard(moveDirection));
}

// Walks from the mover's cell away from the direction of movement. On a row of five, a card in
// column 2 moving Left collects columns 3, 4 and 5, in that order; cells without a card are
// skipped.
void RealCard::GetOtherCanMoveCards() {
    otherCardList.clear();
    int r = emptyCard->row, c = emptyCard->column;
    auto add = [&](int cellRow, int cellColumn) {
        EmptyCard* cell = board->GetEmptyCardByRowColumn(cellRow, cellColumn);
        if (!cell || !cell->realCard) return;
        Log::Info("board", "add {0}-{1}", cellRow, cellColumn);
        otherCardList.push_back(cell->realCard.Get());
    };
    switch (moveDirection) {
        case MoveDirection::Left:
            for (int i = c + 1; i <= board->col; ++i) add(r, i);
            break;
        case MoveDirection::Right:
            for (int i = c - 1; i >= 1; --i) add(r, i);
            break;
        case MoveDirection::Up:
            for (int i = r + 1; i <= board->row; ++i) add(i, c);
            break;
        case MoveDirection::Down:
            for (int i = r - 1; i >= 1; --i) add(i, c);
            break;
    }
}

void RealCard::MoveOtherCards() {
    if (otherCardList.empty()) return;
    Log::Info("board", "move other cards count {}", otherCardList.size());
    // Nearest first matters: each card steps into the cell the one before it has just left, where
    // the reverse order would send it into an occupied one.
    for (RealCard* card : otherCardList) card->MoveTo(moveDirection);
    Log::Info("board", "move other cards count end");
}

void RealCard::MoveTo(MoveDirection md) {
    // A card behind the mover has a cell ahead of it, at the furthest the one the mover left.
    MoveToEmpty(board->GetEmptyCardByDirection(emptyCard->row, emptyCard->column, md));
}

}  // namespace torvane
