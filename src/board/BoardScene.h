// Builds the main board's objects in a world: the board, its cell grid and card root, and the
// templates of a cell, a card and the landing and score effects. The guided board of the tutorial
// is built from the same grid and card parts. The board lives in the UI canvas,
// so the sizes here are canvas units (the canvas is 750 wide); a cell pitch of 148 is about the
// 2 world units from which an entering card slides in.
#pragma once

#include "engine/Vector.h"

namespace torvane {

class Board;
class CardBase;
class CardGrid;
class Node;
class World;

struct BoardLayout {
    static constexpr float kCellPitch = 148;  // centre to centre
    static constexpr Vec2 kCellSize{140, 140};
    static constexpr Vec2 kCardSize{126, 140};
    static constexpr Vec2 kFaceSize{92, 92};
    static constexpr Vec3 kLevelTextPosition{-38, 44, 0};
    static constexpr float kLevelFontSize = 30;
    static constexpr Vec3 kBoardPosition{0, -90, 0};
    static constexpr Vec3 kDeckPosition{0, -470, 0};  // realCardRoot, relative to the board
};

// Registers the board's templates in `world` and builds the board under `parent`.
Board& BuildBoard(World& world, Node& parent);

// A board's cell grid and card root under `boardNode`, set into `board` with the cell template.
void BuildCardGrid(World& world, Node& boardNode, CardGrid& board);
// A card's background, face and level label under its `node`, and its effect templates.
void BuildCardParts(World& world, Node& node, CardBase& card);

}  // namespace torvane
