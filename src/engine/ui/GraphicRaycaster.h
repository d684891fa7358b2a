// Finds the UI element under the pointer for the pointer routing, which asks it before the world:
// the topmost active element of its tree whose Image or Text catches the pointer (raycastTarget)
// and contains the point. Later siblings and children are drawn on top, so they win; a panel over
// the board therefore takes the press and the cards beneath never see it. Registers itself with the
// world's routing when added; asks nothing once disabled or destroyed.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

namespace torvane {

class Node;

class GraphicRaycaster : public Component {
  public:
    // The hit element's node, or nullptr.
    Node* Raycast(Vec2 screen);

  protected:
    void Awake() override;

  private:
    // `position` and `scale` are the node's world position and scale, carried down the walk so
    // that no element climbs its ancestors again.
    void Visit(Node& node, Vec3 position, Vec3 scale, Vec3 point, Node*& top);
};

}  // namespace torvane
