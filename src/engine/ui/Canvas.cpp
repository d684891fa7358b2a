#include "engine/ui/Canvas.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace torvane {

void Canvas::Awake() {
    Node& node = GetNode();
    rect_ = node.GetComponent<RectTransform>();
    if (!rect_) rect_ = &node.AddComponent<RectTransform>();
    rect_->isCanvasRoot_ = true;
    rect_->anchorMin = rect_->anchorMax = rect_->pivot = {0.5f, 0.5f};
    rect_->anchoredPosition = {0, 0};
    OnScreenSizeChanged();
}

Canvas::Fit Canvas::CurrentFit() const {
    const OrthoCamera& camera = GetNode().GetWorld().Camera();
    return Fit{camera.ScreenWidth(), camera.ScreenHeight(), camera.orthographicSize,
               camera.position,      referenceResolution,   matchWidthOrHeight};
}

void Canvas::OnScreenSizeChanged() {
    Rescale(CurrentFit());
}

void Canvas::Rescale(const Fit& fit) {
    fitted_ = fit;
    if (fit.screenWidth <= 0 || fit.screenHeight <= 0 || fit.referenceResolution.x <= 0 ||
        fit.referenceResolution.y <= 0 || fit.orthographicSize <= 0) {
        Log::Error("ui", "canvas {}: cannot scale {}x{} screen to {}x{} reference, keeping the last scale",
                   GetNode().Name(), fit.screenWidth, fit.screenHeight, fit.referenceResolution.x,
                   fit.referenceResolution.y);
        return;
    }
    // Blend in log space so that a half match treats doubling the width and the height alike.
    float logWidth = std::log2(fit.screenWidth / fit.referenceResolution.x);
    float logHeight = std::log2(fit.screenHeight / fit.referenceResolution.y);
    float match = std::clamp(fit.match, 0.0f, 1.0f);
    scaleFactor_ = std::exp2(logWidth + (logHeight - logWidth) * match);
    size_ = {fit.screenWidth / scaleFactor_, fit.screenHeight / scaleFactor_};

    float pixelsPerWorldUnit = fit.screenHeight / (2 * fit.orthographicSize);
    float worldPerCanvasUnit = scaleFactor_ / pixelsPerWorldUnit;
    Node& node = GetNode();
    Vec3 parentScale = node.Parent() ? node.Parent()->WorldScale() : Vec3::One();
    node.SetLocalScale(
        Unscale(Vec3{worldPerCanvasUnit, worldPerCanvasUnit, worldPerCanvasUnit}, parentScale));
    node.SetPosition({fit.cameraPosition.x, fit.cameraPosition.y, 0});
    rect_->sizeDelta = size_;
}

void Canvas::Layout() {
    if (Fit fit = CurrentFit(); !(fit == fitted_)) Rescale(fit);
    LayoutTree(GetNode(), nullptr);
}

void Canvas::LayoutTree(Node& node, RectTransform* parentRect) {
    RectTransform* rect = node.GetComponent<RectTransform>();
    if (rect) rect->Refresh(parentRect);
    if (auto* grid = node.GetComponent<GridLayoutGroup>()) grid->ArrangeIfChanged();
    for (auto& child : node.Children()) LayoutTree(*child, rect);
}

}  // namespace torvane
