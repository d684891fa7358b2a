/*
 * Compares the screen's long side with its short side and sets which dimension the canvas matches;
 * without a canvas or a screen size nothing changes.
 */
#include "ui/UICanvasScaler.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace torvane {

float UICanvasScaler::CanvasWidth() const {
    RectTransform* rect = canvasRectTransform.Get();
    return rect ? rect->sizeDelta.x : 0;
}

float UICanvasScaler::CanvasHeight() const {
    RectTransform* rect = canvasRectTransform.Get();
    return rect ? rect->sizeDelta.y : 0;
}

void UICanvasScaler::SetCanvasScaler() {
    canvasScaler = GetNode().GetComponent<Canvas>();
    canvasRectTransform = GetNode().GetComponent<RectTransform>();
    Canvas* canvas = canvasScaler.Get();
    if (!canvas) return;
    float width = GetWorld().Camera().ScreenWidth(), height = GetWorld().Camera().ScreenHeight();
    if (width <= 0 || height <= 0) return;  // no screen yet: nothing to measure
    // 1 keeps the height, 0 the width. A 768 × 1024 screen gives 1.333, below 1.778, so 1; 750 ×
    // 1334 gives 1.7787, so 0.
    if (height > width)
        canvas->matchWidthOrHeight = height / width < ScreenMiddleRate ? 1.0f : 0.0f;
    else if (width > height)
        canvas->matchWidthOrHeight = width / height < ScreenMiddleRate ? 0.0f : 1.0f;
}

}  // namespace torvane
