// The rect layout of a UI element. Its rectangle is placed inside the parent's rectangle by two
// anchors (fractions of the parent's rectangle: equal anchors pin the element to a point, different
// ones stretch it with the parent), a size delta (the size beyond the span of the anchors) and an
// anchored position (where the pivot sits, measured from the point of the anchor span the pivot
// picks). The result is the node's local position in the parent's canvas units; the rectangle itself
// is kept relative to the pivot, in the element's own units. A parent node without a RectTransform
// gives an empty rectangle at its origin, and a child node without one is not laid out at all: it is
// positioned freely (a world card flown into a label keeps its own position).
//
// Layout is recomputed only when an input changed (these fields, the parent's rectangle, the
// parent itself), so an element moved by a tween stays where the tween put it until its layout
// next changes, and an unchanged tree costs a comparison per element. The canvas lays its tree out
// in the late frame; GetRect() brings one element up to date at once.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace torvane {

class Node;

class RectTransform : public Component {
  public:
    RectTransform() = default;
    explicit RectTransform(Vec2 sizeDelta) : sizeDelta(sizeDelta) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};

    // Anchors on the parent's edges, no size delta, no offset: the element fills its parent.
    void Stretch();
    // Pins the element to one point of the parent with this size, centred on it.
    void Pin(Vec2 anchor, Vec2 size, Vec2 position = {});

    // The rectangle relative to the pivot, after bringing this element and its ancestors up to date.
    const Rect& GetRect();
    Vec2 Size() { return GetRect().Size(); }
    // The rectangle in world units (the node's world position and scale applied).
    Rect WorldRect();
    // The same from the last layout, without bringing anything up to date: for walks that run right
    // after a layout of the whole tree (hit tests).
    Rect LaidOutWorldRect() const;
    const Rect& LaidOutRect() const { return rect_; }
    Vec3 WorldCenter();

  private:
    friend class Canvas;

    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect parentRect;
        const Node* parent = nullptr;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    // `parent` is the parent node's RectTransform, already up to date, or nullptr.
    void Refresh(const RectTransform* parent);

    Rect rect_;
    Inputs laidOut_;
    bool hasLayout_ = false;
    bool isCanvasRoot_ = false;  // sized by its canvas, placed by it too
};

}  // namespace torvane
