/*
 * Gives a cell its place in a grid, then links it to its neighbours. Init or GuideInit must come
 * before InitOutsideEmptyCardList, which searches through grid_ from the stored row and column.
 */
#include "board/EmptyCard.h"

#include "board/Board.h"
#include "engine/Node.h"
#include "tutorial/GuideBoard.h"

#include <fmt/format.h>

namespace torvane {

void EmptyCard::InitPlace(int _row, int _column, CardGrid* grid) {
    row = _row;
    column = _column;
    grid_ = grid;
    GetNode().SetName(fmt::format("{0}-{1}", row, column));
}

void EmptyCard::Init(int _row, int _column, Board* _board) {
    board = _board;
    InitPlace(_row, _column, _board);
}

void EmptyCard::GuideInit(int _row, int _column, GuideBoard* _board) {
    guideBoard = _board;
    InitPlace(_row, _column, _board);
}

void EmptyCard::InitOutsideEmptyCardList() {
    // Cleared first, so a repeated call rebuilds the list instead of doubling it.
    outsideEmptyCardList.clear();
    for (MoveDirection d : {MoveDirection::Up, MoveDirection::Down, MoveDirection::Right, MoveDirection::Left})
        AddEmptyCard(grid_->GetEmptyCardByDirection(row, column, d));
}

void EmptyCard::AddEmptyCard(EmptyCard* ec) {
    // A null means there is no cell that way; dropping it keeps the list free of nulls.
    if (ec) outsideEmptyCardList.push_back(ec);
}

}  // namespace torvane
