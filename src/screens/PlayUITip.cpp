#include "screens/PlayUITip.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/Layout.h"

namespace torvane {

void PlayUITip::Show(const std::string& tip) {
    if (contentText) contentText->text = tip;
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
        Text& text = layout::Label(w, node, "ContentText", "", 34, {0.5f, 0.5f}, {430, 70});
        text.color = layout::Cream();  // the bubble is dark ink
        tip.contentText = &text;
        return node;
    });
}

}  // namespace torvane
