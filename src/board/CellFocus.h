// The keyboard's place on a board: the cell a player has moved to with the arrow keys, and whether
// the next direction is a move of the card lying there (after Enter) rather than a step of the focus.
// A move goes to the card itself, so it is judged, refused, shaken and sounded as a drag is.
#pragma once

#include "board/BoardTypes.h"

namespace torvane {

class CardGrid;
class EmptyCard;

class CellFocus {
  public:
    int row = 3;
    int column = 3;
    bool armed = false;  // Enter was pressed: the next direction moves the card

    // One cell that way; the focus stays on the board's edge.
    void Step(const CardGrid& grid, MoveDirection md);
    // Asks the card on the focused cell to move; the focus goes with it when the board takes the
    // move. True when it did.
    bool Push(CardGrid& grid, MoveDirection md);
    EmptyCard* Cell(const CardGrid& grid) const;
};

}  // namespace torvane
