#include "board/CellFocus.h"

#include "board/CardBase.h"
#include "board/CardGrid.h"
#include "board/EmptyCard.h"
#include "engine/Handle.h"

namespace torvane {

EmptyCard* CellFocus::Cell(const CardGrid& grid) const {
    return grid.GetEmptyCardByRowColumn(row, column);
}

void CellFocus::Step(const CardGrid& grid, MoveDirection md) {
    EmptyCard* here = Cell(grid);
    EmptyCard* next = here ? grid.GetEmptyCardByDirection(row, column, md) : nullptr;
    if (!next) return;
    row = next->row;
    column = next->column;
}

bool CellFocus::Push(CardGrid& grid, MoveDirection md) {
    armed = false;
    EmptyCard* here = Cell(grid);
    CardBase* card = here ? grid.CardLyingOn(*here) : nullptr;
    if (!card) return false;
    // Whether the move was taken shows in where the card lies now, not in the board's state: a
    // board may be free again at once (the tutorial frees its guided board for the next move).
    Handle<CardBase> mover(card);
    card->PushToward(md);
    if (!mover.Get() || mover->emptyCard == here) return false;
    Step(grid, md);
    return true;
}

}  // namespace torvane
