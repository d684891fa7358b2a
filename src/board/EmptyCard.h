// One cell of a board's grid: its row and column, the card lying on it, and its orthogonal
// neighbours in the order Up, Down, Right, Left (2 for a corner, 3 on an edge, 4 inside).
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace torvane {

class Board;
class CardGrid;
class RealCard;

class EmptyCard : public Component {
public:
    int row = 0;
    int column = 0;
    Handle<RealCard> realCard;
    std::vector<EmptyCard*> outsideEmptyCardList;
    Board* board = nullptr;

    void Init(int _row, int _column, Board* _board);
    void InitOutsideEmptyCardList();
    void AddEmptyCard(EmptyCard* ec);

    CardGrid* Grid() const { return grid_; }

protected:
    // Sets row, column and the owning grid, and names the object "row-column".
    void InitPlace(int _row, int _column, CardGrid* grid);

private:
    CardGrid* grid_ = nullptr;
};

}  // namespace torvane
