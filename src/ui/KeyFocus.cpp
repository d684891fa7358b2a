/*
 * Answers focus questions from the scene tree and the input raycast, keeping no state between
 * calls. TopPanel finds the panel, PressableButtons lists its buttons in order, and Next or Toward
 * picks one from that list relative to the current button. Hit test, ordering and directions all
 * use the same screen position of a button's centre.
 */
#include "ui/KeyFocus.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/BasePanelUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace torvane::keyfocus {
namespace {

// Visits a node before its children and overwrites `top` at each shown panel, so the last one
// visited wins. A panel whose rootRect is hidden is passed over, but its children are still
// searched.
void FindTop(Node& node, BasePanelUI*& top) {
    if (node.IsDestroying() || !node.ActiveInHierarchy()) return;
    if (auto* panel = node.GetComponent<BasePanelUI>()) {
        RectTransform* root = panel->rootRect.Get();
        if (root && root->GetNode().ActiveInHierarchy()) top = panel;
    }
    for (const auto& child : node.Children()) FindTop(*child, top);
}

void Collect(Node& node, std::vector<Button*>& buttons) {
    if (node.IsDestroying() || !node.ActiveInHierarchy()) return;
    if (auto* button = node.GetComponent<Button>(); button && Pressable(*button)) buttons.push_back(button);
    for (const auto& child : node.Children()) Collect(*child, buttons);
}

Vec2 ScreenCentre(Button& button) {
    Node& node = button.GetNode();
    auto* rect = node.GetComponent<RectTransform>();
    return node.GetWorld().Camera().WorldToScreen(rect ? rect->WorldCenter() : node.Position());
}

}  // namespace

BasePanelUI* TopPanel(World& world) {
    BasePanelUI* top = nullptr;
    FindTop(world.Root(), top);
    return top;
}

bool Pressable(Button& button) {
    if (!button.interactable || !button.IsActiveAndEnabled() || button.GetNode().IsDestroying()) return false;
    Node* hit = button.GetNode().GetWorld().Input().Raycast(ScreenCentre(button));
    // The hit may be a caption or picture inside the button, so the search climbs to the nearest
    // Button. A different button lying on top makes the comparison below fail.
    Button* pressed = hit ? hit->GetComponentInParent<Button>() : nullptr;
    return pressed == &button;
}

std::vector<Button*> PressableButtons(BasePanelUI& panel) {
    std::vector<Button*> buttons;
    Collect(panel.GetNode(), buttons);
    // Each centre is worked out once here instead of in every comparison of the sort.
    std::vector<std::pair<Vec2, Button*>> placed;
    for (Button* b : buttons) placed.emplace_back(ScreenCentre(*b), b);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        // Buttons whose centres lie within a few pixels of each other in height share a row.
        constexpr float kRowTolerance = 8;
        if (std::abs(a.first.y - b.first.y) > kRowTolerance) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    for (std::size_t i = 0; i < placed.size(); ++i) buttons[i] = placed[i].second;
    return buttons;
}

Button* Next(const std::vector<Button*>& buttons, Button* current, int step) {
    if (buttons.empty()) return nullptr;
    auto it = std::find(buttons.begin(), buttons.end(), current);
    auto n = static_cast<long>(buttons.size());
    if (it == buttons.end()) return step >= 0 ? buttons.front() : buttons.back();
    // The remainder keeps the sign of a negative number in C++, hence the correction below: among
    // three buttons, one step back from index 0 gives -1, then 2. One step on from index 2 gives 3
    // % 3 = 0.
    long at = (static_cast<long>(it - buttons.begin()) + step) % n;
    return buttons[static_cast<std::size_t>(at < 0 ? at + n : at)];
}

Button* Toward(const std::vector<Button*>& buttons, Button& current, Vec2 direction) {
    Vec2 from = ScreenCentre(current);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == &current) continue;
        Vec2 d = ScreenCentre(*b) - from;
        float along = d.x * direction.x + d.y * direction.y;
        // Drops buttons behind the current one or level with it; a button must lie more than one
        // pixel ahead.
        if (along <= 1) continue;
        // The cross product with a unit vector gives the sideways distance. Going right, a button
        // at offset {100, 0} scores 100 and one at {60, 30} scores 60 + 2 * 30 = 120, so the one
        // straight ahead wins although it is farther along.
        float aside = std::abs(d.x * direction.y - d.y * direction.x);
        // A button off to the side counts as farther, so the row or column ahead wins.
        float score = along + 2 * aside;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

}  // namespace torvane::keyfocus
