/*
 * Fills a two-column grid with one plate per achievement and refreshes the plates whenever the
 * screen is shown. Build lays out the panel, and Show runs UpdateItems, which gets plates from
 * CreateLevelItem as needed and passes each entry to AchievementItem::Init. The plates stay in
 * achievementItems, so plate i stands for entry i of the AchievementCtrl list.
 */
#include "screens/AchievementUI.h"

#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/AchievementCtrl.h"
#include "screens/ButtonSound.h"
#include "screens/ItemList.h"
#include "screens/Layout.h"
#include "screens/ScreenFrame.h"

namespace torvane {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kYellow{1, 0.9215686f, 0.01568628f, 1};

}  // namespace

void AchievementItem::Init(const AchievementData& ad) {
    if (conditionText) conditionText->text = ad.conditionStr;
    // Sets the colour in both cases, because a reused plate still carries the tint of its last
    // showing.
    if (achievementImage) achievementImage->color = ad.isComplete ? kYellow : kWhite;
}

Node& AchievementItem::BuildTemplate(World& world, Node& parent) {
    Node& node = layout::Element(world, parent, "AchievementItem", {0, 1}, {340, 58});
    auto& item = node.AddComponent<AchievementItem>();
    item.achievementImage = &node.AddComponent<Image>("UI/Art/UI/ItemPlate");
    item.achievementImage->raycastTarget = false;
    layout::Picture(world, node, "Trophy", "UI/Art/UI/IconTrophy", {0, 0.5f}, {40, 40}, {32, 3});
    item.conditionText = &layout::Label(world, node, "ConditionText", "", 19, {0, 0.5f}, {276, 56}, {194, 3},
                                        TextAnchor::MiddleLeft);
    return node;
}

void AchievementUI::Init() {
    BasePanelUI::Init();
    // Hides the root child and leaves the panel's own node active.
    if (rootRect) rootRect->GetNode().SetActive(false);
}

void AchievementUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    backBtn->onClick.AddListener([this] {
        Hide();
        PlayButtonSound(SoundType::ButtonClick1);
    });
}

void AchievementUI::Show() {
    BasePanelUI::Show();
    UpdateItems();
    Singleton<AchievementCtrl>::Instance().SetHaveNew(false);
}

void AchievementUI::UpdateItems() {
    // The qualifier is needed: inside the class, the plain name finds this member and not the
    // template in ItemList.h.
    torvane::UpdateItems(
        Singleton<AchievementCtrl>::Instance().dataList, achievementItems,
        [this] { return CreateLevelItem(); },
        [](AchievementItem& item, const AchievementData& ad) { item.Init(ad); });
}

AchievementItem* AchievementUI::CreateLevelItem() {
    // A null result ends the fill at this entry, and the next showing tries again from there.
    if (!gridTsf) return nullptr;
    Node* node = CreateItem(itemPrefab, *gridTsf);
    return node ? node->GetComponent<AchievementItem>() : nullptr;
}

AchievementUI& AchievementUI::Build(World& world, Node& canvas) {
    Node& panel = layout::Filling(world, canvas, "AchievementUI");
    // Inactive until backBtn and gridTsf are set, since BtnEvent uses backBtn without a null
    // check.
    panel.SetActive(false);
    auto& ui = panel.AddComponent<AchievementUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    ui.backBtn = &layout::ScreenFrame(world, root, "Achievement_Title", "Achievement_Back");
    // 34 items in two columns between the title and the back button.
    Node& grid = layout::Element(world, root, "Grid", {0.5f, 0.5f}, {700, 17 * 60}, {0, -8});
    // Two cells of 340 plus the gap of 16 take 696 of the 700 units; a row is 58 plus 2, so 17
    // rows take 1020.
    grid.AddComponent<GridLayoutGroup>(Vec2{340, 58}, Vec2{16, 2}, 2).childAlignment =
        TextAnchor::UpperCenter;
    ui.gridTsf = &grid;
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
