/*
 * Lays children out in a grid by writing their anchors, size and anchored position; their
 * rectangles follow when they are next refreshed. ArrangeIfChanged compares the current inputs
 * with those stored by the last Arrange and does nothing when they match.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace torvane {

GridLayoutGroup::Inputs GridLayoutGroup::CurrentInputs() {
    Node& node = GetNode();
    auto* own = node.GetComponent<RectTransform>();
    return Inputs{node.ChildrenVersion(),     cellSize,        spacing,
                  own ? own->Size() : Vec2{}, constraintCount, childAlignment};
}

void GridLayoutGroup::ArrangeIfChanged() {
    if (hasArranged_ && CurrentInputs() == arranged_) return;
    Arrange();
}

void GridLayoutGroup::Arrange() {
    Inputs in = CurrentInputs();
    // Stored before the early return below, so an empty grid is not arranged again until an input
    // changes.
    arranged_ = in;
    hasArranged_ = true;
    if (constraintCount <= 0) {
        Log::Error("ui", "grid {}: column count {} is not positive, using 1", GetNode().Name(),
                   constraintCount);
    }
    int columns = std::max(1, constraintCount);

    Node& node = GetNode();
    int count = 0;
    for (auto& child : node.Children())
        if (child->ActiveSelf() && child->GetComponent<RectTransform>()) ++count;
    if (count == 0) return;

    int usedColumns = std::min(count, columns);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (count + columns - 1) / columns;
    Vec2 pitch = cellSize + spacing;
    // The last cell has no gap after it: 3 columns of 100 with spacing 10 take 330 - 10 = 320.
    Vec2 block{usedColumns * pitch.x - spacing.x, rows * pitch.y - spacing.y};
    float left = (in.containerSize.x - block.x) * HorizontalFraction(childAlignment);
    float top = (in.containerSize.y - block.y) * VerticalFraction(childAlignment);

    int i = 0;
    for (auto& child : node.Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (!child->ActiveSelf() || !rect) continue;
        int row = i / columns, column = i % columns;
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->sizeDelta = cellSize;
        // The y axis points up from the container's top, hence the minus; a centred pivot in a
        // first cell of 100 sits at -50.
        rect->anchoredPosition = {left + column * pitch.x + rect->pivot.x * cellSize.x,
                                  -(top + row * pitch.y + (1 - rect->pivot.y) * cellSize.y)};
        ++i;
    }
}

}  // namespace torvane
