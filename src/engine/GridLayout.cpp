/*
 * Places the active children in a centred grid, again only when the node's ChildrenVersion has
 * changed. After changing cellSize, spacing or columns alone, call Arrange directly.
 */
#include "engine/GridLayout.h"

#include "engine/Node.h"

#include <algorithm>

namespace torvane {

void GridLayout::LateUpdate() {
    if (GetNode().ChildrenVersion() != arrangedVersion_) Arrange();
}

void GridLayout::Arrange() {
    Node& node = GetNode();
    arrangedVersion_ = node.ChildrenVersion();
    int count = 0;
    for (auto& c : node.Children())
        if (c->ActiveSelf()) ++count;
    if (count == 0 || columns <= 0) return;
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (count + columns - 1) / columns;
    int cols = std::min(count, columns);
    float pitchX = cellSize.x + spacing.x;
    float pitchY = cellSize.y + spacing.y;
    // Three columns at a pitch of 10 start at -10 and end at 10.
    float left = -(cols - 1) * pitchX / 2;
    float top = (rows - 1) * pitchY / 2;
    int i = 0;
    for (auto& c : node.Children()) {
        if (!c->ActiveSelf()) continue;
        int r = i / columns, col = i % columns;
        c->SetLocalPosition(Vec3{left + col * pitchX, top - r * pitchY, 0});
        ++i;
    }
}

}  // namespace torvane
