// What Image and Text share: a colour (with alpha), a material, and whether the element catches the
// pointer.
// The hittable area is the element's RectTransform rectangle; an element without one catches
// nothing. The renderer reads these, nothing here draws.
#pragma once

#include "engine/Component.h"
#include "engine/Renderers.h"
#include "engine/Vector.h"
#include "engine/ui/Material.h"

#include <cstdint>
#include <memory>

namespace torvane {

class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget;
    std::shared_ptr<const Material> material;  // none: the default

    // True when the world point lies inside the element's rectangle (z ignored).
    bool Contains(Vec3 worldPoint);
    // The same against the rectangle of the last layout (the raycaster lays the tree out first).
    bool ContainsAsLaidOut(Vec3 worldPoint) const;

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget(raycastTarget) {}
};

// A colour written the way the art's palette is, 0xRRGGBB.
inline Color ColorFromHex(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
            static_cast<float>(rgb & 0xff) / 255, alpha};
}

}  // namespace torvane
