// Lays out the active children of its object in rows of `columns`, left to right and top to bottom,
// centred on the object: the first child at the top left. Arranges again in the late frame after its
// children change, so children added during a frame are in place before anything is drawn.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

#include <cstdint>

namespace torvane {

class GridLayout : public Behaviour {
public:
    GridLayout(Vec2 cellSize, Vec2 spacing, int columns) : cellSize(cellSize), spacing(spacing), columns(columns) {}

    Vec2 cellSize;
    Vec2 spacing;
    int columns;

    void Arrange();

protected:
    void LateUpdate() override;

private:
    std::uint64_t arrangedVersion_ = ~0ull;
};

}  // namespace torvane
