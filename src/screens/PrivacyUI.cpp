/*
 * Builds the consent screen and connects its text, links and buttons. Build fills the labels and
 * stores the phrases that BtnEvent registers as links; browser and documents are left for the
 * scene builder. ShowPrivacyUI then puts the game's name into the text, takes the two callbacks
 * and shows the panel, and the button listeners call whichever callbacks were given last.
 */
#include "screens/PrivacyUI.h"

#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/AboutUI.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "screens/PrivacyHyperText.h"
#include "services/Localization.h"
#include "services/LocalizationText.h"

namespace torvane {
namespace {

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again: with "GameName" turned into "GameName 2" at 0, it resumes at 10. `from` must not
// be empty, as an empty string matches everywhere and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void PrivacyUI::ShowPrivacyUI(const std::string& ok, const std::string& cancel, BtnEventCallBack _okCallBack,
                              BtnEventCallBack _cancelCallBack) {
    // Replaced in place: once the placeholder is gone, a later change of gameName has no effect.
    if (privacyText) ReplaceAll(privacyText->text, "GameName", gameName);
    OKCallBack = std::move(_okCallBack);
    CancelCallBack = std::move(_cancelCallBack);
    if (!ok.empty() && okText) okText->text = ok;
    if (!cancel.empty() && cancelText) cancelText->text = cancel;
    BasePanelUI::Show();
}

void PrivacyUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (hyperText) {
        // Phrase and colour are copied at this point, but browser and documents are read when the
        // link is tapped, so they may be set after Build.
        hyperText->OnClick(privacyStr, hyperColor,
                           [this](const std::string&) { OpenDocument(browser, documents.privacy); });
        hyperText->OnClick(userAgreementStr, hyperColor,
                           [this](const std::string&) { OpenDocument(browser, documents.agreement); });
    }
    okButton->onClick.AddListener([this] {
        PlayButtonSound();
        // The callback runs before the screen is hidden; without one the button just hides it.
        if (OKCallBack) OKCallBack();
        Hide();
    });
    cancelButton->onClick.AddListener([this] {
        PlayButtonSound();
        if (CancelCallBack) CancelCallBack();
    });
}

PrivacyUI& PrivacyUI::Build(World& world, Node& canvas, GlyphLayout& glyphs) {
    Node& panel = layout::Filling(world, canvas, "PrivacyUI");
    panel.SetActive(false);
    auto& ui = panel.AddComponent<PrivacyUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    root.AddComponent<Image>().color =
        ColorFromHex(0x000000, 0.6f);  // nothing beneath answers until the player decides

    Node& box = layout::Element(world, root, "PanelBg", {0.5f, 0.5f}, {660, 880});
    box.AddComponent<Image>("UI/Art/UI/PanelBg");
    layout::Label(world, box, "Title", "", 34, {0.5f, 1}, {400, 64}, {0, -38})
        .GetNode()
        .AddComponent<LocalizationText>("Privacy_Title");

    // The consent text is written here, not by a localised label: ShowPrivacyUI puts the game's
    // name into it before the screen first becomes active, and a label filled then would undo that.
    Localization& texts = Singleton<Localization>::Instance();
    Node& textNode = layout::Element(world, box, "PrivacyText", {0.5f, 0.5f}, {560, 520}, {0, 40});
    auto& hyper = textNode.AddComponent<PrivacyHyperText>(texts.GetString("Privacy_Content"), 31);
    hyper.alignment = TextAnchor::UpperLeft;
    hyper.color = layout::Ink();
    hyper.glyphLayout = &glyphs;
    // Both pointers name the same label, so the name written through privacyText is part of the
    // text in which the links are searched.
    ui.hyperText = &hyper;
    ui.privacyText = &hyper;
    ui.hyperColor = ColorFromHex(0x2F6FD8);
    // Each phrase has to occur word for word in the consent text, or it gets no link.
    ui.privacyStr = texts.GetString("Privacy_PolicyLink");
    ui.userAgreementStr = texts.GetString("Privacy_AgreementLink");
    ui.gameName = texts.GetString("Game_Name");

    auto ok = layout::AddButton(world, box, "OkButton", "UI/Art/UI/ButtonPrimary", {0.5f, 0}, {270, 96},
                                {140, 110}, texts.GetString("Privacy_Agree"));
    ui.okButton = ok.button;
    ui.okText = ok.caption;
    auto cancel = layout::AddButton(world, box, "CancelButton", "UI/Art/UI/ButtonSecondary", {0.5f, 0},
                                    {270, 96}, {-140, 110}, texts.GetString("Privacy_Refuse"));
    ui.cancelButton = cancel.button;
    ui.cancelText = cancel.caption;
    root.SetActive(false);
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
