/*
 * Lays out the title menu and sends its buttons to the other panels. Build creates the nodes and
 * fills the button fields; BtnEvent attaches the click listeners and dereferences those fields
 * unchecked, so each must be set before it runs. Target panels are looked up through GameCtrl, or
 * UIManager for the ads panel, at the moment of the click. The play button alone consults stored
 * state, a flag in prefs, and hides this menu.
 */
#include "screens/StartUI.h"

#include "ads/AdsPanel.h"

#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Prefs.h"
#include "progress/GameCtrl.h"
#include "progress/UConst.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "screens/PlayUI.h"
#include "services/LocalizationText.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

void ShowPanel(BasePanelUI* panel) {
    if (panel) panel->Show();
}

}  // namespace

void StartUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    playBtn->onClick.AddListener([this] {
        PlayButtonSound();
        OnPlay();
    });
    // The panel pointer is read from GameCtrl inside the listener, so a panel registered after
    // this wiring is still found; ShowPanel ignores one that is null.
    rankBtn->onClick.AddListener([] {
        PlayButtonSound();
        ShowPanel(Singleton<GameCtrl>::Instance().leaderboardUI);
    });
    recordBtn->onClick.AddListener([] {
        PlayButtonSound();
        ShowPanel(Singleton<GameCtrl>::Instance().recordUI);
    });
    cardCollectBtn->onClick.AddListener([] {
        PlayButtonSound();
        ShowPanel(Singleton<GameCtrl>::Instance().cardCollectUI);
    });
    achievementBtn->onClick.AddListener([] {
        PlayButtonSound();
        ShowPanel(Singleton<GameCtrl>::Instance().achievementUI);
    });
    helpBtn->onClick.AddListener([] {
        PlayButtonSound();
        ShowPanel(Singleton<GameCtrl>::Instance().guideUI);
    });
    aboutBtn->onClick.AddListener([] {
        PlayButtonSound();
        // The qualified call skips virtual dispatch: the base Show runs even if the about panel's
        // own class overrides it.
        if (BasePanelUI* about = Singleton<GameCtrl>::Instance().aboutUI) about->BasePanelUI::Show();
    });
    otherGameBtn->onClick.AddListener([this] {
        PlayButtonSound();
        auto* ads = Singleton<UIManager>::Instance(GetWorld())
                        .GetPanel<AdsPanel>(std::string(UConst::AdsPanel_PrefabName));
        if (ads) ads->ShowAds();
    });
}

// Chooses tutorial or run from the stored flag. With nothing stored GetInt gives 0, so the guide
// opens and 1 is written; on the next press 1 <= 0 is false and playUI opens. Without prefs
// nothing can be remembered, so every press opens the guide.
void StartUI::OnPlay() {
    GameCtrl& game = Singleton<GameCtrl>::Instance();
    if (!prefs || prefs->GetInt(UConst::Key_ShowGuide, 0) <= 0) {
        ShowPanel(game.guideUI);
        if (prefs) prefs->SetInt(UConst::Key_ShowGuide, 1);
    } else if (game.playUI) {
        game.playUI->Show();
    }
    Hide();
}

void StartUI::Show() {
    BasePanelUI::Show();
    // showVersion is read when the delayed callback runs, not now, so a value set shortly after
    // Show still appears.
    GetNode().Invoke("ShowVersionText", 0.1, [this] { ShowVersionText(); });
}

void StartUI::ShowVersionText() {
    if (versionText) versionText->text = showVersion;
}

StartUI& StartUI::Build(World& world, Node& canvas) {
    Node& panel = layout::Filling(world, canvas, "StartUI");
    // Inactive while the tree is built: the button fields are still null at this point, and
    // BtnEvent must not meet them that way. The panel is activated once they are all filled.
    panel.SetActive(false);
    auto& ui = panel.AddComponent<StartUI>();
    Node& node = layout::PanelRoot(world, panel, ui);
    node.AddComponent<Image>("UI/Art/UI/ScreenBg");  // blocks the pointer from what lies beneath

    Text& title = layout::Label(world, node, "Title", "", 96, {0.5f, 1}, {700, 140}, {0, -200});
    title.color = layout::Sun();
    title.GetNode().AddComponent<LocalizationText>("Start_Title");
    layout::Picture(world, node, "Emblem", "UI/Art/Card/Spear5", {0.5f, 1}, {150, 150}, {0, -350});

    struct Entry {
        // A pointer to member lets one loop both create a button and store it in its own field of
        // ui.
        Button* StartUI::*field;
        const char* name;
        const char* key;
        const char* sprite;
        Vec2 offset;
    };
    const Entry column[] = {
        {&StartUI::playBtn, "PlayBtn", "Start_Play", "UI/Art/UI/ButtonPrimary", {0, 60}},
        {&StartUI::helpBtn, "HelpBtn", "Start_Help", "UI/Art/UI/ButtonSecondary", {0, -50}},
        {&StartUI::recordBtn, "RecordBtn", "Start_Record", "UI/Art/UI/ButtonSecondary", {0, -150}},
        {&StartUI::cardCollectBtn, "CardCollectBtn", "Start_CardCollect", "UI/Art/UI/ButtonSecondary", {0, -250}},
        {&StartUI::achievementBtn, "AchievementBtn", "Start_Achievement", "UI/Art/UI/ButtonSecondary", {0, -350}},
    };
    for (const Entry& e : column) {
        // Play is the one larger button. The others are 88 high with offsets 100 apart, which
        // leaves a gap of 12.
        Vec2 size = e.field == &StartUI::playBtn ? Vec2{420, 120} : Vec2{380, 88};
        auto parts = layout::AddButton(world, node, e.name, e.sprite, {0.5f, 0.5f}, size, e.offset, " ");
        parts.caption->GetNode().AddComponent<LocalizationText>(e.key);
        ui.*e.field = parts.button;
    }
    const Entry corners[] = {
        {&StartUI::aboutBtn, "AboutBtn", "Start_About", "UI/Art/UI/IconInfo", {-250, 110}},
        {&StartUI::rankBtn, "RankBtn", "Start_Rank", "UI/Art/UI/IconTrophy", {-85, 110}},
        {&StartUI::otherGameBtn, "OtherGameBtn", "Start_OtherGame", "UI/Art/UI/IconCards", {85, 110}},
    };
    for (const Entry& e : corners) {
        auto parts = layout::AddButton(world, node, e.name, "UI/Art/UI/ButtonRound", {0.5f, 0}, {104, 104}, e.offset, {},
                                       e.sprite);
        ui.*e.field = parts.button;
        // These buttons carry an icon, so the caption is a separate label 72 lower: for AboutBtn
        // {-250, 110} becomes {-250, 38}. Buttons are at least 165 apart, so captions 160 wide
        // don't touch.
        Text& caption = layout::Label(world, node, std::string(e.name) + "Caption", "", 24, {0.5f, 0}, {160, 36},
                                      e.offset + Vec2{0, -72});
        caption.color = layout::Cream();
        caption.GetNode().AddComponent<LocalizationText>(e.key);
    }
    Text& version = layout::Label(world, node, "VersionText", "", 24, {1, 0}, {300, 40}, {-160, 30}, TextAnchor::MiddleRight);
    version.color = layout::Cream();
    ui.versionText = &version;
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
