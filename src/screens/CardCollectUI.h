// The collection screen: one item per collectable card face (Spear, then Coin, then Shield, levels 1
// to 9), showing the face and its name once the player has seen it, and before that a question mark
// tinted by kind (yellow Coin, green Spear, red Shield). Items are made on the first showing and
// reused afterwards.
#pragma once

#include "engine/Component.h"
#include "engine/Templates.h"
#include "ui/BasePanelUI.h"

#include <vector>

namespace torvane {

struct CardCollect;
class Button;
class Image;
class Node;
class Text;
class World;

class CardCollectItem : public Component {
  public:
    Text* nameText = nullptr;
    Image* cardIcon = nullptr;

    void Init(const CardCollect& cc);

    static constexpr const char* kTemplate = "UI/Item/CardCollectItem";
    static Node& BuildTemplate(World& world, Node& parent);
};

class CardCollectUI : public BasePanelUI {
  public:
    Button* backBtn = nullptr;
    Button* BackButton() const override { return backBtn; }
    Node* gridTsf = nullptr;
    std::vector<CardCollectItem*> cctems;
    TemplateRef itemPrefab{CardCollectItem::kTemplate};

    void Init() override;
    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;
    void UpdateItems();
    CardCollectItem* CreateLevelItem();

    static CardCollectUI& Build(World& world, Node& canvas);
};

}  // namespace torvane
