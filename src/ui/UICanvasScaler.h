// Picks, once when first active, whether its canvas keeps the screen's width or its height fixed:
// screens squarer than `ScreenMiddleRate` (long side over short side, 16 : 9 by default) keep the long
// side, longer screens the short side. A square screen leaves the canvas as it is.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace torvane {

class Canvas;
class RectTransform;

class UICanvasScaler : public Behaviour {
  public:
    Handle<Canvas> canvasScaler;
    Handle<RectTransform> canvasRectTransform;
    float ScreenMiddleRate = 1.778f;

    float CanvasWidth() const;
    float CanvasHeight() const;
    void SetCanvasScaler();

  protected:
    void Start() override { SetCanvasScaler(); }
};

}  // namespace torvane
