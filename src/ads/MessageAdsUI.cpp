/*
 * Builds the message panel: a root tinted black at 60 percent, and on it a titled box with an
 * icon, a text and one button. There is no behaviour here beyond that; the button is handed to the
 * base panel as its closeBtn.
 */
#include "ads/MessageAdsUI.h"

#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/Layout.h"
#include "services/Localization.h"

namespace torvane {

Node& MessageAdsUI::BuildTemplate(World& world, Node& parent) {
    Node& panelNode = world.CreateNode(kName, &parent);
    panelNode.SetActive(false);
    panelNode.AddComponent<RectTransform>().Stretch();
    auto& panel = panelNode.AddComponent<MessageAdsUI>();
    Node& root = layout::PanelRoot(world, panelNode, panel);
    root.AddComponent<Image>(ColorFromHex(0x000000, 0.6f));
    Node& box = layout::TitledBox(world, root, {600, 520}, "Ads_Title");
    // Offsets are from the box's centre. With centred pivots the icon spans -15 to 135 and the
    // text below it -110 to -30, leaving a gap of 15; enlarging either needs new offsets.
    panel.icon = &layout::Picture(world, box, "Icon", "", {0.5f, 0.5f}, {150, 150}, {0, 60});
    Localization& texts = Singleton<Localization>::Instance(world);
    panel.content = &layout::Label(world, box, "Content", texts.GetString("MessageAds_Text"), 30,
                                   {0.5f, 0.5f}, {500, 80}, {0, -70});
    panel.content->color = layout::Ink();
    auto ok = layout::AddButton(world, box, "CloseButton", "UI/Art/UI/ButtonPrimary", {0.5f, 0}, {240, 90},
                                {0, 80}, texts.GetString("MessageBox_OK"));
    panel.closeBtn = ok.button;
    // The root is hidden before the panel node is activated, so the message does not flash up.
    root.SetActive(false);
    panelNode.SetActive(true);
    return panelNode;
}

}  // namespace torvane
