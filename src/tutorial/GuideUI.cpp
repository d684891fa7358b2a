/*
 * Builds the tutorial screen and plays its script. Build links screen, board and hand; each Show
 * resets them through Restart and starts Guide. The sequences share one pattern: type a line,
 * wait, deal cards through the board, aim the hand, then free the board; the last one swaps the
 * buttons instead. Sequences can run on the panel's node or on the board's, so a restart has to
 * stop both. The typewriter ticks are timed invokes on the panel's node and need a cancel of their
 * own.
 */
#include "tutorial/GuideUI.h"

#include "board/BoardScene.h"
#include "board/EmptyCard.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTween.h"
#include "engine/ui/TweenPosition.h"
#include "progress/GameCtrl.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "screens/PlayUI.h"
#include "services/Localization.h"
#include "services/LocalizationText.h"
#include "services/SoundManager.h"
#include "tutorial/GuideBoard.h"
#include "tutorial/GuideRealCard.h"

namespace torvane {
namespace {

constexpr const char* kGuideCardTemplate = "Tutorial/GuideRealCard";

constexpr SoundType kKeyBoardSounds[] = {SoundType::KeyBoard1, SoundType::KeyBoard2, SoundType::KeyBoard3,
                                         SoundType::KeyBoard4, SoundType::KeyBoard5};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The panel

void GuideUI::Init() {
    BasePanelUI::Init();
    guideBoard->CreateEmptyCards();
    guideBoard->InitEmptyCardsOutsideCard();
}

void GuideUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    // Both buttons take the same exit; Show and Guide6 switch them so that only one is active at a
    // time.
    skipButton->onClick.AddListener([this] { StartGame(); });
    startGameButton->onClick.AddListener([this] { StartGame(); });
}

void GuideUI::Show() {
    // Restart has to come before StartOnScreen: it stops every sequence on this node and would end
    // the new script too.
    Restart();
    BasePanelUI::Show();
    skipButton->GetNode().SetActive(true);
    startGameButton->GetNode().SetActive(false);
    shownAt_ = GetWorld().Now();
    StartOnScreen(Guide());
}

// A showing after an earlier one (the help button) finds the board and the script where that one
// left them: the hooks would never fire again on raised maxima, and old sequences would go on.
void GuideUI::Restart() {
    GetNode().StopAllSequences();
    guideBoard->GetNode().StopAllSequences();
    GetNode().CancelInvoke();
    soundTimes = 0;
    // The tween goes first, since one still running would write its letters back into the cleared
    // text.
    GetWorld().Tweens().KillAllOn(tipText->GetNode());
    tipText->text.clear();
    tipLine_.clear();
    tweenPos->SetActive(false);
    guideBoard->ClearRealCard();
    guideBoard->ResetPlayerData();
    // Init, not Free: the script itself frees the board once the first hand is shown.
    guideBoard->ChangeBoardState(BoardState::Init);
    UpdateScore(0);
}

void GuideUI::StartGame() {
    GetNode().StopAllSequences();
    // The typewriter of a line cut short stops with it rather than ticking on over the run.
    GetNode().CancelInvoke();
    PlayButtonSound(SoundType::ButtonClick2);
    // Without a play screen the tutorial still closes.
    if (PlayUI* play = Singleton<GameCtrl>::Instance().playUI) play->Show();
    Hide();
}

void GuideUI::UpdateScore(int score) {
    scoreText->text = std::to_string(score);
}

// Aims the hand from one cell to another, in the order row, column. If a cell or the tween is
// missing it returns before changing anything, so a hand already shown keeps its old path.
void GuideUI::ShowGuideHand(int startR, int startC, int endR, int EndC) {
    EmptyCard* start = guideBoard->GetEmptyCardByRowColumn(startR, startC);
    EmptyCard* end = guideBoard->GetEmptyCardByRowColumn(endR, EndC);
    auto* tween = tweenPos->GetComponent<TweenPosition>();
    if (!start || !end || !tween) return;
    hand_ = {startR, startC, endR, EndC};
    tweenPos->SetLocalPosition(start->GetNode().LocalPosition());
    tween->from = start->GetNode().LocalPosition();
    tween->to = end->GetNode().LocalPosition();
    if (tweenPos->ActiveSelf()) {
        tween->PlayForward();  // already pointing elsewhere: start over on the new path
    } else {
        // Activating the hand starts the tween through `playOnEnable`, so both ends have to be set
        // by now.
        tweenPos->SetActive(true);
    }
}

std::optional<GuideUI::HandCells> GuideUI::Hand() const {
    // `hand_` keeps its last cells after the hand is hidden, so visibility decides. Checking the
    // whole hierarchy also gives nothing when a parent, such as the screen's root, is hidden.
    if (!tweenPos || !tweenPos->ActiveInHierarchy()) return std::nullopt;
    return hand_;
}

void GuideUI::PlayKeyboardSound(int times) {
    // A new line restarts the count; the chain of the line before must not tick alongside it.
    GetNode().CancelInvoke("PlayKeyBoardSound2");
    soundIndex = 1;
    soundTimes = times;
    // The first tick sounds at once and the others follow 0.2 s apart: 10 ticks fall at 0 to 1.8
    // s, and the call at 2.0 s finds none left and ends the chain.
    PlayKeyBoardSound2();
}

void GuideUI::PlayKeyBoardSound2() {
    if (soundTimes <= 0) {
        GetNode().CancelInvoke();
        return;
    }
    // The index counts from 1 and wraps after the fifth sound, so a line of 7 ticks plays 1 to 5,
    // then 1 and 2.
    if (soundIndex > 5) soundIndex = 1;
    Singleton<SoundManager>::Instance().PlayAudio(Name(kKeyBoardSounds[soundIndex - 1]), false, 1);
    soundIndex += 1;
    soundTimes -= 1;
    GetNode().Invoke("PlayKeyBoardSound2", 0.2, [this] { PlayKeyBoardSound2(); });
}

void GuideUI::TypeLine(std::string_view key, double seconds, int sounds) {
    tipText->text.clear();
    // The full line is kept apart from `tipText`, which holds only the part typed so far.
    tipLine_ = FixedText(key);
    // Typed at an even pace, in step with the ticks.
    TextTween::Play(*tipText, tipLine_, seconds, true).SetEase(Ease::Linear);
    PlayKeyboardSound(sounds);
}

void GuideUI::StartOnBoard(Sequence sequence) {
    // A sequence started here is tied to the board's node: stopping those on the panel's node, as
    // StartGame does, does not reach it.
    guideBoard->GetNode().StartSequence(std::move(sequence));
}
void GuideUI::StartOnScreen(Sequence sequence) {
    GetNode().StartSequence(std::move(sequence));
}
void GuideUI::SetBoardFree() {
    guideBoard->ChangeBoardState(BoardState::Free);
}

// ---------------------------------------------------------------------------------------------------
// The script

Sequence GuideUI::Guide() {
    tipText->text.clear();
    // In all six sequences the wait after a line is at least its typing time whenever another line
    // follows, so no line is cut off by the next. Shortening a wait means checking it against the
    // seconds given to TypeLine.
    co_await Wait(0.1);
    TypeLine("Guide_TipWelcome", 2, 10);
    co_await Wait(2.5);
    TypeLine("Guide_TipRules", 2, 10);
    co_await Wait(2.5);
    // Dealing runs as a sequence of its own and is not awaited, so the coin line starts typing
    // while the card is being placed.
    StartOnScreen(guideBoard->Create2CoinCard());
    TypeLine("Guide_TipCoin", 1, 5);
    co_await Wait(1.5);
    TypeLine("Guide_TipDragRight", 1, 4);
    ShowGuideHand(3, 3, 3, 4);
    // Freed only after the hand is placed, 6.6 s into the script (0.1 + 2.5 + 2.5 + 1.5).
    SetBoardFree();
    co_await NextFrame();
}

Sequence GuideUI::Guide2() {
    co_await Wait(0.1);
    TypeLine("Guide_TipCoinsMerge", 2, 10);
    co_await Wait(2.5);
    StartOnScreen(guideBoard->Create2SpearCard());
    TypeLine("Guide_TipSpearAppears", 2, 10);
    co_await Wait(2.2);
    TypeLine("Guide_TipDragSpear", 1, 5);
    co_await Wait(1.2);
    // The hand waits until the last line is fully typed: 1.2 s for a line of 1 s.
    ShowGuideHand(3, 2, 3, 3);
    SetBoardFree();
}

Sequence GuideUI::Guide3() {
    co_await Wait(0.1);
    TypeLine("Guide_TipSpearUp", 2, 10);
    co_await Wait(2.0);
    TypeLine("Guide_TipTakeCoin", 2, 10);
    // No wait here: the hand appears and the board is freed while the line is still being typed,
    // 2.1 s into the sequence.
    ShowGuideHand(3, 3, 3, 4);
    SetBoardFree();
}

Sequence GuideUI::Guide4() {
    co_await Wait(0.1);
    TypeLine("Guide_TipGotCoin", 2, 10);
    co_await Wait(2.5);
    TypeLine("Guide_TipCollectMore", 2, 10);
    co_await Wait(3.5);
    // The Shield is dealt at 6.1 s and the new Spear at 11.1 s, each alongside its own line; the
    // board is freed at 13.6 s.
    StartOnScreen(guideBoard->CreateShieldCard());
    TypeLine("Guide_TipEnemy", 2, 10);
    co_await Wait(2.5);
    TypeLine("Guide_TipTooWeak", 2, 10);
    co_await Wait(2.5);
    StartOnScreen(guideBoard->Create2SpearCard2());
    TypeLine("Guide_TipReinforcements", 2, 10);
    co_await Wait(2.5);
    // The level-2 Spear below waits for the new one, so the level-3 Spear ends up beside the Shield.
    if (EmptyCard* cell = guideBoard->GetEmptyCardByRowColumn(3, 4); cell && cell->guideRealCard)
        cell->guideRealCard->SetLockCard(true);
    ShowGuideHand(1, 4, 2, 4);
    SetBoardFree();
}

Sequence GuideUI::Guide5() {
    co_await Wait(0.1);
    TypeLine("Guide_TipAttack", 2, 10);
    co_await Wait(2.5);
    ShowGuideHand(3, 4, 3, 3);
    // The lock set in Guide4 has to go before the board is freed, or the card would refuse the
    // very move the hand shows. An empty cell has nothing to unlock.
    if (EmptyCard* cell = guideBoard->GetEmptyCardByRowColumn(3, 4); cell && cell->guideRealCard)
        cell->guideRealCard->SetLockCard(false);
    SetBoardFree();
}

Sequence GuideUI::Guide6() {
    co_await Wait(0.1);
    TypeLine("Guide_TipWellDone", 2, 10);
    co_await Wait(2.5);
    TypeLine("Guide_TipStartGame", 1.5, 7);
    // Shorter than the 1.5 s of typing, so the start button can be pressed in mid-line; StartGame
    // then cancels the remaining ticks.
    co_await Wait(0.5);
    skipButton->GetNode().SetActive(false);
    startGameButton->GetNode().SetActive(true);
}

// ---------------------------------------------------------------------------------------------------
// Layout

namespace {

// The guided card: the board's card parts and a lock in its corner while it is locked.
void RegisterGuideCard(World& world, GuideBoard& board) {
    // The template holds the board by reference, so the board has to outlive every use of it. Each
    // card gets its `board` here, before any move can need it.
    world.Templates().Register(kGuideCardTemplate, [&board](World& w, Node& parent) -> Node& {
        Node& node = w.CreateNode("GuideRealCard", &parent);
        auto& card = node.AddComponent<GuideRealCard>();
        card.board = &board;
        BuildCardParts(w, node, card);
        card.lockIcon = &layout::Picture(w, node, "Lock", "UI/Art/UI/Lock", {0.5f, 0.5f}, {40, 40}, {42, 48});
        // Matches the initial `lockCard` of false; from here on SetLockCard keeps flag and icon
        // together.
        card.lockIcon->GetNode().SetActive(false);
        return node;
    });
}

}  // namespace

GuideUI& GuideUI::Build(World& world, Node& canvas) {
    Node& panel = layout::Filling(world, canvas, "GuideUI");
    // Kept inactive while it is assembled, so the panel becomes active only once its links are
    // set.
    panel.SetActive(false);
    auto& ui = panel.AddComponent<GuideUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    root.AddComponent<Image>("UI/Art/UI/ScreenBg");

    Text& caption = layout::Label(world, root, "ScoreCaption", "", 26, {0.5f, 1}, {220, 36}, {0, -78});
    caption.color = layout::Cream();
    caption.GetNode().AddComponent<LocalizationText>("Guide_Score");
    ui.scoreText = &layout::Label(world, root, "ScoreText", "0", 72, {0.5f, 1}, {260, 86}, {0, -135});
    ui.scoreText->color = layout::Sun();

    layout::Picture(world, root, "TipBg", "UI/Art/UI/TipBg", {0.5f, 1}, {700, 130}, {0, -260});
    // Between the sparkles of its plate; an English line may take two rows.
    ui.tipText = &layout::Label(world, root, "TipText", "", 30, {0.5f, 1}, {520, 110}, {0, -260});
    ui.tipText->color = layout::Cream();

    Vec3 at = BoardLayout::kBoardPosition;
    layout::Picture(world, root, "BoardBg", "UI/Art/UI/BoardBg", {0.5f, 0.5f}, {756, 756}, {at.x, at.y});
    Node& boardNode = world.CreateNode("GuideBoard", &root);
    boardNode.SetLocalPosition(at);
    auto& board = boardNode.AddComponent<GuideBoard>();
    BuildCardGrid(world, boardNode, board);
    // Has to be the name under which RegisterGuideCard registers the template, hence the shared
    // constant.
    board.realCardPrefab = {kGuideCardTemplate};
    RegisterGuideCard(world, board);
    board.guideUI = &ui;
    ui.guideBoard = &board;

    // The hand lies in the board's frame, where the cells' local positions are; its fingertip is at
    // its origin.
    Node& hand = world.CreateNode("GuideHand", &boardNode);
    layout::Picture(world, hand, "Picture", "UI/Art/UI/Hand", {0.5f, 0.5f}, {110, 110}, {10, -46});
    // The zero ends are only a start: ShowGuideHand fills in both before it activates the hand.
    auto& handTween = hand.AddComponent<TweenPosition>(Vec3{}, Vec3{}, 1.0);
    handTween.style = LoopStyle::Loop;
    handTween.playOnEnable = true;
    hand.SetActive(false);
    ui.tweenPos = &hand;

    auto skip = layout::AddButton(world, root, "SkipButton", "UI/Art/UI/ButtonSecondary", {0.5f, 0},
                                  {320, 88}, {0, 160}, " ");
    skip.caption->GetNode().AddComponent<LocalizationText>("Guide_Skip");
    ui.skipButton = skip.button;
    auto start = layout::AddButton(world, root, "StartGameButton", "UI/Art/UI/ButtonPrimary", {0.5f, 0},
                                   {420, 110}, {0, 160}, " ");
    start.caption->GetNode().AddComponent<LocalizationText>("Guide_Start");
    ui.startGameButton = start.button;
    // Shares the skip button's anchor and offset, so the two must not be active together.
    start.button->GetNode().SetActive(false);

    // The root is hidden before the panel is activated, so finishing the build shows nothing.
    root.SetActive(false);
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
