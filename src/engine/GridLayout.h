// Lays out the active children of its object in rows of `columns`, left to right and top to bottom,
// centred on the object: the first child at the top left. Runs every late frame, so children added
// during a frame are in place before anything is drawn.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

namespace torvane {

class GridLayout : public Component {
public:
    GridLayout(Vec2 cellSize, Vec2 spacing, int columns) : cellSize(cellSize), spacing(spacing), columns(columns) {}

    Vec2 cellSize;
    Vec2 spacing;
    int columns;

    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};

}  // namespace torvane
