/*
 * Draws the keyboard focus as eight thin images around a target element. Create builds the hidden
 * frame, Cover chooses the target, and Place, run at once and again in LateUpdate, turns the
 * target's world rectangle into canvas units. The bars are anchored to the frame's edges, so
 * sizing that one rectangle moves them all.
 */
#include "ui/FocusFrame.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace torvane {
namespace {

// Canvas units: the frame stands this far outside the element it covers.
constexpr float kMargin = 6;
constexpr float kOuter = 14;
constexpr float kInner = 8;
const Color kInnerColor = ColorFromHex(0xFFE07A);
const Color kArmedColor = ColorFromHex(0xFF5A3C);
constexpr const char* kInnerName = "InnerBar";

// One side of the frame, `thickness` wide along the edge of its parent picked by `edge` (a unit
// vector towards that edge), `inset` inside it.
void AddBar(World& world, Node& frame, const char* name, Vec2 edge, float thickness, float inset,
            Color color) {
    Node& bar = world.CreateNode(name, &frame);
    auto& rect = bar.AddComponent<RectTransform>();
    bool horizontal = edge.y != 0;
    // Turns the edge vector into an anchor and pivot. The top edge {0, 1} gives {0.5, 1}: the bar
    // spans the full width and hangs from the top. With inset 3 and thickness 8 it is 6 units
    // shorter than the frame, 8 high, and starts 3 below the top.
    Vec2 at{0.5f + edge.x / 2, 0.5f + edge.y / 2};
    rect.anchorMin = horizontal ? Vec2{0, at.y} : Vec2{at.x, 0};
    rect.anchorMax = horizontal ? Vec2{1, at.y} : Vec2{at.x, 1};
    rect.pivot = at;
    rect.sizeDelta = horizontal ? Vec2{-2 * inset, thickness} : Vec2{thickness, -2 * inset};
    rect.anchoredPosition = Vec2{-edge.x * inset, -edge.y * inset};
    bar.AddComponent<Image>(color).raycastTarget = false;
}

}  // namespace

FocusFrame& FocusFrame::Create(World& world, Node& canvas) {
    Node& node = world.CreateNode("KeyFocusFrame", &canvas);
    node.SetActive(false);
    node.AddComponent<RectTransform>();
    const Vec2 edges[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (Vec2 edge : edges) AddBar(world, node, "OuterBar", edge, kOuter, 0, ColorFromHex(0x2B2140));
    // The inset is (14 - 8) / 2 = 3, which centres the bright bar in the dark one. These bars are
    // made second so that they are drawn over the dark ones.
    for (Vec2 edge : edges) AddBar(world, node, kInnerName, edge, kInner, (kOuter - kInner) / 2, kInnerColor);
    return node.AddComponent<FocusFrame>();
}

bool FocusFrame::Visible() const {
    return GetNode().ActiveSelf() && target_.Get();
}

void FocusFrame::SetArmed(bool armed) {
    if (armed == armed_) return;
    armed_ = armed;
    for (const auto& child : GetNode().Children())
        if (child->Name() == kInnerName)
            child->GetComponent<Image>()->color = armed ? kArmedColor : kInnerColor;
}

void FocusFrame::Cover(Node* target) {
    target_ = target;
    GetNode().SetActive(target != nullptr);
    Place();
}

void FocusFrame::Place() {
    Node* target = target_.Get();
    Node& node = GetNode();
    Node* canvas = node.Parent();
    auto* rect = node.GetComponent<RectTransform>();
    auto* covered = target ? target->GetComponent<RectTransform>() : nullptr;
    auto* canvasRect = canvas ? canvas->GetComponent<RectTransform>() : nullptr;
    if (!covered || !covered->GetNode().ActiveInHierarchy() || !rect || !canvasRect) {
        // Place only ever hides the frame; after this, a call to Cover with a target is what
        // activates it again.
        if (node.ActiveSelf()) node.SetActive(false);
        return;
    }
    // Panels shown after the frame was made are drawn after it; it must stay above them all.
    if (node.SiblingIndex() + 1 != canvas->ChildCount()) node.SetAsLastSibling();
    Rect area = covered->WorldRect();
    Rect whole = canvasRect->WorldRect();
    float scale = canvas->WorldScale().x;
    if (scale <= 0) return;
    // With anchors and pivot in the middle, anchoredPosition is simply the distance from the
    // canvas centre to the target's centre.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = (area.Center() - whole.Center()) * (1 / scale);
    // World sizes are divided by the canvas scale, then the margin is added on both sides: at
    // scale 2, a 200 by 100 target gives 100 by 50, and the frame becomes 112 by 62.
    rect->sizeDelta = area.Size() * (1 / scale) + Vec2{2 * kMargin, 2 * kMargin};
}

}  // namespace torvane
