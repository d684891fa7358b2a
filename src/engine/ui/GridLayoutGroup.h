// Arranges the active children of a UI element in cells of `cellSize`, `constraintCount` columns
// wide, starting at the upper left and filling each row left to right before the next row below,
// in sibling order. The block of cells sits in the element's rectangle by `childAlignment` (upper
// left by default). Each child's RectTransform is pinned to the container's upper left corner and
// sized to the cell; children without one are left alone. The canvas arranges again whenever the
// children or these fields change; Arrange() does it at once.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>

namespace torvane {

class GridLayoutGroup : public Component {
  public:
    GridLayoutGroup() = default;
    GridLayoutGroup(Vec2 cellSize, Vec2 spacing, int constraintCount)
        : cellSize(cellSize), spacing(spacing), constraintCount(constraintCount) {}

    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    int constraintCount = 1;  // columns
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Arrange();

  private:
    friend class Canvas;

    struct Inputs {
        std::uint64_t childrenVersion;
        Vec2 cellSize, spacing, containerSize;
        int constraintCount;
        TextAnchor childAlignment;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    Inputs CurrentInputs();
    void ArrangeIfChanged();

    Inputs arranged_{};
    bool hasArranged_ = false;
};

}  // namespace torvane
