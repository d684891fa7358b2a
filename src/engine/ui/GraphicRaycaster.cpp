#include "engine/ui/GraphicRaycaster.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace torvane {

void GraphicRaycaster::Awake() {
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
    if (auto* canvas = root.GetComponent<Canvas>()) canvas->Layout();
    Vec3 point = GetWorld().Camera().ScreenToWorld(Vec3{screen.x, screen.y, 0});
    Node* top = nullptr;
    Visit(root, point, top);
    return top;
}

void GraphicRaycaster::Visit(Node& node, Vec3 point, Node*& top) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
    for (auto& c : node.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (graphic && graphic->raycastTarget && graphic->Enabled() && graphic->Contains(point)) top = &node;
    }
    for (auto& child : node.Children()) Visit(*child, point, top);
}

}  // namespace torvane
