#include "board/RealCard.h"

#include "board/Board.h"
#include "board/EmptyCard.h"
#include "board/Rules.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "services/SoundType.h"

namespace torvane {

CardGrid& RealCard::Grid() const { return *board; }

void RealCard::Init(CardType ct, int _level) {
    cardType = ct;
    level = _level;
    board->AddCardCount(ct);
    switch (ct) {
        case CardType::Shield: board->UpdateMaxShieldLevel(level); break;
        case CardType::Spear: board->UpdateMaxSpearLevel(level); break;
        case CardType::Coin: board->UpdateMaxCoinLevel(level); break;
        case CardType::None: break;
    }
    PaintBackground();
    UpdateRealCard();
}

void RealCard::MoveToEmpty(EmptyCard* ec) {
    if (!ec) {
        Log::Error("board", "ec is null");
        return;
    }
    std::string from = emptyCard ? emptyCard->GetNode().Name() : "null";
    if (emptyCard) emptyCard->realCard = nullptr;
    emptyCard = ec;
    ec->realCard = this;
    TweenToCell(*ec);
    Log::Info("board", "{} move to target {}", from, ec->GetNode().Name());
}

void RealCard::JudgeCanMove() {
    EmptyCard* next = board->GetEmptyCardByDirection(emptyCard->row, emptyCard->column, moveDirection);
    if (!next) {
        Log::Info("board", "当前卡片是边界，边界外无卡片");
        CanNotMove();
        return;
    }
    RealCard* target = next->realCard.Get();
    if (!target) {  // cannot happen on a full board; refuse rather than move into a hole
        CanNotMove();
        return;
    }
    Log::Info("board", "下个卡的类型{}  等级{}", Name(target->cardType), target->level);

    switch (JudgeRule(cardType, level, target->cardType, target->level)) {
        case MoveRule::MergeCoins:
            Log::Info("board", "金币升级");
            target->Combined();
            level += 1;
            board->UpdateMaxCoinLevel(level);
            Move(next, true);
            CreateEffect(PlayUITipType::MaxCoin, next->GetNode());
            board->PlaySound(Name(SoundType::MergeCoin));
            break;
        case MoveRule::DestroyShield: {
            Log::Info("board", "干掉盾牌");
            board->UpdateMaxKShieldLevel(target->level);
            target->Combined();
            Move(next, false);
            CreateEffect(PlayUITipType::KMaxShield, next->GetNode());
            bool loud = GetWorld().Random().Value() > 0.5;
            board->PlaySound(Name(loud ? SoundType::GetShield3 : SoundType::GetShield2));
            break;
        }
        case MoveRule::MergeSpears:
            target->Combined();
            level += 1;
            board->UpdateMaxSpearLevel(level);
            Move(next, true);
            CreateEffect(PlayUITipType::MaxSpear, next->GetNode());
            board->PlaySound(Name(SoundType::MergeSpear));
            break;
        case MoveRule::CollectCoin:
            board->UpdateMaxKCoinLevel(target->level);
            GetCoinCardEffect(*target);
            target->Combined();
            Move(next, false);
            CreateEffect(PlayUITipType::KMaxCoin, next->GetNode());
            board->PlaySound(Name(SoundType::GetCoin));
            break;
        case MoveRule::Refused:
            CanNotMove();
            break;
    }
}

void RealCard::Combined() {
    GetNode().SetActive(false);
    board->RemoveRealCard(this);
    if (emptyCard) emptyCard->realCard = nullptr;
}

void RealCard::Move(EmptyCard* nextEmptyCard, bool updateRc) {
    board->ChangeBoardState(BoardState::Porcessing);
    board->AddStep();
    GetOtherCanMoveCards();
    MoveToEmpty(nextEmptyCard);
    MoveOtherCards();
    if (updateRc) UpdateRealCard();
    board->StartRunSequence(GetNode(), board->CreateNewCard(moveDirection));
}

void RealCard::GetOtherCanMoveCards() {
    otherCardList.clear();
    int r = emptyCard->row, c = emptyCard->column;
    auto add = [&](int cellRow, int cellColumn) {
        EmptyCard* cell = board->GetEmptyCardByRowColumn(cellRow, cellColumn);
        if (!cell || !cell->realCard) return;
        Log::Info("board", "add {0}-{1}", cellRow, cellColumn);
        otherCardList.push_back(cell->realCard.Get());
    };
    switch (moveDirection) {
        case MoveDirection::Left:
            for (int i = c + 1; i <= board->col; ++i) add(r, i);
            break;
        case MoveDirection::Right:
            for (int i = c - 1; i >= 1; --i) add(r, i);
            break;
        case MoveDirection::Up:
            for (int i = r + 1; i <= board->row; ++i) add(i, c);
            break;
        case MoveDirection::Down:
            for (int i = r - 1; i >= 1; --i) add(i, c);
            break;
    }
}

void RealCard::MoveOtherCards() {
    if (otherCardList.empty()) return;
    Log::Info("board", "move other cards count {}", otherCardList.size());
    for (RealCard* card : otherCardList) card->MoveTo(moveDirection);
    Log::Info("board", "move other cards count end");
}

void RealCard::MoveTo(MoveDirection md) {
    MoveToEmpty(board->GetEmptyCardByDirection(emptyCard->row, emptyCard->column, md));
}

}  // namespace torvane
