// One cell of a board's grid: its row and column, the card lying on it, and its orthogonal
// neighbours in the order Up, Down, Right, Left (2 for a corner, 3 on an edge, 4 inside). The main
// board and the tutorial's guided board use the same cell; each sets its own board and card links
// and leaves the other's empty.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace torvane {

class Board;
class CardGrid;
class GuideBoard;
class GuideRealCard;
class RealCard;

class EmptyCard : public Component {
public:
    int row = 0;
    int column = 0;
    Handle<RealCard> realCard;
    std::vector<EmptyCard*> outsideEmptyCardList;
    Board* board = nullptr;
    Handle<GuideRealCard> guideRealCard;
    GuideBoard* guideBoard = nullptr;

    void Init(int _row, int _column, Board* _board);
    void GuideInit(int _row, int _column, GuideBoard* _board);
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
