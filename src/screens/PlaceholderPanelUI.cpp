/*
 * Builds a full panel with a title, a notice and one back button, all worded through localisation
 * keys. Build stores the button in backBtn, BtnEvent puts the click sound and Hide on it, and the
 * caller picks the node's name and the title and back wording.
 */
#include "screens/PlaceholderPanelUI.h"

#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/Layout.h"
#include "services/LocalizationText.h"
#include "screens/ButtonSound.h"

namespace torvane {

void PlaceholderPanelUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    backBtn->onClick.AddListener([this] {
        PlayButtonSound(SoundType::ButtonClick1);
        Hide();
    });
}

PlaceholderPanelUI& PlaceholderPanelUI::Build(World& world, Node& canvas, const std::string& name,
                                              const std::string& titleKey, const std::string& backKey) {
    Node& panel = layout::Filling(world, canvas, name);
    // Kept inactive until the end, since BtnEvent uses backBtn without a null check and so must
    // not run before it is assigned below.
    panel.SetActive(false);
    auto& ui = panel.AddComponent<PlaceholderPanelUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    root.AddComponent<Image>("UI/Art/UI/ScreenBg");
    Text& title = layout::Label(world, root, "Title", "", 60, {0.5f, 1}, {600, 100}, {0, -160});
    title.color = layout::Sun();
    title.GetNode().AddComponent<LocalizationText>(titleKey);
    Text& soon = layout::Label(world, root, "Soon", "", 48, {0.5f, 0.5f}, {600, 100});
    soon.color = layout::Cream();
    soon.GetNode().AddComponent<LocalizationText>("Placeholder_Soon");
    auto back = layout::AddButton(world, root, "BackBtn", "UI/Art/UI/ButtonSecondary", {0.5f, 0}, {320, 88}, {0, 160}, " ");
    back.caption->GetNode().AddComponent<LocalizationText>(backKey);
    ui.backBtn = back.button;
    // Root goes off before the panel goes on, so building the screen does not make it appear.
    root.SetActive(false);
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
