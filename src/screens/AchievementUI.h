// The achievements screen: one item per achievement in the order of the achievement table, its
// condition text on a plate that is yellow once the achievement is complete and white before.
// Items are made on the first showing and reused afterwards; showing the screen clears the flag of
// new achievements.
#pragma once

#include "engine/Component.h"
#include "engine/Templates.h"
#include "ui/BasePanelUI.h"

#include <vector>

namespace torvane {

struct AchievementData;
class Button;
class Image;
class Node;
class Text;
class World;

class AchievementItem : public Component {
  public:
    Text* conditionText = nullptr;
    Image* achievementImage = nullptr;

    void Init(const AchievementData& ad);

    static constexpr const char* kTemplate = "UI/Item/AchievementItem";
    static Node& BuildTemplate(World& world, Node& parent);
};

class AchievementUI : public BasePanelUI {
  public:
    Button* backBtn = nullptr;
    Button* BackButton() const override { return backBtn; }
    Node* gridTsf = nullptr;
    std::vector<AchievementItem*> achievementItems;
    TemplateRef itemPrefab{AchievementItem::kTemplate};

    void Init() override;
    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;
    void UpdateItems();
    AchievementItem* CreateLevelItem();

    static AchievementUI& Build(World& world, Node& canvas);
};

}  // namespace torvane
