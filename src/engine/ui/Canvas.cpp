/*
 * Turns the camera view and the scaling fields into a canvas scale, then lays out the tree under
 * it. CurrentFit() snapshots the inputs and Rescale() applies them, remembering the snapshot so
 * that later passes can detect a change by comparison. Layout() walks a flattened copy of the
 * tree, which RebuildLayoutOrder() renews when the world's structure version moves.
 */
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
    // rect_ must be set before OnScreenSizeChanged(), because Rescale() writes the canvas size
    // into it.
    rect_->isCanvasRoot_ = true;
    rect_->anchorMin = rect_->anchorMax = rect_->pivot = {0.5f, 0.5f};
    rect_->anchoredPosition = {0, 0};
    OnScreenSizeChanged();
}

Canvas::Fit Canvas::CurrentFit() const {
    const OrthoCamera& camera = GetNode().GetWorld().Camera();
    return Fit{camera.ScreenWidth(), camera.ScreenHeight(), camera.orthographicSize,
               camera.position,      referenceResolution,   matchWidthOrHeight, mustFit};
}

void Canvas::OnScreenSizeChanged() {
    Rescale(CurrentFit());
}

void Canvas::Rescale(const Fit& fit) {
    // Stored even when the values are rejected below, so Layout() reports a bad size once per
    // change rather than on each pass.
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
    // With a match of 0.5, a screen twice the reference width and equal in height gives logs 1 and
    // 0, so the factor is 2^0.5, about 1.41.
    scaleFactor_ = std::exp2(logWidth + (logHeight - logWidth) * match);
    if (fit.mustFit.x > 0 && fit.mustFit.y > 0)
        scaleFactor_ = std::min({scaleFactor_, fit.screenWidth / fit.mustFit.x, fit.screenHeight / fit.mustFit.y});
    // On a 1920x1080 screen with a 750x1334 reference, match 0 gives 2.56. A mustFit of 750x1334
    // lowers that to 1080/1334, about 0.81, making the canvas 1334 units high and about 2372 wide.
    size_ = {fit.screenWidth / scaleFactor_, fit.screenHeight / scaleFactor_};

    float pixelsPerWorldUnit = fit.screenHeight / (2 * fit.orthographicSize);
    float worldPerCanvasUnit = scaleFactor_ / pixelsPerWorldUnit;
    Node& node = GetNode();
    Vec3 parentScale = node.Parent() ? node.Parent()->WorldScale() : Vec3::One();
    // Dividing by the parent's world scale cancels it, so the canvas keeps its intended world size
    // under a scaled parent.
    node.SetLocalScale(
        Unscale(Vec3{worldPerCanvasUnit, worldPerCanvasUnit, worldPerCanvasUnit}, parentScale));
    node.SetPosition({fit.cameraPosition.x, fit.cameraPosition.y, 0});
    rect_->sizeDelta = size_;
}

void Canvas::LayoutIfStructureChanged() {
    if (laidOutVersion_ != GetWorld().StructureVersion() || !(CurrentFit() == fitted_)) Layout();
}

void Canvas::Layout() {
    if (Fit fit = CurrentFit(); !(fit == fitted_)) Rescale(fit);
    if (layoutOrderVersion_ != GetWorld().StructureVersion()) RebuildLayoutOrder();
    // Recorded before the walk, so a structure change made during it still triggers another pass.
    laidOutVersion_ = GetWorld().StructureVersion();
    for (std::size_t i = 0; i < layoutOrder_.size();) {
        const LayoutEntry& e = layoutOrder_[i];
        // Hidden screens wait: their layout is brought up to date on the first pass after they
        // show, and GetRect() does it on demand meanwhile.
        if (!e.node->ActiveInHierarchy()) {
            i = e.subtreeEnd;
            continue;
        }
        // Entries are in parent-first order, so the parent's rectangle is already current. The
        // grid follows its own rectangle and precedes its children.
        if (e.rect) e.rect->Refresh(e.parentRect);
        if (e.grid) e.grid->ArrangeIfChanged();
        ++i;
    }
}

void Canvas::RebuildLayoutOrder() {
    layoutOrder_.clear();
    struct Walker {
        std::vector<LayoutEntry>& out;
        void Visit(Node& node, RectTransform* parentRect) {
            std::size_t index = out.size();
            RectTransform* rect = node.GetComponent<RectTransform>();
            out.push_back({&node, rect, parentRect, node.GetComponent<GridLayoutGroup>(), 0});
            for (auto& child : node.Children()) Visit(*child, rect);
            // Filled in once the descendants are appended, and by index because push_back may have
            // moved the entries. For a root with children A and C, where A holds B, A sits at 1
            // and its subtreeEnd is 3, the index of C.
            out[index].subtreeEnd = out.size();
        }
    };
    Walker{layoutOrder_}.Visit(GetNode(), nullptr);
    layoutOrderVersion_ = GetWorld().StructureVersion();
}

}  // namespace torvane
