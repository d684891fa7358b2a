#include "board/CellFocus.h"

#include "board/CardBase.h"
#include "board/CardGrid.h"
#include "board/EmptyCard.h"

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
    BoardState before = grid.bState;
    card->PushToward(md);
    if (before != BoardState::Free || grid.bState == BoardState::Free) return false;
    Step(grid, md);
    return true;
}

}  // namespace torvane
