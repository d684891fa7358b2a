#include "screens/GameOverUI.h"

#include "board/Board.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GameCtrl.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "screens/PlayUI.h"
#include "services/Localization.h"
#include "services/LocalizationText.h"
#include "services/SoundManager.h"

namespace torvane {
namespace {

Board* MainBoard() {
    PlayUI* play = Singleton<GameCtrl>::Instance().playUI;
    return play ? play->board : nullptr;
}

}  // namespace

void GameOverUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    replayButton->onClick.AddListener([this] { OnReplayButtonPress(); });
    adsButton->onClick.AddListener([this] { ChangeShieldToCoin(); });
}

void GameOverUI::Show() {
    BasePanelUI::Show();
    Board* board = MainBoard();
    adsCount = board ? board->adsCount : 0;
    if (contentText) contentText->text = FixedText(contentStr, adsCount);
    if (adsButton) adsButton->GetNode().SetActive(adsCount > 0);
}

void GameOverUI::OnReplayButtonPress() {
    PlayButtonSound();
    if (Board* board = MainBoard()) board->StartReplay(GetNode());
    Hide();
}

void GameOverUI::ChangeShieldToCoin() {
    PlayButtonSound();
    Hide();
    if (Board* board = MainBoard()) board->StartShieldToCoin(GetNode());
}

GameOverUI& GameOverUI::Build(World& world, Node& canvas) {
    Node& panel = layout::Filling(world, canvas, "GameOverUI");
    panel.SetActive(false);
    auto& ui = panel.AddComponent<GameOverUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    root.AddComponent<Image>(ColorFromHex(0x000000, 0.55f));

    Node& box = layout::TitledBox(world, root, {640, 760}, "GameOver_Title");
    Text& content = layout::Label(world, box, "ContentText", "", 30, {0.5f, 0.5f}, {540, 300}, {0, 60});
    ui.contentText = &content;

    auto ads = layout::AddButton(world, box, "AdsButton", "UI/Art/UI/ButtonPrimary", {0.5f, 0}, {400, 96}, {0, 230}, " ");
    ads.caption->GetNode().AddComponent<LocalizationText>("GameOver_Continue");
    ui.adsButton = ads.button;
    auto replay =
        layout::AddButton(world, box, "ReplayButton", "UI/Art/UI/ButtonSecondary", {0.5f, 0}, {400, 96}, {0, 110}, " ");
    replay.caption->GetNode().AddComponent<LocalizationText>("GameOver_Replay");
    ui.replayButton = replay.button;

    root.SetActive(false);
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
