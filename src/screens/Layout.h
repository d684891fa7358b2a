// Small builders for the screens' layouts: a UI element pinned or stretched in its parent, a picture,
// a label, a button with a caption. Every screen builds its layout with these next to its class.
#pragma once

#include "engine/Renderers.h"
#include "engine/Vector.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace torvane {

class BasePanelUI;
class Button;
class Image;
class Node;
class RectTransform;
class Text;
class World;

namespace layout {

// The game's palette: ink for text and outlines, cream paper, sun for highlights.
Color Ink();
Color Cream();
Color Sun();

// A UI element pinned at `anchor` of its parent (0..1 on each axis), `size` canvas units, its centre
// `offset` from the anchor.
Node& Element(World& world, Node& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset = {});
// A UI element filling its parent.
Node& Filling(World& world, Node& parent, const std::string& name);
// The element that shows and hides a panel: a child filling the panel's own element, so that the
// panel's object (and the sequences it runs) stays active while the panel is hidden.
Node& PanelRoot(World& world, Node& panelNode, BasePanelUI& panel);

Image& Picture(World& world, Node& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
               Vec2 size, Vec2 offset = {});
Text& Label(World& world, Node& parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
            Vec2 size, Vec2 offset = {}, TextAnchor alignment = TextAnchor::MiddleCenter);

// The paper box of the overlays (the PanelBg picture), `size` canvas units, centred in `parent`, with
// the title from the string table `titleKey` written on the ribbon across the box's top edge.
Node& TitledBox(World& world, Node& parent, Vec2 size, const std::string& titleKey);

struct ButtonParts {
    Button* button;
    Image* image;
    Text* caption;  // null for an icon button
};
// A button picture with an optional caption; an icon drawn on it when `icon` is given.
ButtonParts AddButton(World& world, Node& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                      Vec2 size, Vec2 offset, const std::string& caption = {}, const std::string& icon = {});

}  // namespace layout
}  // namespace torvane
