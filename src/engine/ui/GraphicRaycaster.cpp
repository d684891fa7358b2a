/*
 * Turns a screen point into the node of the topmost UI element there. Awake hands the world's
 * input a callback that leads to Raycast, which lets the canvas lay out what changed, converts the
 * point to world space and starts Visit at its own node. Visit goes through parents before
 * children and siblings in order, and each hit overwrites the one before.
 */
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include <utility>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace torvane {

void GraphicRaycaster::Awake() {
    // The callback holds a handle rather than `this`, because the input may keep it after the
    // component is gone.
    Handle<GraphicRaycaster> self(this);
    GetWorld().Input().AddRaycasterFirst([self](Vec2 screen) -> Node* {
        GraphicRaycaster* raycaster = self.Get();
        return raycaster ? raycaster->Raycast(screen) : nullptr;
    });
}

Node* GraphicRaycaster::Raycast(Vec2 screen) {
    if (!IsActiveAndEnabled()) return nullptr;
    Node& root = GetNode();
    // Presses arrive before the frame's layout; what was set up since the last one must count.
    if (auto* canvas = root.GetComponent<Canvas>()) canvas->LayoutIfStructureChanged();
    Vec3 point = GetWorld().Camera().ScreenToWorld(Vec3{screen.x, screen.y, 0});
    Node* top = nullptr;
    Visit(root, root.Position(), root.WorldScale(), point, top);
    return top;
}

void GraphicRaycaster::Visit(Node& node, Vec3 position, Vec3 scale, Vec3 point, Node*& top) {
    // Returning here drops the whole subtree; a graphic that is disabled or catches nothing is
    // passed over alone, and its children are still tried.
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
    // One graphic per element, as every builder makes them.
    if (auto* graphic = node.GetComponent<Graphic>(); graphic && graphic->raycastTarget && graphic->Enabled()) {
        if (auto* rect = node.GetComponent<RectTransform>()) {
            const Rect& r = rect->LaidOutRect();
            float x0 = position.x + r.x * scale.x, x1 = x0 + r.width * scale.x;
            float y0 = position.y + r.y * scale.y, y1 = y0 + r.height * scale.y;
            if (x0 > x1) std::swap(x0, x1);  // a mirrored element
            if (y0 > y1) std::swap(y0, y1);
            if (point.x >= x0 && point.x <= x1 && point.y >= y0 && point.y <= y1) top = &node;
        }
    }
    for (auto& child : node.Children()) {
        // Under a parent at x 10 with scale 2, a child at local x 5 lands at 20.
        Vec3 childPosition = position + Scale(child->LocalPosition(), scale);
        Visit(*child, childPosition, Scale(scale, child->LocalScale()), point, top);
    }
}

}  // namespace torvane
