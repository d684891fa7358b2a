// Test helpers for the UI: a canvas with its raycaster, elements built in one line, a finger that
// taps the centre of an element, a recorder of pointer presses, and the asset folder lookup.
#pragma once

#include <filesystem>
#include <string>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace torvane::test {

inline Canvas& MakeCanvas(World& world, Vec2 referenceResolution = {750, 1334}) {
    Node& node = world.CreateNode("Canvas");
    auto& canvas = node.AddComponent<Canvas>(referenceResolution);
    node.AddComponent<GraphicRaycaster>();
    return canvas;
}

// An element pinned to the centre of its parent, `size` large, `position` off the centre.
inline RectTransform& AddElement(World& world, Node& parent, std::string name, Vec2 size,
                                 Vec2 position = {}) {
    Node& node = world.CreateNode(std::move(name), &parent);
    auto& rect = node.AddComponent<RectTransform>();
    rect.Pin({0.5f, 0.5f}, size, position);
    return rect;
}

inline Image& AddImage(World& world, Node& parent, std::string name, Vec2 size, Vec2 position = {}) {
    return AddElement(world, parent, std::move(name), size, position).GetNode().AddComponent<Image>();
}

// Screen pixel at the centre of an element, with its canvas laid out first.
inline Vec2 ScreenPointOf(Node& node) {
    if (auto* canvas = node.GetComponentInParent<Canvas>()) canvas->Layout();
    return node.GetWorld().Camera().WorldToScreen(node.GetComponent<RectTransform>()->WorldCenter());
}

inline void Tap(World& world, Vec2 screen) {
    world.Input().PointerDown(0, screen);
    world.Input().PointerUp(0, screen);
    world.Step();
}

inline void Tap(Node& node) {
    Tap(node.GetWorld(), ScreenPointOf(node));
}

class PressRecorder : public Component, public PointerHandler {
  public:
    int presses = 0;
    void OnPointerDown(const PointerEvent&) override { ++presses; }
};

// Whether a resource path (no extension, as the game names it) has a picture in the asset folder.
inline bool AssetExists(const std::string& path) {
    std::filesystem::path base = std::filesystem::path(TORVANE_SOURCE_DIR) / "assets" / path;
    for (const char* extension : {".svg", ".png"}) {
        std::filesystem::path file = base;
        file += extension;
        if (std::filesystem::is_regular_file(file)) return true;
    }
    return false;
}

}  // namespace torvane::test
