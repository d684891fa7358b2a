/*
 * Runs the end-of-game panel: it offers a replay, a continue paid from the board's adsCount, and
 * sharing the score. Show copies adsCount from the board reached through GameCtrl and PlayUI, then
 * sets the message and the continue button from it. Replay and continue hand over to the board and
 * hide this panel, while sharing leaves it open. Sharing finishes in a callback after the frame,
 * so the callbacks hold handles and copied strings instead of raw pointers.
 */
#include "screens/GameOverUI.h"

#include "app/ScreenshotFiles.h"
#include "board/Board.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/PicturesFolder.h"
#include "progress/GameCtrl.h"
#include "progress/UConst.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "screens/PlayUI.h"
#include "services/Localization.h"
#include "services/LocalizationText.h"
#include "services/Share.h"
#include "services/SoundManager.h"
#include "ui/MessageTipUI.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

constexpr float kShareTipSeconds = 3.0f;

// Looks the board up on each call and returns null when there is no play screen, so callers test
// the result.
Board* MainBoard() {
    PlayUI* play = Singleton<GameCtrl>::Instance().playUI;
    return play ? play->board : nullptr;
}

}  // namespace

void GameOverUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    replayButton->onClick.AddListener([this] { OnReplayButtonPress(); });
    adsButton->onClick.AddListener([this] { ChangeShieldToCoin(); });
    shareButton->onClick.AddListener([this] { OnShareButtonPress(); });
}

void GameOverUI::Show() {
    BasePanelUI::Show();
    Board* board = MainBoard();
    // Read afresh at each showing. With 2 left the message gets 2 and the button appears; with 0,
    // or without a board, the button is hidden.
    adsCount = board ? board->adsCount : 0;
    if (contentText) contentText->text = FixedText(contentStr, adsCount);
    if (adsButton) adsButton->GetNode().SetActive(adsCount > 0);
}

void GameOverUI::OnReplayButtonPress() {
    PlayButtonSound();
    // The board gets the panel's own node, which stays active when Hide switches off the root, so
    // a sequence run on it can go on after the panel has disappeared.
    if (Board* board = MainBoard()) board->StartReplay(GetNode());
    Hide();
}

void GameOverUI::ChangeShieldToCoin() {
    PlayButtonSound();
    Hide();
    if (Board* board = MainBoard()) board->StartShieldToCoin(GetNode());
}

void GameOverUI::OnShareButtonPress() {
    PlayButtonSound();
    Share* share = Share::instance();
    if (!share) {
        Log::Error("ui", "no share service, so nothing is shared");
        return;
    }
    // The capture may be reported after the service is gone; the handle lets the callback test for
    // that before using it.
    Handle<Share> service(share);
    if (share->OnAndroid()) {
        Board* board = MainBoard();
        std::string headline = FixedText("GameOver_ShareTitle");
        std::string text = FixedText("GameOver_ShareText", board ? board->score : 0);
        // The strings are captured by value because they outlive this function. The share sheet is
        // opened only for a picture that was saved.
        share->ScreenShot([service, headline, text](bool saved) {
            if (Share* s = service.Get(); s && saved) s->CallShare(headline, headline, text, true);
        });
        return;
    }
    std::filesystem::path file = NextScreenshotFile(share->PicturesFolder(), "torvane-score-");
    // The texts are looked up now: the capture is told after the frame, outside the frame's world.
    std::string savedTip =
        FixedText("GameOver_ShareSaved", HomeRelative(file.parent_path()), file.filename().string());
    std::string failedTip = FixedText("GameOver_ShareFailed");
    // Held as a handle for the same reason as the service above; if the manager or the tip panel
    // is gone, the result is dropped without a tip.
    Handle<UIManager> ui(&Singleton<UIManager>::Instance());
    share->ScreenShotTo(file, [ui, savedTip, failedTip](bool saved) {
        MessageTipUI* tip =
            ui ? ui->GetPanel<MessageTipUI>(std::string(UConst::MessageTipUI_PrefabName)) : nullptr;
        if (tip) tip->ShowTip(saved ? savedTip : failedTip, kShareTipSeconds);
    });
}

GameOverUI& GameOverUI::Build(World& world, Node& canvas) {
    Node& panel = layout::Filling(world, canvas, "GameOverUI");
    // The panel stays inactive until all three buttons are set, since BtnEvent adds its listeners
    // without null checks.
    panel.SetActive(false);
    auto& ui = panel.AddComponent<GameOverUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    root.AddComponent<Image>(ColorFromHex(0x000000, 0.55f));

    Node& box = layout::TitledBox(world, root, {640, 760}, "GameOver_Title");
    Text& content = layout::Label(world, box, "ContentText", "", 30, {0.5f, 0.5f}, {540, 300}, {0, 60});
    ui.contentText = &content;

    // The caption is a single space because AddButton makes no label for an empty one, and the
    // next line needs the label to attach the localized text.
    auto ads = layout::AddButton(world, box, "AdsButton", "UI/Art/UI/ButtonPrimary", {0.5f, 0}, {400, 96}, {0, 230}, " ");
    ads.caption->GetNode().AddComponent<LocalizationText>("GameOver_Continue");
    ui.adsButton = ads.button;
    auto replay =
        layout::AddButton(world, box, "ReplayButton", "UI/Art/UI/ButtonSecondary", {0.5f, 0}, {400, 96}, {0, 110}, " ");
    replay.caption->GetNode().AddComponent<LocalizationText>("GameOver_Replay");
    ui.replayButton = replay.button;
    // Below the box, apart from the two buttons that go on with the game.
    auto share = layout::AddButton(world, box, "ShareButton", "UI/Art/UI/ButtonSecondary", {0.5f, 0},
                                   {300, 84}, {0, -70}, " ");
    share.caption->GetNode().AddComponent<LocalizationText>("GameOver_Share");
    ui.shareButton = share.button;

    // The root is switched off before the panel is activated, so the panel starts out hidden.
    root.SetActive(false);
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
