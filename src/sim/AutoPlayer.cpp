/*
 * Drives the running scene through pointer events and button presses, one step per tick. The first
 * tick swaps the start screen for the play screen. After that a drag in progress comes first, then
 * waiting for the board, then the game-over buttons, and last the choice of a new random move.
 */
#include "sim/AutoPlayer.h"

#include "app/GameScene.h"
#include "board/Board.h"
#include "board/EmptyCard.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "screens/GameOverUI.h"
#include "screens/PlayUI.h"
#include "screens/StartUI.h"
#include "sim/SimGame.h"

namespace torvane {

AutoPlayer::AutoPlayer(World& world, const GameScene& scene, std::uint64_t seed)
    : world_(world), scene_(scene), policy_(seed) {}

void AutoPlayer::Tick() {
    Board& board = *scene_.playUI->board;
    if (!started_) {
        started_ = true;
        scene_.startUI->Hide();
        scene_.playUI->Show();
        return;
    }
    PointerRouter& input = world_.Input();
    // A drag fills the five ticks after it is chosen: press at the card, moves to 10, 20 and 30
    // times step_, release at 30, then back to -1.
    if (phase_ >= 0) {
        if (phase_ == 0) input.PointerDown(0, at_);
        if (phase_ >= 1 && phase_ <= 3) input.PointerMove(0, at_ + step_ * static_cast<float>(phase_ * 10));
        if (phase_ == 4) input.PointerUp(0, at_ + step_ * 30);
        phase_ = phase_ == 4 ? -1 : phase_ + 1;
        return;
    }
    if (board.HasPendingWork()) return;
    if (scene_.gameOverUI->IsShow()) {
        Button* next = scene_.gameOverUI->adsButton->GetNode().ActiveSelf() ? scene_.gameOverUI->adsButton
                                                                            : scene_.gameOverUI->replayButton;
        next->Press();
        return;
    }
    if (board.bState != BoardState::Free) return;
    auto moves = AllowedMoves(board);
    if (moves.empty()) return;
    DragChoice c = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(policy_)];
    at_ = world_.Camera().WorldToScreen(board.GetEmptyCardByRowColumn(c.row, c.column)->GetNode().Position());
    step_ = DragStep(c.direction);
    phase_ = 0;
    ++moves_;
}

}  // namespace torvane
