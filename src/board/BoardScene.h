// Builds the main board's objects in a world: the board, its cell grid and card root, and the
// templates of a cell, a card and the landing and score effects. The sizes here are the board's
// layout in world units (the camera shows 18 units from bottom to top).
#pragma once

#include "engine/Vector.h"

namespace torvane {

class Board;
class Node;
class World;

struct BoardLayout {
    static constexpr float kCellPitch = 1.9f;  // centre to centre
    static constexpr Vec2 kCellSize{1.8f, 1.8f};
    static constexpr Vec2 kCardSize{1.72f, 1.8f};
    static constexpr Vec2 kFaceSize{1.1f, 1.1f};
    static constexpr Vec3 kBoardPosition{0, -1.2f, 0};
    static constexpr Vec3 kDeckPosition{0, -6.6f, 0};  // realCardRoot, relative to the board
};

// Registers the board's templates in `world` and builds the board under `parent`.
Board& BuildBoard(World& world, Node& parent);

}  // namespace torvane
