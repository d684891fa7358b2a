/*
 * Shows a line of text for a given time. ShowTip restarts the tween, makes the tip visible through
 * the base Show, sets the text and schedules Hide on the panel's own node. Showing and hiding
 * switch only the tip child, while the root stays active between tips.
 */
#include "ui/MessageTipUI.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"

namespace torvane {

void MessageTipUI::ShowTip(const std::string& tip, float _hideTime) {
    if (TweenPosition* tween = tweenPos.Get()) {
        tween->ResetToBeginning();
        tween->duration = _hideTime;
        tween->PlayForward();
    }
    BasePanelUI::Show();
    if (Text* label = content.Get()) label->text = tip;
    Node& node = GetNode();
    // Drops the hide still pending from an earlier tip. If a 2-second tip is replaced after 1.5
    // seconds by another of 2 seconds, the old hide would cut it off at 2 instead of 3.5.
    node.CancelInvoke();
    Handle<MessageTipUI> self(this);
    node.Invoke("Hide", _hideTime, [self] {
        if (MessageTipUI* panel = self.Get()) panel->Hide();
    });
}

Node& MessageTipUI::BuildTemplate(World& world, Node& parent) {
    Node& root = world.CreateNode("MessageTipUI", &parent);
    root.SetActive(false);
    root.AddComponent<RectTransform>().Stretch();
    auto& panel = root.AddComponent<MessageTipUI>();

    Node& tip = world.CreateNode("Tip", &root);
    // Starts hidden on its own, so activating the root below runs Init without showing an empty
    // tip.
    tip.SetActive(false);
    auto& tipRect = tip.AddComponent<RectTransform>();
    tipRect.Pin({0.5f, 0.5f}, {420, 100});
    auto& background = tip.AddComponent<Image>("UI/Art/UI/TipBg");
    background.raycastTarget = false;  // a tip never stands in the way of a tap
    // Rises 140 units, from -60 to 80. The duration given here is replaced on each ShowTip.
    auto& tween = tip.AddComponent<TweenPosition>(Vec3{0, -60, 0}, Vec3{0, 80, 0}, 1.0);
    panel.rootRect = &tipRect;
    panel.bgImage = &background;
    panel.tweenPos = &tween;

    Node& content = world.CreateNode("Content", &tip);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.Stretch();
    contentRect.sizeDelta = {-40, 0};
    auto& label = content.AddComponent<Text>("", 30);
    label.alignment = TextAnchor::MiddleCenter;
    label.color = ColorFromHex(0xFFF6E0);
    panel.content = &label;

    root.SetActive(true);
    return root;
}

}  // namespace torvane
