// Sizes a background image to the root canvas: on a landscape canvas an image relatively wider than
// the canvas fills its height, centred, the sides overflowing, and a narrower one fills its width,
// aligned to the top; on a portrait or square canvas the image fills the width, centred. It acts when
// first active and on every SetImageSize. The picture's own size comes from `nativeSize` (the platform
// knows its pictures); an unknown or empty size, or an empty canvas, leaves the image as it is.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

#include <functional>
#include <optional>
#include <string>

namespace torvane {

class Image;
class RectTransform;

class BackgroundFitter : public Behaviour {
  public:
    Handle<RectTransform> m_uiCanvasRect;
    Handle<RectTransform> m_painting;
    Handle<Image> m_image;
    // The natural size of a picture, in canvas units; unset or {0, 0} for an unknown one.
    std::function<Vec2(const std::string& sprite)> nativeSize;

    void SetImageSize(const std::optional<std::string>& _sprite = std::nullopt);

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace torvane
