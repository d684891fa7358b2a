/*
 * Turns a pointer drag or a keyboard push into one direction, looks up the neighbouring card and
 * carries out what the rule table says about the pair. Both inputs pass through JudgeDirection()
 * to JudgeCanMove(), which takes the target off the board and leaves the step itself to the
 * subclass's Move(). Input counts only while the grid's bState is Free, and dragAction closes a
 * drag once it has been judged. A collected coin lives on as a separate flying copy, registered
 * with the grid, and scores when that copy arrives or when the grid lands it early.
 */
#include "board/CardBase.h"

#include "board/BoardPorts.h"
#include "board/CardGrid.h"
#include "board/EmptyCard.h"
#include "board/Rules.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderers.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/SoundType.h"

#include <cmath>
#include <string>

namespace torvane {
namespace {

constexpr double kCardMoveSeconds = 0.2;

// The cards live in the canvas, so the refusal shake's 30 is canvas units: a fifth of a cell.
constexpr float kRefusalShakeStrength = 30.0f;

std::string PositionText(Vec2 p) { return fmt::format("({:.1f}, {:.1f})", p.x, p.y); }

// The second half of a coin's flight: it grows, pauses, then flies into the score label. The copy
// carries this sequence, so nothing but the copy and the board has to outlive it; a board that
// leaves its run lands the coins still flying itself.
Sequence CoinFlight(Node& copy, Handle<CardGrid> grid, TemplateRef scoreEffect) {
    co_await EndOfFrame();
    World& world = copy.GetWorld();
    Node* label = grid ? grid->ScoreLabel() : nullptr;
    Node* layer = grid ? grid->FlightLayer() : nullptr;
    // It grows where the Coin was, so it must be drawn above the board from the start.
    if (Node* above = layer ? layer : label) copy.SetParent(*above, true);
    // Growing takes 0.2 s of the 0.3 s wait, which leaves a pause of 0.1 s; with the 0.5 s flight
    // the coin scores about 0.8 s after the sequence resumes.
    world.Tweens().Scale(copy, Vec3{2, 2, 2}, 0.2);
    co_await Wait(0.3);
    // Asked again because the board or its label may have changed during the wait.
    label = grid ? grid->ScoreLabel() : nullptr;
    // Without a label the copy tweens to its parent's origin. If it still hangs under its cell it
    // is there already, but the tween must run all the same, since its completion does the
    // scoring.
    Tween& fly = label ? world.Tweens().Move(copy, label->Position(), 0.5)
                       : world.Tweens().LocalMove(copy, Vec3::Zero(), 0.5);
    Handle<Node> copyHandle(&copy);
    fly.OnComplete([copyHandle, grid, scoreEffect] {
        Node* flying = copyHandle.Get();
        CardGrid* board = grid.Get();
        // TakeCoinFlight() removes the entry as it returns the level, so a coin scores once even
        // if LandCoinFlights() got to it first.
        std::optional<int> coinLevel = board && flying ? board->TakeCoinFlight(*flying) : std::nullopt;
        if (!coinLevel) return;  // landed already
        Node* parent = flying->Parent();
        flying->Destroy();
        Node* effectParent = board->ScoreLabel() ? board->ScoreLabel() : parent;
        if (effectParent) {
            if (Node* effect = CreateItem(scoreEffect, *effectParent)) {
                // The effect's sprite is built at its canvas size divided by 80, so this scale
                // restores it: 336 / 80 = 4.2, and 4.2 * 80 = 336. Change it together with the
                // effect table in BoardScene.cpp.
                effect->SetLocalScale(Vec3{80, 80, 80});
                effect->SetLocalPosition(Vec3::Zero());
                effect->SetActive(true);
            }
        }
        board->PlaySound(Name(SoundType::GetCoinScore));
        // Stands outside the effect's checks, so the coin scores even when no effect could be
        // created.
        board->AddScore(*coinLevel);
    });
}

}  // namespace

bool CardBase::RefusesDrag() {
    if (cardType != CardType::Shield) return false;
    Log::Info("board", "盾牌不可操作呢");
    return true;
}

void CardBase::OnBeginDrag(const PointerEvent& e) {
    if (Grid().bState != BoardState::Free) {
        Log::Info("board", "当前板子的状态是：{}", Name(Grid().bState));
        // A drag that starts while the board is busy is over for this card: judging it later, once
        // the board is free, would measure from a stale start and move a card nobody aimed.
        dragAction = true;
        return;
    }
    Log::Info("board", "开始拖拽 {}", PositionText(e.position));
    dragStartPos = e.position;
    dragAction = false;
}

// Runs repeatedly during a drag and measures from its start each time. From (100, 100), a pointer
// at (92, 100) gives x = 8, below the threshold of 10, and nothing happens; at (85, 103) it gives
// x = 15, y = -3, and the card is judged to the left.
void CardBase::OnDrag(const PointerEvent& e) {
    if (Grid().bState != BoardState::Free || dragAction) return;
    difValueX = dragStartPos.x - e.position.x;
    difValueY = dragStartPos.y - e.position.y;
    JudgeDirection(difValueX, difValueY, true);
}

void CardBase::OnEndDrag(const PointerEvent& e) {
    if (Grid().bState != BoardState::Free) {
        Log::Info("board", "当前板子的状态是：{}", Name(Grid().bState));
        return;
    }
    if (!dragAction) {
        difValueX = dragStartPos.x - e.position.x;
        difValueY = dragStartPos.y - e.position.y;
        // On release the threshold is waived, so a short flick that OnDrag() passed over still
        // counts: 4 units to the right give x = -4, which is Right.
        JudgeDirection(difValueX, difValueY, false);
    }
    Log::Info("board", "拖拽ing {}", PositionText(e.position));
}

void CardBase::JudgeDirection(float valueX, float valueY, bool minValue) {
    // Comes before the threshold, so a card that may not be dragged shakes at the first movement,
    // and dragAction keeps the same drag from shaking it again.
    if (RefusesDrag()) {
        CanNotMove();
        dragAction = true;
        return;
    }
    if (minValue && std::abs(valueY) < dragMinDis && std::abs(valueX) < dragMinDis) return;
    MoveDirection dir;
    // The longer axis wins, and a tie goes to the horizontal: x = 12, y = 12 gives Left. Pointer y
    // grows upward, so a positive start minus end means Down.
    if (std::abs(valueY) > std::abs(valueX)) {
        dir = valueY > 0 ? MoveDirection::Down : MoveDirection::Up;
    } else {
        dir = valueX > 0 ? MoveDirection::Left : MoveDirection::Right;
    }
    // JudgeCanMove() takes the direction from this field, so it must be set first.
    moveDirection = dir;
    dragAction = true;
    Log::Info("board", "移动方向 {}", Name(dir));
    JudgeCanMove();
}

CardBase* CardBase::CardOn(const EmptyCard& cell) const {
    return Grid().CardLyingOn(cell);
}

void CardBase::PushToward(MoveDirection md) {
    // JudgeDirection() does not look at the board state itself, so the check has to be made here.
    if (Grid().bState != BoardState::Free) {
        Log::Info("board", "当前板子的状态是：{}", Name(Grid().bState));
        return;
    }
    // A drag measures start minus end: a drag to the left gives a positive x, one downward a positive y.
    float x = 0, y = 0;
    switch (md) {
        case MoveDirection::Left:
            x = dragMinDis;
            break;
        case MoveDirection::Right:
            x = -dragMinDis;
            break;
        case MoveDirection::Up:
            y = -dragMinDis;
            break;
        case MoveDirection::Down:
            y = dragMinDis;
            break;
    }
    JudgeDirection(x, y, false);
}

void CardBase::JudgeCanMove() {
    if (RefusesMove() || !emptyCard) {
        CanNotMove();
        return;
    }
    CardGrid& board = Grid();
    EmptyCard* next = board.GetEmptyCardByDirection(emptyCard->row, emptyCard->column, moveDirection);
    // A null neighbour, beyond the grid's edge, also gives a null target, so past the check below
    // both pointers are valid.
    CardBase* target = next ? CardOn(*next) : nullptr;
    if (!target) {
        // An empty cell counts as the border: the main board never has one when it takes input, the
        // guided board mostly has them.
        Log::Info("board", "当前卡片是边界，边界外无卡片");
        CanNotMove();
        return;
    }
    Log::Info("board", "下个卡的类型{}  等级{}", Name(target->cardType), target->level);

    switch (JudgeRule(cardType, level, target->cardType, target->level)) {
        case MoveRule::MergeCoins:
            Log::Info("board", "金币升级");
            // Combined() empties the target's cell, so in each case it comes before Move();
            // afterwards it would clear the cell this card has just taken.
            target->Combined();
            level += 1;
            board.UpdateMaxCoinLevel(level);
            // The two merges pass true because this card's level has changed; the two removals
            // pass false because it has not.
            Move(next, true);
            CreateEffect(PlayUITipType::MaxCoin, next->GetNode());
            board.PlaySound(Name(SoundType::MergeCoin));
            break;
        case MoveRule::DestroyShield: {
            Log::Info("board", "干掉盾牌");
            board.UpdateMaxKShieldLevel(target->level);
            target->Combined();
            Move(next, false);
            CreateEffect(PlayUITipType::KMaxShield, next->GetNode());
            bool loud = GetWorld().Random().Value() > 0.5;
            board.PlaySound(Name(loud ? SoundType::GetShield3 : SoundType::GetShield2));
            break;
        }
        case MoveRule::MergeSpears:
            target->Combined();
            level += 1;
            if (!ReportsSpearMergeAfterMove()) board.UpdateMaxSpearLevel(level);
            Move(next, true);
            if (ReportsSpearMergeAfterMove()) board.UpdateMaxSpearLevel(level);
            CreateEffect(PlayUITipType::MaxSpear, next->GetNode());
            board.PlaySound(Name(SoundType::MergeSpear));
            break;
        case MoveRule::CollectCoin:
            board.UpdateMaxKCoinLevel(target->level);
            // Starts the flight while the Coin still lies on its cell, since the copy takes its
            // place, picture and level from it.
            GetCoinCardEffect(*target);
            target->Combined();
            Move(next, false);
            CreateEffect(PlayUITipType::KMaxCoin, next->GetNode());
            board.PlaySound(Name(SoundType::GetCoin));
            break;
        case MoveRule::Refused:
            CanNotMove();
            break;
    }
}

void CardBase::MoveToEmpty(EmptyCard* ec) {
    if (!ec) {
        Log::Error("board", "ec is null");
        return;
    }
    std::string from = emptyCard ? emptyCard->GetNode().Name() : "null";
    // The old cell is released before the new one is claimed, so a card laid on its own cell again
    // still ends up as its occupant. Occupancy changes at once, while the picture needs 0.2 s to
    // follow. A card that is new to the board has no old cell.
    if (emptyCard) SetOccupant(*emptyCard, false);
    emptyCard = ec;
    SetOccupant(*ec, true);
    TweenToCell(*ec);
    Log::Info("board", "{} move to target {}", from, ec->GetNode().Name());
}

void CardBase::Combined() {
    GetNode().SetActive(false);
    RemoveFromBoard();
    // Only the cell's side of the link is cleared here; emptyCard itself is left as it was.
    if (emptyCard) SetOccupant(*emptyCard, false);
}

void CardBase::CanNotMove() {
    Node& node = GetNode();
    Handle<CardBase> self(this);
    node.GetWorld()
        .Tweens()
        .Shake(node, 0.5, kRefusalShakeStrength, 100, 0, true)
        .OnComplete([self] {
            // The cell is read when the shake ends, so a card that was given another cell
            // meanwhile goes to that one. The handle covers a card that is gone by then.
            CardBase* card = self.Get();
            if (card && card->emptyCard) {
                card->GetWorld().Tweens().Move(card->GetNode(), card->emptyCard->GetNode().Position(), 0.1);
            }
        });
    Grid().PlaySound(Name(SoundType::CanNotDrag));
}

void CardBase::PaintBackground() {
    if (cardType == CardType::None || !iconBg) return;
    iconBg->sprite = Grid().services.faces->Background(cardType);
}

void CardBase::PaintLevelAndFace() {
    if (levelText) levelText->text = std::to_string(level);
    if (icon) icon->sprite = Grid().services.faces->GetIcon(cardType, level);
}

// Unlike ChangeCardType(), this also reports the card's kind and level to the collection records.
void CardBase::UpdateRealCard() {
    PaintLevelAndFace();
    Grid().services.records->UpdateCardCollect(cardType, level);
}

void CardBase::ChangeCardType(CardType ct, int _level) {
    // Both fields are set before painting, because the paint methods read them.
    level = _level;
    cardType = ct;
    PaintBackground();
    PaintLevelAndFace();
    Log::Info("board", "change card type");
}

void CardBase::CreateEffect(PlayUITipType type, Node& root) {
    const TemplateRef* effect = nullptr;
    switch (type) {
        case PlayUITipType::MaxSpear: effect = &combineSpearPrefab; break;
        case PlayUITipType::MaxCoin: effect = &combineCoinPrefab; break;
        case PlayUITipType::KMaxCoin: effect = &kCoinEffectPrefab; break;
        case PlayUITipType::KMaxShield: effect = &kShieldEffectPrefab; break;
        default: return;
    }
    Node* copy = CreateItem(*effect, Grid().GetNode());
    if (!copy) return;
    // Matches the scale in BoardScene.cpp's effect table: a 180-unit effect is built at 180 / 50 =
    // 3.6 units.
    copy->SetLocalScale(Vec3{50, 50, 50});
    // `root` is a cell under the grid object, while the copy hangs under the board. The local
    // position carries over only because the grid object sits at the board's origin, unscaled.
    copy->SetLocalPosition(root.LocalPosition());
    copy->SetActive(true);
}

Node* CardBase::GetCoinCardEffect(CardBase& rc) {
    if (!rc.emptyCard) return nullptr;
    World& world = GetWorld();
    Node& copy = world.CreateNode("CoinFlight", &rc.emptyCard->GetNode());
    // A free sprite rather than a laid-out image: the copy must keep its place on screen when it
    // changes parents, which a rect layout would not.
    if (rc.icon) {
        Vec2 size{};
        if (auto* rect = rc.icon->GetNode().GetComponent<RectTransform>()) size = rect->Size();
        auto& sprite = copy.AddComponent<SpriteRenderer>(rc.icon->sprite, size);
        sprite.color = rc.icon->color;
    }
    copy.SetLocalScale(Vec3::One());
    copy.SetLocalPosition(Vec3::Zero());
    // Registered before the sequence starts, because a copy the grid does not know would arrive
    // without scoring.
    Grid().AddCoinFlight(copy, rc.level);
    copy.StartSequence(CoinFlight(copy, Handle<CardGrid>(&Grid()), getCoinEffect));
    return &copy;
}

void CardBase::TweenToCell(const EmptyCard& ec) {
    // The target is read once, at the start, so the cells must already have been laid out.
    GetWorld().Tweens().Move(GetNode(), ec.GetNode().Position(), kCardMoveSeconds);
}

}  // namespace torvane
