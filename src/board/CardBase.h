// What every card of a board shares, on the main board and on the tutorial's: kind and level, the
// pictures, the drag handling that turns a drag into a direction, the refusal shake, the painting,
// the landing effects, the flight of a collected coin to the score label, laying the card on a cell,
// and the rule table applied to a judged drag. What a successful move then does to the board (and
// which link of a cell a card takes) is the subclass's.
#pragma once

#include "board/BoardTypes.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/Vector.h"

namespace torvane {

class CardGrid;
class EmptyCard;
class Node;
class Image;
class Text;

class CardBase : public Component, public PointerHandler {
public:
    CardType cardType = CardType::None;
    int level = 1;
    EmptyCard* emptyCard = nullptr;
    Image* iconBg = nullptr;
    Image* icon = nullptr;
    Text* levelText = nullptr;

    bool dragAction = false;
    float dragMinDis = 10;
    Vec2 dragStartPos;
    float difValueY = 0;
    float difValueX = 0;
    MoveDirection moveDirection = MoveDirection::Left;

    TemplateRef kShieldEffectPrefab;
    TemplateRef kCoinEffectPrefab;
    TemplateRef combineSpearPrefab;
    TemplateRef combineCoinPrefab;
    TemplateRef getCoinEffect;

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void JudgeDirection(float valueX, float valueY, bool minValue);
    // A move asked from the keyboard: judged as a drag of one threshold in `md` would be, and only
    // while the board takes input.
    void PushToward(MoveDirection md);
    void JudgeCanMove();
    void CanNotMove();
    // Lays the card on cell `ec` (the only operation that links cards and cells) and tweens it there.
    void MoveToEmpty(EmptyCard* ec);
    // Called on the target of a successful move: hides it and takes it off its board and cell.
    void Combined();
    virtual void Move(EmptyCard* nextEmptyCard, bool updateRc) = 0;

    void UpdateRealCard();
    void ChangeCardType(CardType ct, int _level);
    void CreateEffect(PlayUITipType type, Node& root);
    // Starts the flight of the collected coin `rc` and returns the flying copy. The flight runs on
    // the copy itself, so it ends and scores even if this card is removed meanwhile.
    Node* GetCoinCardEffect(CardBase& rc);

    virtual CardGrid& Grid() const = 0;

protected:
    // True when this card may not be dragged at all (a Shield); logs why.
    virtual bool RefusesDrag();
    // True when this card refuses to move in any direction, before its neighbour is looked at.
    virtual bool RefusesMove() { return false; }
    // The card of this card's board lying on `cell`, or nullptr.
    CardBase* CardOn(const EmptyCard& cell) const;
    // Makes this card (or, with `occupied` false, no card) the occupant of `cell` on this card's board.
    virtual void SetOccupant(EmptyCard& cell, bool occupied) = 0;
    virtual void RemoveFromBoard() = 0;
    // The main board raises its Spear record before the merged card moves, the guided board after.
    virtual bool ReportsSpearMergeAfterMove() const { return false; }
    void PaintBackground();
    void PaintLevelAndFace();
    // The move of the card's picture into a cell, shared by the deal, the moves and the entries.
    void TweenToCell(const EmptyCard& ec);
};

}  // namespace torvane
