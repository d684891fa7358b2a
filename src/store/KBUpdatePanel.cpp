/*
 * Build lays out the prompt once and leaves it hidden, Start wires the buttons, and Show fills in
 * one answer and makes it visible. The button listeners look up the callbacks at the moment of the
 * click, so a later Show replaces the actions without adding listeners. A click does not close the
 * prompt by itself; that is up to the callback.
 */
#include "store/KBUpdatePanel.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/Layout.h"
#include "services/Localization.h"
#include "services/LocalizationText.h"

namespace torvane {

void KBUpdatePanel::Start() {
    okBtn->onClick.AddListener([this] {
        // Calling an empty std::function throws, so a click before any Show, or with no action
        // given, has to be tested for.
        if (okCallBack) okCallBack();
    });
    cancelBtn->onClick.AddListener([this] {
        if (cancelCallBack) cancelCallBack();
    });
}

void KBUpdatePanel::Show(const CheckUpdateData& cud, Callback okCB, Callback cancelCB) {
    uiRoot->SetActive(true);
    okCallBack = std::move(okCB);
    cancelCallBack = std::move(cancelCB);
    const std::optional<std::string> force = cud.result ? cud.result->force_update : std::nullopt;
    // Any other value, or none, leaves the dismiss button as the previous Show left it.
    if (force == "1")
        cancelBtn->GetNode().SetActive(false);
    else if (force == "2")
        cancelBtn->GetNode().SetActive(true);
    const std::optional<std::string> tip = cud.result ? cud.result->tiptxt : std::nullopt;
    // The text is set on each Show, so a message from an earlier answer does not linger.
    if (tip && !tip->empty())
        tipText->text = *tip;
    else
        tipText->text = tipStr.empty() ? FixedText("KBUpdate_Tip") : tipStr;
}

KBUpdatePanel& KBUpdatePanel::Build(World& world, Node& overlay) {
    Node& panel = layout::Filling(world, overlay, "KBUpdatePanel");
    // The component sits on the outer node and only the inner root is switched off, so hiding the
    // prompt does not deactivate the component.
    auto& ui = panel.AddComponent<KBUpdatePanel>();
    Node& root = layout::Filling(world, panel, "UIRoot");
    // The veil takes every touch, so the game under the prompt cannot be played around it.
    root.AddComponent<Image>(ColorFromHex(0x000000, 0.6f));
    ui.uiRoot = &root;

    Node& box = layout::TitledBox(world, root, {600, 640}, "KBUpdate_Title");
    ui.tipText = &layout::Label(world, box, "TipText", "", 32, {0.5f, 0.5f}, {500, 260}, {0, 40});
    auto ok = layout::AddButton(world, box, "OkBtn", "UI/Art/UI/ButtonPrimary", {0.5f, 0}, {360, 100},
                                {0, 200}, " ");
    // The button is made with a blank caption; the key attached here names its text.
    ok.caption->GetNode().AddComponent<LocalizationText>("KBUpdate_Update");
    ui.okBtn = ok.button;
    auto cancel = layout::AddButton(world, box, "CancelBtn", "UI/Art/UI/ButtonSecondary", {0.5f, 0},
                                    {360, 100}, {0, 85}, " ");
    cancel.caption->GetNode().AddComponent<LocalizationText>("KBUpdate_Later");
    ui.cancelBtn = cancel.button;
    root.SetActive(false);
    return ui;
}

}  // namespace torvane
