/*
 * Creates the nodes from which the screens are put together. Element and Filling make a node with
 * a RectTransform, pinned or stretched, and the other builders add pictures, text or buttons on
 * top of them. The references and pointers returned belong to nodes created in the World passed
 * in, and callers keep them to change the parts later. Sizes inside a box or button are fractions
 * of its own size, so the parts scale with it.
 */
#include "screens/Layout.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/LocalizationText.h"
#include "ui/BasePanelUI.h"

namespace torvane::layout {

Color Ink() { return ColorFromHex(0x2B2140); }
Color Cream() { return ColorFromHex(0xFFF6E0); }
Color Sun() { return ColorFromHex(0xFFE07A); }

Node& Element(World& world, Node& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset) {
    Node& node = world.CreateNode(name, &parent);
    node.AddComponent<RectTransform>().Pin(anchor, size, offset);
    return node;
}

Node& Filling(World& world, Node& parent, const std::string& name) {
    Node& node = world.CreateNode(name, &parent);
    node.AddComponent<RectTransform>().Stretch();
    return node;
}

Node& PanelRoot(World& world, Node& panelNode, BasePanelUI& panel) {
    Node& root = Filling(world, panelNode, "Root");
    // Filling has just added this RectTransform, so rootRect is set from here on.
    panel.rootRect = root.GetComponent<RectTransform>();
    return root;
}

Image& Picture(World& world, Node& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
               Vec2 size, Vec2 offset) {
    Node& node = Element(world, parent, name, anchor, size, offset);
    auto& image = node.AddComponent<Image>(sprite);
    image.raycastTarget = false;  // pictures are decoration; buttons and backgrounds opt in
    return image;
}

Text& Label(World& world, Node& parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
            Vec2 size, Vec2 offset, TextAnchor alignment) {
    Node& node = Element(world, parent, name, anchor, size, offset);
    auto& label = node.AddComponent<Text>(text, fontSize);
    label.alignment = alignment;
    // Ink is the default for labels; a caller wanting another colour overwrites it on the returned
    // label.
    label.color = Ink();
    return label;
}

Node& TitledBox(World& world, Node& parent, Vec2 size, const std::string& titleKey) {
    Node& box = Element(world, parent, "PanelBg", {0.5f, 0.5f}, size);
    box.AddComponent<Image>("UI/Art/UI/PanelBg");
    // Where the picture (640 x 800) draws its ribbon: 400 x 66, centred 35 below the top edge.
    Vec2 ribbon{size.x * 400 / 640, size.y * 66 / 800};
    // For a 600 x 820 box the ribbon is 375 x 67.65, so the title is about 42 high in a field 335
    // wide, centred 35.9 below the top edge. The 40 taken off the width keeps the text clear of
    // the ribbon's ends.
    Text& title = Label(world, box, "Title", "", ribbon.y * 0.62f, {0.5f, 1}, {ribbon.x - 40, ribbon.y},
                        {0, -size.y * 35 / 800});
    title.GetNode().AddComponent<LocalizationText>(titleKey);
    return box;
}

ButtonParts AddButton(World& world, Node& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                      Vec2 size, Vec2 offset, const std::string& caption, const std::string& icon) {
    Node& node = Element(world, parent, name, anchor, size, offset);
    // The braces zero the pointers, so caption stays null when no caption is asked for.
    ButtonParts parts{};
    parts.image = &node.AddComponent<Image>(sprite);
    parts.button = &node.AddComponent<Button>();
    // The icon is a square of 55% of the button's height, 55 units on a 100-unit button. As a
    // Picture it is no raycast target, which leaves the button's own image to take the press.
    if (!icon.empty()) Picture(world, node, "Icon", icon, {0.5f, 0.56f}, {size.y * 0.55f, size.y * 0.55f});
    // An empty string means no label at all; callers that fill the caption later pass a space.
    if (!caption.empty()) {
        // The caption sits on the button's upper face, above its lip.
        parts.caption = &Label(world, node, "Caption", caption, size.y * 0.38f, {0.5f, 0.58f}, {size.x - 24, size.y * 0.7f});
    }
    return parts;
}

}  // namespace torvane::layout
