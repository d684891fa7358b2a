// What every card of a board shares, on the main board and on the tutorial's: kind and level, the
// pictures, the drag handling that turns a drag into a direction, the refusal shake, the painting,
// the landing effects and the flight of a collected coin to the score label. What a move does is the
// subclass's JudgeCanMove.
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
    virtual void JudgeCanMove() = 0;
    void CanNotMove();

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
    void PaintBackground();
    void PaintLevelAndFace();
    // The move of the card's picture into a cell, shared by the deal, the moves and the entries.
    void TweenToCell(const EmptyCard& ec);
};

}  // namespace torvane
