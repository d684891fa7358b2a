#include "screens/PlayUITip.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/Layout.h"

namespace torvane {

namespace {

constexpr float kLineWidth = 430;

// The width of `text` in ems, estimated: CJK glyphs are square, Latin ones about half as wide.
double WidthInEms(const std::string& text) {
    double ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        ems += length >= 3 ? 1.0 : 0.5;
        i += length;
    }
    return ems;
}

}  // namespace

void PlayUITip::Show(const std::string& tip) {
    if (contentText) {
        contentText->text = tip;
        contentText->fontSize = WidthInEms(tip) * kFontSize <= kLineWidth ? kFontSize : kTwoLineFontSize;
    }
    MoveRight();
}

void PlayUITip::MoveRight() {
    Node& node = GetNode();
    if (moveRightNode) GetWorld().Tweens().Move(node, moveRightNode->Position(), 0.5);
    node.Invoke("MoveUp", 1.2, [this] { MoveUp(); });
}

void PlayUITip::MoveUp() {
    Node& node = GetNode();
    if (!moveUpNode) {
        node.Destroy();
        return;
    }
    Handle<Node> self(&node);
    GetWorld().Tweens().Move(node, moveUpNode->Position(), 1.0).OnComplete([self] {
        if (Node* tip = self.Get()) tip->Destroy();
    });
}

void PlayUITip::RegisterTemplate(World& world) {
    world.Templates().Register(kTemplate, [](World& w, Node& parent) -> Node& {
        // No layout of its own: a tip is placed and moved by world position.
        Node& node = w.CreateNode("PlayUITip", &parent);
        auto& tip = node.AddComponent<PlayUITip>();
        layout::Picture(w, node, "TipBg", "UI/Art/UI/TipBg", {0.5f, 0.5f}, {460, 84});
        Text& text = layout::Label(w, node, "ContentText", "", kFontSize, {0.5f, 0.5f}, {kLineWidth, 70});
        text.color = layout::Cream();  // the bubble is dark ink
        tip.contentText = &text;
        return node;
    });
}

}  // namespace torvane
