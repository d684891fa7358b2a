/*
 * Builds the about page and connects its three buttons: one hides the page, the other two open a
 * document in the browser. Build creates the nodes and fills the button fields, which BtnEvent
 * then uses without a null check, so the fields must be set before it runs.
 */
#include "screens/AboutUI.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Browser.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "screens/ScreenFrame.h"
#include "services/LocalizationText.h"

namespace torvane {

// Without a browser the press ends in a log line that names the address, and the page stays as it
// was.
void OpenDocument(Browser* browser, const std::string& url) {
    if (!browser) {
        Log::Error("ui", "no browser to open {}", url);
        return;
    }
    browser->OpenURL(url);
}

void AboutUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    backBtn->onClick.AddListener([this] {
        PlayButtonSound(SoundType::ButtonClick1);
        Hide();
    });
    // The handler reads browser and documents through this at the moment of the press, so both may
    // be set after Build.
    privacyBtn->onClick.AddListener([this] {
        PlayButtonSound(SoundType::ButtonClick2);
        OpenDocument(browser, documents.privacy);
    });
    userAgreementBtn->onClick.AddListener([this] {
        PlayButtonSound(SoundType::ButtonClick2);
        OpenDocument(browser, documents.agreement);
    });
}

AboutUI& AboutUI::Build(World& world, Node& canvas) {
    Node& panel = layout::Filling(world, canvas, "AboutUI");
    panel.SetActive(false);
    auto& ui = panel.AddComponent<AboutUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    ui.backBtn = &layout::ScreenFrame(world, root, "About_Title", "About_Back");
    Text& name = layout::Label(world, root, "GameName", "", 84, {0.5f, 0.5f}, {640, 120}, {0, 330});
    name.color = layout::Sun();
    name.GetNode().AddComponent<LocalizationText>("Game_Name");
    layout::Picture(world, root, "Emblem", "UI/Art/Card/Shield5", {0.5f, 0.5f}, {150, 150}, {0, 170});
    Text& blurb = layout::Label(world, root, "Blurb", "", 30, {0.5f, 0.5f}, {600, 150}, {0, 0});
    blurb.color = layout::Cream();
    blurb.GetNode().AddComponent<LocalizationText>("About_Content");
    // The member pointer lets one loop create both document buttons and store each in its own
    // field.
    struct Entry {
        Button* AboutUI::*field;
        const char* name;
        const char* key;
        float y;
    };
    for (const Entry& e :
         {Entry{&AboutUI::privacyBtn, "PrivacyBtn", "About_Privacy", -160},
          Entry{&AboutUI::userAgreementBtn, "UserAgreementBtn", "About_UserAgreement", -270}}) {
        auto parts = layout::AddButton(world, root, e.name, "UI/Art/UI/ButtonPrimary", {0.5f, 0.5f},
                                       {400, 96}, {0, e.y}, " ");
        parts.caption->GetNode().AddComponent<LocalizationText>(e.key);
        ui.*e.field = parts.button;
    }
    // The page is returned with its panel active but its root inactive, so the content under root
    // does not start out active.
    root.SetActive(false);
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
