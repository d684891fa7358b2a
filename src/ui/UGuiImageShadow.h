// A drop shadow for the image on its element: when first active it makes a copy of the image (same
// picture, size and scale, in `shadowColor`) named after the element plus "_shadow", under the same
// parent, drawn behind all its siblings and `offset` world units off; after every frame's updates the
// shadow follows the image's position and scale (not its size). The shadow goes with the widget. It
// lets the pointer through, so it never takes a tap meant for what lies under it.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Renderers.h"
#include "engine/Vector.h"

namespace torvane {

class Image;
class Node;

class UGuiImageShadow : public Behaviour {
  public:
    Vec3 offset{3, 3, 0};
    Color shadowColor{0, 0, 0, 0.3f};
    Handle<Image> curImage;
    Handle<Image> shadowImage;

  protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Follow();
};

}  // namespace torvane
