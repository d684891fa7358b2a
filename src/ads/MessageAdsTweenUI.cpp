/*
 * Builds the sliding advert and moves it. BuildTemplate creates the nodes, stores both positions
 * and wires the fields; Init then parks the banner at its starting position with the tween
 * switched off; Show runs the base panel's Show and plays the tween forward. The tween sits on the
 * banner node, which is also the panel's root, so the panel node around it stays still.
 */
#include "ads/MessageAdsTweenUI.h"

#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "services/Localization.h"

namespace torvane {

void MessageAdsTweenUI::Init() {
    BasePanelUI::Init();
    if (!tweenPosition) return;
    // The positions are copied to the tween again, so values changed after the template was built
    // take effect here. Disabling the tween keeps the banner parked until Show.
    tweenPosition->Place(fromPos);
    tweenPosition->from = fromPos;
    tweenPosition->to = toPos;
    tweenPosition->SetEnabled(false);
}

void MessageAdsTweenUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (adsBtn)
        adsBtn->onClick.AddListener([this] {
            PlayButtonSound();
            OnAdsBtnClick();
        });
}

void MessageAdsTweenUI::Show() {
    BasePanelUI::Show();
    // Without a tween the panel still shows, just without sliding.
    if (tweenPosition) tweenPosition->PlayForward();
}

Node& MessageAdsTweenUI::BuildTemplate(World& world, Node& parent) {
    Node& panelNode = world.CreateNode(kName, &parent);
    // Inactive while it is built, so the panel does not go live with its pointers still null; it
    // is switched on once they are all set.
    panelNode.SetActive(false);
    panelNode.AddComponent<RectTransform>().Stretch();
    auto& panel = panelNode.AddComponent<MessageAdsTweenUI>();
    // The banner itself is the panel's root: it slides, and nothing around it takes taps.
    Node& banner = layout::Element(world, panelNode, "Banner", {0.5f, 1}, {680, 170});
    panel.rootRect = banner.GetComponent<RectTransform>();
    banner.AddComponent<Image>("UI/Art/UI/TipBg");
    // Offsets from the screen's top edge, where the banner is anchored. Taking its pivot as the
    // centre, half its height of 170 is 85: at 120 its lower edge is 35 above the screen, at -120
    // its upper edge is 35 below the top.
    panel.fromPos = {0, 120, 0};
    panel.toPos = {0, -120, 0};
    auto& tween = banner.AddComponent<TweenPosition>(panel.fromPos, panel.toPos, 0.4);
    panel.tweenPosition = &tween;
    Localization& texts = Singleton<Localization>::Instance(world);
    panel.icon = &layout::Picture(world, banner, "Icon", "", {0, 0.5f}, {110, 110}, {80, 0});
    panel.content = &layout::Label(world, banner, "Content", texts.GetString("MessageAds_Text"), 28,
                                   {0, 0.5f}, {300, 110}, {300, 0}, TextAnchor::MiddleLeft);
    panel.content->color = layout::Cream();
    auto button = layout::AddButton(world, banner, "AdsButton", "UI/Art/UI/ButtonPrimary", {1, 0.5f},
                                    {170, 80}, {-120, -22}, texts.GetString("MessageAds_Button"));
    panel.adsBtn = button.button;
    auto close = layout::AddButton(world, banner, "CloseButton", "UI/Art/UI/ButtonRound", {1, 1}, {52, 52},
                                   {-34, -34}, {}, "UI/Art/UI/IconClose");
    panel.closeBtn = close.button;
    // The banner is hidden but the panel node ends active: the component is live while nothing is
    // visible until it is shown.
    banner.SetActive(false);
    panelNode.SetActive(true);
    return panelNode;
}

}  // namespace torvane
