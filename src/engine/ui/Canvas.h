// The root of a UI tree. The canvas fills the camera's view in world space: its node sits at the
// camera's x/y (z 0) and its uniform scale turns canvas units into world units, so every UI element
// has a real world position and a world object can be re-parented under a UI element without
// moving on screen.
//
// Scaling: the canvas keeps `referenceResolution`'s width and lets its height follow the screen's
// aspect (matchWidthOrHeight 0). The game is played in portrait on a board five cells wide; matching
// the width is what guarantees the board and the screens laid out around it fit across every phone,
// from 4:3 tablets to 21:9 phones, the extra height going to margins. 1 matches the height instead,
// values between blend the two as usual (for the widgets that pick the matching by aspect).
//
// The canvas follows the camera and the screen size by itself: Layout() (run in the late frame, and
// by the UI raycaster before a hit test) rescales when the camera, the screen or these fields
// changed, then lays out every RectTransform and grid of its tree. OnScreenSizeChanged() rescales at
// once, for the window's resize handler.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace torvane {

class Node;
class GridLayoutGroup;
class RectTransform;

class Canvas : public Behaviour {
  public:
    Canvas() = default;
    explicit Canvas(Vec2 referenceResolution) : referenceResolution(referenceResolution) {}

    Vec2 referenceResolution{750, 1334};
    float matchWidthOrHeight = 0;
    // When set, the scale is lowered where needed so that a region of this many canvas units always
    // fits on screen whole: the game's screens are laid out for portrait, and a landscape or square
    // desktop window must still show all of them (the extra width becomes margin).
    Vec2 mustFit{0, 0};
    // Off for a game without a screen: the tree is then laid out only when something asks (a hit
    // test, GetRect), which is all a headless run needs, at a fraction of the cost.
    bool layoutEveryFrame = true;

    void OnScreenSizeChanged();
    void Layout();
    // Layout() unless nothing was created, moved, switched or destroyed since the last one: between
    // frames only such changes can have happened, field edits being laid out in the late frame.
    void LayoutIfStructureChanged();

    // The canvas's size in canvas units, and screen pixels per canvas unit.
    Vec2 Size() const { return size_; }
    float ScaleFactor() const { return scaleFactor_; }
    RectTransform& GetRectTransform() const { return *rect_; }

  protected:
    void Awake() override;
    void LateUpdate() override {
        if (layoutEveryFrame) Layout();
    }

  private:
    struct Fit {
        float screenWidth, screenHeight, orthographicSize;
        Vec3 cameraPosition;
        Vec2 referenceResolution;
        float match;
        Vec2 mustFit;
        friend bool operator==(const Fit&, const Fit&) = default;
    };

    Fit CurrentFit() const;
    void Rescale(const Fit& fit);
    void RebuildLayoutOrder();

    // The tree in depth-first order, rebuilt when the world's structure changes, so a layout pass is
    // a flat walk that jumps over hidden subtrees.
    struct LayoutEntry {
        Node* node;
        RectTransform* rect;
        RectTransform* parentRect;  // the parent object's, or null: an empty rectangle at its origin
        GridLayoutGroup* grid;
        std::size_t subtreeEnd;     // index just past this object's descendants
    };
    std::vector<LayoutEntry> layoutOrder_;
    std::uint64_t layoutOrderVersion_ = ~0ull;
    std::uint64_t laidOutVersion_ = ~0ull;

    RectTransform* rect_ = nullptr;
    Fit fitted_{};
    Vec2 size_{};
    float scaleFactor_ = 1;
};

}  // namespace torvane
