/*
 * Tests a world point against the element's rectangle, edges included. Contains refreshes the
 * layout first, while ContainsAsLaidOut relies on one already done.
 */
#include "engine/ui/Graphic.h"

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace torvane {

bool Graphic::Contains(Vec3 worldPoint) {
    if (auto* rect = GetNode().GetComponent<RectTransform>()) rect->GetRect();
    return ContainsAsLaidOut(worldPoint);
}

bool Graphic::ContainsAsLaidOut(Vec3 worldPoint) const {
    auto* rect = GetNode().GetComponent<RectTransform>();
    if (!rect) return false;
    // Mirrored by a scale of -1 at the origin, a rectangle from -50 to 50 arrives as x 50, width
    // -100.
    Rect world = rect->LaidOutWorldRect();
    // Scales may be negative (a mirrored element); normalise before testing.
    float x0 = std::min(world.x, world.x + world.width), x1 = std::max(world.x, world.x + world.width);
    float y0 = std::min(world.y, world.y + world.height), y1 = std::max(world.y, world.y + world.height);
    return worldPoint.x >= x0 && worldPoint.x <= x1 && worldPoint.y >= y0 && worldPoint.y <= y1;
}

}  // namespace torvane
