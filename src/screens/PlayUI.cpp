/*
 * Shows a run's numbers, level badges and tips, and starts or continues the run on the board.
 * Build links screen and board to each other; Show then resets the labels, asks the board's run
 * store for a saved run and either displays and resumes it or has the board set up a new one.
 * During a run the Update methods write a label or badge and hand steps and levels on to GameCtrl;
 * the score and the best score only go to their labels here.
 */
#include "screens/PlayUI.h"

#include "board/Board.h"
#include "board/BoardScene.h"
#include "board/IconCtrl.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTween.h"
#include "progress/GameCtrl.h"
#include "screens/Layout.h"
#include "screens/PauseUI.h"
#include "screens/PlayUITip.h"
#include "screens/StartUI.h"
#include "services/Localization.h"
#include "services/LocalizationText.h"

#include <algorithm>

namespace torvane {
namespace {

GameCtrl& Game() { return Singleton<GameCtrl>::Instance(); }
CardFaces& Faces() { return Singleton<IconCtrl>::Instance(); }

}  // namespace

void PlayUI::Init() {
    BasePanelUI::Init();
    UpdateScore(0);
}

void PlayUI::BtnEvent() {
    menuButton->onClick.AddListener([] {
        if (PauseUI* pause = Game().pauseUI) pause->Show();
    });
    rateButton->onClick.AddListener([this] {
        if (StartUI* start = Game().startUI) start->Show();
        Hide();
    });
    BasePanelUI::BtnEvent();
}

// The reset has to come first: after ShowRun it would put the restored numbers back to 0 and 1. A
// saved run with score 120 and 9 steps is set to 0 and then reads 120 and 9. Without a board the
// labels are reset and the panel shown, but no run starts.
void PlayUI::Show() {
    ResetPlayUI();
    BasePanelUI::Show();
    if (!board) return;
    if (std::optional<RunState> run = board->services.runs->SavedRun()) {
        ShowRun(*run);
        board->ResumeRun(*run);
    } else {
        board->InitBoard();
    }
}

// Writes labels and badges directly instead of through the Update methods, so restoring a run
// reports nothing to GameCtrl from here and raises no tip; a saved shield level of 6 would
// otherwise be announced again. The score is set without a count-up.
void PlayUI::ShowRun(const RunState& run) {
    if (scoreText) scoreText->text = std::to_string(run.score);
    if (stepCountText) stepCountText->text = std::to_string(run.stepCount);
    // Until a kind's first card the badges read level 1, as at the start of a run.
    spearCL.Init(std::max(run.maxSpearLevel, 1), CardType::Spear, Faces());
    coinCL.Init(std::max(run.maxCoinLevel, 1), CardType::Coin, Faces());
    shieldCL.Init(std::max(run.maxShieldLevel, 1), CardType::Shield, Faces());
    coinKCL.Init(run.maxKilledCoinLevel, CardType::None, Faces());
    shieldKCL.Init(run.maxKilledShieldLevel, CardType::None, Faces());
}

void PlayUI::ResetPlayUI() {
    // A new run reads 0 at once: counting down from the last run's score would show its points as
    // the new run's, and a count still running up would go on writing them.
    if (scoreText) {
        GetWorld().Tweens().KillAllOn(scoreText->GetNode());
        scoreText->text.assign(1, '0');  // not = "0": g++ 12 warns falsely (-Wrestrict) on that copy
    }
    // Going through the Update methods means GameCtrl also receives the starting values: 0 for
    // steps and the two K badges, 1 for the others. hightScoreText is left alone, as it does not
    // belong to a single run.
    UpdateStep(0);
    UpdateCoinKCardLevel(0);
    UpdateCoinCardLevel(1);
    UpdateShieldKCardLevel(0);
    UpdateShieldCardLevel(1);
    UpdateSpearCardLevel(1);
}

// The text reaches the new number through a tween, so the label can lag behind the score. Code
// that writes it directly must first stop the tweens on its node, as ResetPlayUI does.
void PlayUI::UpdateScore(int score) {
    if (scoreText) TextTween::Play(*scoreText, std::to_string(score), 0.5, true);
}

void PlayUI::UpdateStep(int step) {
    if (stepCountText) stepCountText->text = std::to_string(step);
    Game().UpdateMaxStepCount(step);
}

void PlayUI::UpdateHightScore(int score) {
    if (hightScoreText) hightScoreText->text = std::to_string(score);
}

void PlayUI::UpdateSpearCardLevel(int level) {
    spearCL.Init(level, CardType::Spear, Faces());
    Game().UpdateMaxSpearLevel(level);
}

void PlayUI::UpdateCoinCardLevel(int level) {
    coinCL.Init(level, CardType::Coin, Faces());
    Game().UpdateMaxCoinLevel(level);
}

void PlayUI::UpdateCoinKCardLevel(int level) {
    coinKCL.Init(level, CardType::None, Faces());
    Game().UpdateMaxKCoinLevel(level);
}

void PlayUI::UpdateShieldCardLevel(int level) {
    shieldCL.Init(level, CardType::Shield, Faces());
    Game().UpdateMaxShieldLevel(level);
    // Level 4 stays silent; 5 and above raise a tip on each call, as no earlier level is
    // remembered here.
    if (level >= 5) UpdateTipText(FixedText("Tip_ShieldAppears", level), PlayUITipType::MaxShield);
}

void PlayUI::UpdateShieldKCardLevel(int level) {
    shieldKCL.Init(level, CardType::None, Faces());
    // One call does two jobs: it hands the level to GameCtrl, and its result decides whether the
    // tip appears.
    if (Game().UpdateHightKShieldLevel(level))
        UpdateTipText(FixedText("Tip_ShieldDefeated", level), PlayUITipType::KMaxShield);
}

// Each call makes its own copy of the template under the root, so several tips can be on screen
// together; a tip removes itself at the end of its path. The type argument is ignored.
void PlayUI::UpdateTipText(const std::string& tipStr, PlayUITipType) {
    if (!rootRect || !tipPrefab) return;
    Node* copy = CreateItem(TemplateRef{PlayUITip::kTemplate}, rootRect->GetNode());
    if (!copy) return;
    copy->SetPosition(tipPrefab->Position());
    copy->SetActive(true);
    if (auto* tip = copy->GetComponent<PlayUITip>()) {
        // The targets go in before Show, which starts the move at once and skips the slide when
        // moveRightNode is null.
        tip->moveRightNode = moveRightNode;
        tip->moveUpNode = moveUpNode;
        tip->Show(tipStr);
    }
    if (flightLayer) flightLayer->SetAsLastSibling();  // coins in flight stay above the tips
}

Node* PlayUI::ScoreLabel() { return scoreText ? &scoreText->GetNode() : nullptr; }

namespace {

// A badge frame with the number on its plate; `face` empty keeps the frame's own picture (the badges
// of collected and destroyed cards).
CardLevel Badge(World& world, Node& parent, const char* name, const char* frame, const char* key, float x,
                const std::string& face) {
    Node& badge = layout::Element(world, parent, name, {0.5f, 1}, {132, 150}, {x, -262});
    Image& framePicture = layout::Picture(world, badge, "Frame", frame, {0.5f, 0.5f}, {132, 150});
    CardLevel level;
    // Without a face, icon points at the frame itself, so a later change to the icon changes the
    // frame.
    level.icon = face.empty() ? &framePicture : &layout::Picture(world, badge, "Icon", face, {0.5f, 0.6f}, {72, 72});
    level.levelText = &layout::Label(world, badge, "LevelText", "0", 28, {0.5f, 0}, {80, 36}, {0, 26});
    level.levelText->color = layout::Cream();
    Text& caption = layout::Label(world, badge, "Caption", "", 22, {0.5f, 0}, {150, 30}, {0, -16});
    caption.color = layout::Cream();
    caption.GetNode().AddComponent<LocalizationText>(key);
    return level;
}

// The caption sits above its number by half the number's size plus 22: size 72 gives 58, size 40
// gives 42. The value's box is 1.2 times the size high, so 48 for size 40.
Text& Counter(World& world, Node& parent, const char* name, const char* key, Vec2 anchor, Vec2 offset, float size) {
    Text& caption = layout::Label(world, parent, std::string(name) + "Caption", "", 26, anchor, {220, 36},
                                  offset + Vec2{0, size * 0.5f + 22});
    caption.color = layout::Cream();
    caption.GetNode().AddComponent<LocalizationText>(key);
    Text& value = layout::Label(world, parent, name, "0", size, anchor, {260, size * 1.2f}, offset);
    value.color = layout::Sun();
    return value;
}

}  // namespace

PlayUI& PlayUI::Build(World& world, Node& canvas) {
    // UpdateTipText creates tips by this template's key, so it is registered before a run can
    // start.
    PlayUITip::RegisterTemplate(world);
    Node& panel = layout::Filling(world, canvas, "PlayUI");
    panel.SetActive(false);
    auto& ui = panel.AddComponent<PlayUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    root.AddComponent<Image>("UI/Art/UI/ScreenBg");

    ui.rateButton = layout::AddButton(world, root, "RateButton", "UI/Art/UI/ButtonRound", {0, 1}, {96, 96}, {70, -70}, {},
                                      "UI/Art/UI/IconHome")
                        .button;
    ui.menuButton = layout::AddButton(world, root, "MenuButton", "UI/Art/UI/ButtonRound", {1, 1}, {96, 96}, {-70, -70}, {},
                                      "UI/Art/UI/IconPause")
                        .button;
    ui.scoreText = &Counter(world, root, "ScoreText", "Play_Score", {0.5f, 1}, {0, -120}, 72);
    ui.stepCountText = &Counter(world, root, "StepCountText", "Play_Step", {0.5f, 1}, {-230, -150}, 40);
    ui.hightScoreText = &Counter(world, root, "HightScoreText", "Play_Best", {0.5f, 1}, {230, -150}, 40);

    IconCtrl& icons = Singleton<IconCtrl>::Instance(world);
    // The five badges stand 144 apart, centred on 0; at 132 wide they leave a gap of 12.
    ui.spearCL = Badge(world, root, "SpearCL", "UI/Art/UI/BadgeSpear", "Play_SpearLevel", -288,
                       icons.GetIcon(CardType::Spear, 1));
    ui.coinCL = Badge(world, root, "CoinCL", "UI/Art/UI/BadgeCoin", "Play_CoinLevel", -144, icons.GetIcon(CardType::Coin, 1));
    ui.shieldCL = Badge(world, root, "ShieldCL", "UI/Art/UI/BadgeShield", "Play_ShieldLevel", 0,
                        icons.GetIcon(CardType::Shield, 1));
    ui.coinKCL = Badge(world, root, "CoinKCL", "UI/Art/UI/BadgeCoinK", "Play_KCoinLevel", 144, {});
    ui.shieldKCL = Badge(world, root, "ShieldKCL", "UI/Art/UI/BadgeShieldK", "Play_KShieldLevel", 288, {});

    layout::Picture(world, root, "BoardBg", "UI/Art/UI/BoardBg", {0.5f, 0.5f}, {756, 756},
                    {BoardLayout::kBoardPosition.x, BoardLayout::kBoardPosition.y});
    Board& board = BuildBoard(world, root);
    // The link goes both ways: the board reports through playUI, and Show starts or resumes runs
    // through board.
    board.playUI = &ui;
    ui.board = &board;

    // Tips start left of the board's top, slide to its middle, then rise away.
    auto marker = [&](const char* name, Vec3 at) {
        Node& node = world.CreateNode(name, &root);
        node.SetLocalPosition(at);
        return &node;
    };
    ui.tipPrefab = marker("TipPrefab", {-260, 330, 0});
    ui.moveRightNode = marker("MoveRightNode", {0, 330, 0});
    ui.moveUpNode = marker("MoveUpNode", {0, 520, 0});
    ui.flightLayer = marker("FlightLayer", {});

    root.SetActive(false);
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
