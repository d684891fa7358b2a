/*
 * Shows one promotion at a time from a list and lets the player page through it or follow it.
 * BtnEvent takes the list from the UIManager and wires the buttons; ShowAds then opens the panel
 * on a random entry. Paging and opening both go through ShowEntry, which records the entry in
 * curIndex, and Act reads that index to decide where the player is sent. Template builds the node
 * tree and fills in the pointers that these methods use.
 */
#include "ads/AdsPanel.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Browser.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "services/Localization.h"
#include "services/Util.h"
#include "ui/BackgroundFitter.h"
#include "ui/UIManager.h"

namespace torvane {

void AdsPanel::BtnEvent() {
    // The list is read here and nowhere else in this class, so the UIManager must hold it before
    // this runs; otherwise ShowAds finds it empty and only logs an error.
    data = Singleton<UIManager>::Instance(GetWorld()).adsDataArray;
    BasePanelUI::BtnEvent();
    leftButton->onClick.AddListener([this] {
        PlayButtonSound();
        Previous();
    });
    rightButton->onClick.AddListener([this] {
        PlayButtonSound();
        Next();
    });
    freePlayButton->onClick.AddListener([this] {
        PlayButtonSound();
        Act();
    });
}

void AdsPanel::ShowAds() {
    if (data.empty()) {
        Log::Error("ads", "no promotion to show");
        return;
    }
    Show();
    ShowEntry(GetWorld().Random().Range(0, static_cast<int>(data.size())));
}

void AdsPanel::ShowEntry(int i) {
    // An index out of range changes nothing: picture, caption and curIndex stay in step on the
    // previous entry.
    if (i < 0 || i >= static_cast<int>(data.size())) return;
    const AdsPanelData& entry = data[static_cast<std::size_t>(i)];
    if (background) {
        // Set on the picture as well: a fitter that has not started yet sizes it when it does.
        if (auto* image = background->GetNode().GetComponent<Image>()) image->sprite = entry.imagePath;
        background->SetImageSize(entry.imagePath);
    }
    curIndex = i;
    // Only a QUN entry gets the join caption; every other type, APP_STORE included, reads as free
    // play.
    if (freeButtonText)
        freeButtonText->text =
            Singleton<Localization>::Instance(GetWorld())
                .GetString(entry.tipType == ETipType::QUN ? "Ads_JoinGroup" : "Ads_FreePlay");
}

void AdsPanel::Next() {
    if (data.empty()) return;
    // Wraps at the end: with 3 entries, index 2 gives 3, which is not below 3, so entry 0 follows.
    ShowEntry(curIndex + 1 < static_cast<int>(data.size()) ? curIndex + 1 : 0);
}

void AdsPanel::Previous() {
    if (data.empty()) return;
    // Wraps at the start: with 3 entries, index 0 leads to 2.
    ShowEntry(curIndex > 0 ? curIndex - 1 : static_cast<int>(data.size()) - 1);
}

void AdsPanel::Act() {
    if (curIndex >= 0 && curIndex < static_cast<int>(data.size())) {
        const AdsPanelData& entry = data[static_cast<std::size_t>(curIndex)];
        // Checked before the entry's type because both ways out, store and address, go through the
        // browser.
        if (!browser) {
            Log::Error("ads", "no browser for the promotion");
        } else if (entry.tipType == ETipType::APP_STORE) {
            Util::OpenOnMarket(*browser, marketAddress, entry.appID);
        } else if (entry.url.empty()) {
            // Reached only by entries of other types; an APP_STORE entry is opened by its appID
            // and may leave url empty.
            Log::Error("ads", "promotion {} has no address", curIndex);
        } else {
            browser->OpenURL(entry.url);
        }
    }
    // Outside all the branches, so the panel closes even when nothing could be opened.
    OnClose();
}

TemplateBuilder AdsPanel::Template(TemplateSetup setup) {
    // The setup is captured by value, so the builder can run after Template has returned.
    return [setup](World& world, Node& parent) -> Node& {
        Node& panelNode = world.CreateNode("AdsPanel", &parent);
        // Kept inactive until the fields below are set, then activated at the end.
        panelNode.SetActive(false);
        panelNode.AddComponent<RectTransform>().Stretch();
        auto& panel = panelNode.AddComponent<AdsPanel>();
        panel.browser = setup.browser;
        panel.marketAddress = setup.marketAddress;
        Node& root = layout::PanelRoot(world, panelNode, panel);
        root.AddComponent<Image>(ColorFromHex(0x1B2550, 0.92f));  // the night behind the picture's bands

        Node& picture = world.CreateNode("Picture", &root);
        picture.AddComponent<RectTransform>().Pin({0.5f, 0.5f}, {750, 1334});
        picture.AddComponent<Image>().raycastTarget = false;
        auto& fitter = picture.AddComponent<BackgroundFitter>();
        fitter.nativeSize = setup.pictureSize;
        panel.background = &fitter;

        Localization& texts = Singleton<Localization>::Instance(world);
        panel.leftButton = layout::AddButton(world, root, "LeftButton", "UI/Art/UI/ButtonRound", {0, 0.5f},
                                             {110, 110}, {80, 0}, {}, "UI/Art/UI/IconArrowLeft")
                               .button;
        panel.rightButton = layout::AddButton(world, root, "RightButton", "UI/Art/UI/ButtonRound", {1, 0.5f},
                                              {110, 110}, {-80, 0}, {}, "UI/Art/UI/IconArrowRight")
                                .button;
        // This caption is only a starting value; ShowEntry replaces it to suit the entry.
        auto play = layout::AddButton(world, root, "FreePlayButton", "UI/Art/UI/ButtonPrimary", {0.5f, 0},
                                      {420, 120}, {0, 150}, texts.GetString("Ads_FreePlay"));
        panel.freePlayButton = play.button;
        panel.freeButtonText = play.caption;
        auto close = layout::AddButton(world, root, "CloseButton", "UI/Art/UI/ButtonRound", {1, 1},
                                       {100, 100}, {-70, -90}, {}, "UI/Art/UI/IconClose");
        panel.closeBtn = close.button;
        // The contents stay hidden although the panel's own node is activated next.
        root.SetActive(false);
        panelNode.SetActive(true);
        return panelNode;
    };
}

}  // namespace torvane
