/*
 * Alternates between cards laid by the script and moves made by the player. The creation sequences
 * make cards, record them in `realList` and move them to fixed cells; the record hooks compare a
 * reached level with the stored maximum and start the next GuideUI sequence at chosen levels.
 * Because a hook reacts to new maxima, ResetPlayerData has to zero them before the tutorial can be
 * played again.
 */
#include "tutorial/GuideBoard.h"

#include "board/EmptyCard.h"
#include "board/Rules.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "services/SoundType.h"
#include "tutorial/GuideRealCard.h"
#include "tutorial/GuideUI.h"

#include <algorithm>

namespace torvane {

void GuideBoard::InitCell(EmptyCard& cell, int r, int c) {
    cell.GuideInit(r, c, this);
}

void GuideBoard::RemoveRealCard(GuideRealCard* rc) {
    // The entry is removed while its handle can still be compared with the card, before the node
    // is destroyed. `rc` must not be null.
    std::erase_if(realList, [&](const Handle<GuideRealCard>& h) { return h.Get() == rc; });
    rc->GetNode().Destroy();
}

void GuideBoard::ClearRealCard() {
    for (auto& card : realList)
        if (GuideRealCard* rc = card.Get()) rc->GetNode().Destroy();
    realList.clear();
    // The cells keep their own handles to the cards; clearing them makes CardLyingOn report an
    // empty board at once.
    for (EmptyCard* cell : emptyList) cell->guideRealCard = nullptr;
}

void GuideBoard::ResetPlayerData() {
    score = stepCount = 0;
    maxCoinLevel = maxSpearLevel = maxKilledCoinLevel = maxKilledShieldLevel = 0;
}

GuideRealCard* GuideBoard::CreateRealCard(CardType ct, int level, bool lockCard) {
    Node* node = CreateItem(realCardPrefab, *realCardRoot);
    GuideRealCard* card = node ? node->GetComponent<GuideRealCard>() : nullptr;
    if (!card) return nullptr;
    // The board is assigned before Init, so the card already knows it there.
    card->board = this;
    card->Init(ct, level, lockCard);
    realList.push_back(card);
    return card;
}

void GuideBoard::PlaceCard(GuideRealCard* card, int r, int c) {
    // The sound plays even when the card is null; only the move is skipped.
    PlaySound(Name(SoundType::Card));
    if (card) card->MoveToEmpty(GetEmptyCardByRowColumn(r, c));
}

Sequence GuideBoard::CreatePair(CardType ct, int freeRow, int freeColumn, int lockedRow, int lockedColumn) {
    // Handles, since a card may be destroyed during the wait; the second PlaceCard then gets null
    // and moves nothing.
    Handle<GuideRealCard> free = CreateRealCard(ct, 1, false);
    Handle<GuideRealCard> locked = CreateRealCard(ct, 1, true);
    PlaceCard(free.Get(), freeRow, freeColumn);
    co_await Wait(0.1);
    PlaceCard(locked.Get(), lockedRow, lockedColumn);
    co_await Wait(0.2);
}

Sequence GuideBoard::Create2CoinCard() {
    // Unlike the other creations, this one leaves bState untouched.
    return CreatePair(CardType::Coin, 3, 3, 3, 4);
}

// The state is set as the sequence is made, which is when the script starts it.
Sequence GuideBoard::Create2SpearCard() {
    bState = BoardState::Porcessing;
    return CreatePair(CardType::Spear, 3, 2, 3, 3);
}

Sequence GuideBoard::Create2SpearCard2() {
    bState = BoardState::Porcessing;
    return CreatePair(CardType::Spear, 1, 4, 2, 4);
}

Sequence GuideBoard::CreateShieldCard() {
    // This function is itself a coroutine, so the state is set when its body runs, not in a plain
    // call as for the Spear pairs.
    bState = BoardState::Porcessing;
    PlaceCard(CreateRealCard(CardType::Shield, 3, false), 3, 3);
    co_await Wait(0.2);
}

CardBase* GuideBoard::CardLyingOn(const EmptyCard& cell) const {
    return cell.guideRealCard.Get();
}

void GuideBoard::AddScore(int coinLevel) {
    int points = CoinScore(coinLevel);
    score += points;
    services.records->AddTotalScore(points);
    if (guideUI) guideUI->UpdateScore(score);
    // The lifetime total grows by the points of this Coin, but the best score is compared with the
    // whole run: at 30 plus 10 points, 10 goes to the first and 40 to the second.
    services.records->UpdateHightScore(score);
}

void GuideBoard::HideHand() {
    if (guideUI && guideUI->tweenPos) guideUI->tweenPos->SetActive(false);
}

void GuideBoard::UpdateMaxCoinLevel(int level) {
    // Passes each level at most once between resets. The maximum is stored even without a guideUI.
    if (maxCoinLevel >= level) return;
    maxCoinLevel = level;
    if (level == 2 && guideUI) {
        HideHand();
        GetNode().StartSequence(guideUI->Guide2());
    }
}

void GuideBoard::UpdateMaxSpearLevel(int level) {
    // The second level-2 Spear: the player goes on to merge it into the first, without a new line.
    if (maxSpearLevel == level && level == 2) {
        HideHand();
        bState = BoardState::Free;
    }
    // The first level-2 Spear finds a lower maximum and goes on to Guide3; the second finds 2 and
    // stops here, so Guide3 is not started again.
    if (maxSpearLevel >= level) return;
    maxSpearLevel = level;
    if (!guideUI) return;
    if (level == 3) {
        GetNode().StartSequence(guideUI->Guide5());
    } else if (level == 2) {
        HideHand();
        GetNode().StartSequence(guideUI->Guide3());
    }
}

void GuideBoard::UpdateMaxKCoinLevel(int level) {
    if (maxKilledCoinLevel >= level) return;
    maxKilledCoinLevel = level;
    if (level == 2 && guideUI) {
        HideHand();
        GetNode().StartSequence(guideUI->Guide4());
    }
}

void GuideBoard::UpdateMaxKShieldLevel(int level) {
    if (maxKilledShieldLevel >= level) return;
    maxKilledShieldLevel = level;
    // Level 3 is the level at which CreateShieldCard makes its card, so destroying that Shield
    // starts Guide6.
    if (level == 3 && guideUI) {
        HideHand();
        GetNode().StartSequence(guideUI->Guide6());
    }
}

Node* GuideBoard::ScoreLabel() const {
    // Null when the guide or its score text is missing, so callers have to test it.
    return guideUI && guideUI->scoreText ? &guideUI->scoreText->GetNode() : nullptr;
}

}  // namespace torvane
