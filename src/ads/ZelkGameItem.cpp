/*
 * Shows one catalogue title as a pressable list entry and opens its page. BuildTemplate assembles
 * the node tree and links the widgets, Init fills them from a row, and Start connects the button
 * to OnPress, which uses the row saved by Init.
 */
#include "ads/ZelkGameItem.h"

#include "app/Main.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "services/Localization.h"
#include "ui/UIManager.h"

namespace torvane {

// Keeps its own copy, so the caller's row may go away before a press. Each widget is optional,
// which lets an item without, say, an advert mark be filled too.
void ZelkGameItem::Init(const ZelkGameData& _data) {
    data = _data;
    if (name) name->text = data.name;
    if (introduce) introduce->text = data.introduce;
    if (icon) icon->sprite = Singleton<UIManager>::Instance(GetWorld()).GetGameIcon(data.iconName);
    if (adText) adText->text = Singleton<Localization>::Instance(GetWorld()).GetString("Ads_AdText");
}

void ZelkGameItem::Start() {
    if (btn) btn->onClick.AddListener([this] { OnPress(); });
}

void ZelkGameItem::OnPress() {
    PlayButtonSound();
    Main& main = Singleton<Main>::Instance(GetWorld());
    bool storeApp =
        main.channelType != EChannelType::AppleStore && main.channelType != EChannelType::GooglePlay;
    // On the App Store and Google Play channels isKb has no effect.
    if (storeApp && isKb)
        main.OpenInStoreApp(data);
    else
        main.OpenGameOnMarket(&data, false);
}

Node& ZelkGameItem::BuildTemplate(World& world, Node& parent) {
    Node& root = world.CreateNode("ZelkGameItem", &parent);
    // Kept inactive until the widgets are linked: a Start that ran before btn was set would add no
    // listener and a press would do nothing.
    root.SetActive(false);
    root.AddComponent<RectTransform>().Pin({0.5f, 0.5f}, {640, 150});
    auto& item = root.AddComponent<ZelkGameItem>();
    root.AddComponent<Image>("UI/Art/UI/ItemPlate");
    item.btn = &root.AddComponent<Button>();
    item.icon = &layout::Picture(world, root, "Icon", "", {0, 0.5f}, {112, 112}, {76, 0});
    item.name =
        &layout::Label(world, root, "Name", "", 34, {0, 0.5f}, {400, 50}, {350, 28}, TextAnchor::MiddleLeft);
    item.introduce = &layout::Label(world, root, "Introduce", "", 24, {0, 0.5f}, {420, 60}, {360, -28},
                                    TextAnchor::MiddleLeft);
    item.adText = &layout::Label(world, root, "AdText", "", 20, {1, 1}, {70, 30}, {-45, -22});
    for (Text* label : {item.name, item.introduce, item.adText}) label->color = layout::Ink();
    root.SetActive(true);
    return root;
}

}  // namespace torvane
