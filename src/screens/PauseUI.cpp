/*
 * Runs the pause menu: resume, replay, return to the title, sound switch, rating and leaderboard.
 * The handlers reach the other screens and the board through GameCtrl and test those pointers
 * before use. Leaving the menu goes through Hide, while rating and leaderboard open with this
 * panel still showing, so closing them leads back here. The sound icon is derived from
 * SoundManager, and UpdateSoundImage must run after any change to that state.
 */
#include "screens/PauseUI.h"

#include "board/Board.h"
#include "board/IconCtrl.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/GameCtrl.h"
#include "screens/Layout.h"
#include "screens/PlayUI.h"
#include "screens/StartUI.h"
#include "services/LocalizationText.h"
#include "screens/ButtonSound.h"
#include "services/SoundManager.h"

namespace torvane {
void PauseUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    // Switches screens without calling the board itself: the title is shown, then the play screen
    // and this menu are hidden.
    homeBtn->onClick.AddListener([this] {
        PlayButtonSound();
        GameCtrl& game = Singleton<GameCtrl>::Instance();
        if (game.startUI) game.startUI->Show();
        if (game.playUI) game.playUI->Hide();
        Hide();
    });
    replayBtn->onClick.AddListener([this] {
        PlayButtonSound();
        GameCtrl& game = Singleton<GameCtrl>::Instance();
        // Passes this panel's own node, which remains active after the Hide below, so a sequence
        // started on it is not cut off.
        if (game.playUI && game.playUI->board) game.playUI->board->StartReplay(GetNode());
        Hide();
    });
    continueBtn->onClick.AddListener([this] {
        PlayButtonSound();
        Hide();
    });
    soundBtn->onClick.AddListener([this] {
        // The click is requested before the switch, so it is played under the old sound state:
        // when muting, sound is still on at this point.
        PlayButtonSound();
        SoundManager& sound = Singleton<SoundManager>::Instance();
        if (sound.SoundOpen()) {
            sound.StopSound();
        } else {
            sound.ResumeSound();
        }
        // Comes last because it reads the new state from SoundManager.
        UpdateSoundImage();
    });
    rateBtn->onClick.AddListener([this] {
        PlayButtonSound();
        if (ratePanel) ratePanel->Show();
    });
    // Needs no access to this panel, hence the empty capture. Show is called through the base
    // class and, being virtual, runs the leaderboard's own version.
    rankBtn->onClick.AddListener([] {
        PlayButtonSound();
        if (BasePanelUI* board = Singleton<GameCtrl>::Instance().leaderboardUI) board->Show();
    });
    btnClose->onClick.AddListener([this] {
        PlayButtonSound();
        Hide();
    });
}

void PauseUI::Show() {
    BasePanelUI::Show();
    // Refreshed on each showing, since the sound state lives in SoundManager and not in this
    // panel.
    UpdateSoundImage();
}

void PauseUI::UpdateSoundImage() {
    if (!soundImage) return;
    IconCtrl& icons = Singleton<IconCtrl>::Instance();
    soundImage->sprite = Singleton<SoundManager>::Instance().SoundOpen() ? icons.soundOpen : icons.soundMute;
}

PauseUI& PauseUI::Build(World& world, Node& canvas) {
    Node& panel = layout::Filling(world, canvas, "PauseUI");
    // All buttons have to be set before activation, as BtnEvent adds listeners to them without
    // null checks.
    panel.SetActive(false);
    auto& ui = panel.AddComponent<PauseUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    root.AddComponent<Image>(ColorFromHex(0x000000, 0.55f));  // dims and blocks the board

    Node& box = layout::TitledBox(world, root, {600, 820}, "Pause_Title");

    struct Entry {
        // A pointer to member names the field to fill, so one loop can create a button and store
        // it in the right place.
        Button* PauseUI::*field;
        const char* name;
        const char* key;
        const char* sprite;
        Vec2 offset;
    };
    // The centres are 110 apart and the buttons 92 high, which leaves 18 between them.
    const Entry buttons[] = {
        {&PauseUI::continueBtn, "ContinueBtn", "Pause_Resume", "UI/Art/UI/ButtonPrimary", {0, 150}},
        {&PauseUI::replayBtn, "ReplayBtn", "Pause_Replay", "UI/Art/UI/ButtonSecondary", {0, 40}},
        {&PauseUI::homeBtn, "HomeBtn", "Pause_Home", "UI/Art/UI/ButtonSecondary", {0, -70}},
    };
    for (const Entry& e : buttons) {
        // The space makes AddButton create the caption that the next line dereferences; an empty
        // string would give null.
        auto parts = layout::AddButton(world, box, e.name, e.sprite, {0.5f, 0.5f}, {380, 92}, e.offset, " ");
        parts.caption->GetNode().AddComponent<LocalizationText>(e.key);
        ui.*e.field = parts.button;
    }
    // Built apart from the other round buttons because its picture changes with the sound state
    // and is kept in soundImage.
    auto sound = layout::AddButton(world, box, "SoundBtn", "UI/Art/UI/ButtonRound", {0.5f, 0}, {100, 100}, {-150, 130});
    ui.soundBtn = sound.button;
    ui.soundImage = &layout::Picture(world, sound.button->GetNode(), "SoundImage", "", {0.5f, 0.56f}, {56, 56});
    layout::Label(world, box, "SoundLabel", "", 24, {0.5f, 0}, {160, 36}, {-150, 56})
        .GetNode()
        .AddComponent<LocalizationText>("Pause_Sound");
    // Here sprite is the icon drawn on a round button, not the button's face as in the table
    // above.
    const Entry icons[] = {
        {&PauseUI::rateBtn, "RateBtn", "Pause_Rate", "UI/Art/UI/IconRate", {0, 130}},
        {&PauseUI::rankBtn, "RankBtn", "Pause_Rank", "UI/Art/UI/IconTrophy", {150, 130}},
    };
    for (const Entry& e : icons) {
        ui.*e.field =
            layout::AddButton(world, box, e.name, "UI/Art/UI/ButtonRound", {0.5f, 0}, {100, 100}, e.offset, {}, e.sprite)
                .button;
        // The name goes 74 below the button's centre: 130 - 74 = 56, level with the sound label.
        layout::Label(world, box, std::string(e.name) + "Label", "", 24, {0.5f, 0}, {160, 36}, e.offset + Vec2{0, -74})
            .GetNode()
            .AddComponent<LocalizationText>(e.key);
    }
    // Centred 30 in from the box's top right corner; at 84 wide, its half of 42 reaches 12 past
    // both edges.
    ui.btnClose = layout::AddButton(world, box, "BtnClose", "UI/Art/UI/ButtonRound", {1, 1}, {84, 84}, {-30, -30}, {},
                                    "UI/Art/UI/IconBack")
                      .button;
    // With the root off first, activating the panel does not bring up the menu; Show does that
    // later.
    root.SetActive(false);
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
