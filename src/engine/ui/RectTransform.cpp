/*
 * Computes an element's rectangle and its node's local position from the anchors, pivot, size
 * delta and the parent's rectangle. GetRect refreshes the ancestors, then the element; the world
 * variants apply the node's world position and scale to the result.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Node.h"

namespace torvane {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::Pin(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = anchor;
    // Pin resets the pivot to the centre, whereas Stretch leaves it as it was.
    pivot = {0.5f, 0.5f};
    sizeDelta = size;
    anchoredPosition = position;
}

const Rect& RectTransform::GetRect() {
    Node* parentNode = GetNode().Parent();
    RectTransform* parent = parentNode ? parentNode->GetComponent<RectTransform>() : nullptr;
    // Ancestors come first because Refresh reads the parent's stored rectangle. A canvas root ends
    // the climb.
    if (parent && !isCanvasRoot_) parent->GetRect();
    Refresh(parent);
    return rect_;
}

void RectTransform::Refresh(const RectTransform* parent) {
    Node& node = GetNode();
    Inputs in{anchorMin,    anchorMax,        pivot,
              sizeDelta,    anchoredPosition, parent && !isCanvasRoot_ ? parent->rect_ : Rect{},
              node.Parent()};
    if (hasLayout_ && in == laidOut_) return;
    laidOut_ = in;
    hasLayout_ = true;

    if (isCanvasRoot_) {
        // A canvas root ignores its anchors and leaves the node's position alone.
        rect_ = {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
        return;
    }
    // In a parent from x -100 to 100, anchors 0 and 1 with a size delta of -20 give a width of
    // 180; a centred pivot then sits at 0 and the rectangle starts at -90.
    Vec2 spanMin = in.parentRect.Min() + Mul(anchorMin, in.parentRect.Size());
    Vec2 spanMax = in.parentRect.Min() + Mul(anchorMax, in.parentRect.Size());
    Vec2 size = (spanMax - spanMin) + sizeDelta;
    Vec2 at = spanMin + Mul(spanMax - spanMin, pivot) + anchoredPosition;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    node.SetLocalPosition({at.x, at.y, node.LocalPosition().z});
}

Rect RectTransform::WorldRect() {
    GetRect();
    return LaidOutWorldRect();
}

Rect RectTransform::LaidOutWorldRect() const {
    const Rect& r = rect_;
    const Node& node = GetNode();
    Vec3 origin = node.Position();
    Vec3 scale = node.WorldScale();
    // A negative scale yields a negative width or height, which callers must allow for.
    return {origin.x + r.x * scale.x, origin.y + r.y * scale.y, r.width * scale.x, r.height * scale.y};
}

Vec3 RectTransform::WorldCenter() {
    Rect world = WorldRect();
    Vec2 c = world.Center();
    return {c.x, c.y, GetNode().Position().z};
}

}  // namespace torvane
