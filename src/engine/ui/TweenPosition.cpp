#include "engine/ui/TweenPosition.h"

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace torvane {

void TweenPosition::Place(Vec3 position) {
    Node& node = GetNode();
    if (auto* rect = node.GetComponent<RectTransform>()) {
        rect->anchoredPosition = {position.x, position.y};
        Vec3 local = node.LocalPosition();
        node.SetLocalPosition({local.x, local.y, position.z});
        rect->GetRect();  // the node's position follows now, not at the next layout
    } else {
        node.SetLocalPosition(position);
    }
}

}  // namespace torvane
