/*
 * Builds the rating prompt and runs the store action on request. Build creates the box with an
 * empty content label, Show fills that label before the panel appears, and BtnEvent connects the
 * buttons. rateAction is supplied from outside and called by the rate button's listener.
 */
#include "screens/RateUsPanel.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "services/Localization.h"
#include "services/LocalizationText.h"

namespace torvane {

void RateUsPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    // closeBtn is inherited; this listener adds only the click sound and does not hide the panel.
    if (closeBtn) closeBtn->onClick.AddListener([] { PlayButtonSound(SoundType::ButtonClick1); });
    rateButton->onClick.AddListener([this] {
        PlayButtonSound();
        // Checked at the press, so rateAction may be set after the listeners are in place. This
        // listener leaves the panel open either way.
        if (rateAction) {
            rateAction();
        } else {
            Log::Error("ui", "no store page to rate the game on in this build");
        }
    });
}

void RateUsPanel::Show() {
    // Read again on each Show, so the line is in the language in force at that moment.
    if (contentText) contentText->text = Singleton<Localization>::Instance().GetString("RateUs_Content");
    BasePanelUI::Show();
}

RateUsPanel& RateUsPanel::Build(World& world, Node& canvas) {
    Node& panel = layout::Filling(world, canvas, "RateUsPanel");
    panel.SetActive(false);
    auto& ui = panel.AddComponent<RateUsPanel>();
    Node& root = layout::PanelRoot(world, panel, ui);
    root.AddComponent<Image>().color = ColorFromHex(0x000000, 0.55f);

    Node& box = layout::Element(world, root, "PanelBg", {0.5f, 0.5f}, {600, 720});
    box.AddComponent<Image>("UI/Art/UI/PanelBg");
    // On the panel's header band, a twelfth of its height.
    layout::Label(world, box, "Title", "", 34, {0.5f, 1}, {300, 56}, {0, -32})
        .GetNode()
        .AddComponent<LocalizationText>("RateUs_Title");
    layout::Picture(world, box, "Trophy", "UI/Art/UI/IconTrophy", {0.5f, 0.5f}, {140, 140}, {0, 110});
    ui.contentText = &layout::Label(world, box, "ContentText", "", 34, {0.5f, 0.5f}, {500, 100}, {0, -40});
    auto rate = layout::AddButton(world, box, "RateButton", "UI/Art/UI/ButtonPrimary", {0.5f, 0}, {360, 100},
                                  {0, 120}, " ");
    rate.caption->GetNode().AddComponent<LocalizationText>("RateUs_Rate");
    ui.rateButton = rate.button;
    ui.closeBtn = layout::AddButton(world, box, "CloseBtn", "UI/Art/UI/ButtonRound", {1, 1}, {84, 84},
                                    {-30, -30}, {}, "UI/Art/UI/IconBack")
                      .button;
    // rateButton is set by now, which matters because BtnEvent uses it without a null check.
    root.SetActive(false);
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
