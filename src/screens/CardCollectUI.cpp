/*
 * Shows the card collection as a grid of faces, with a tinted question mark in place of a face not
 * yet collected. Show calls UpdateItems, which walks GameCtrl's cardCollectList, takes new items
 * from CreateLevelItem and lets CardCollectItem::Init draw each entry. Items are kept in cctems
 * between showings and matched to entries by index, so Init has to overwrite whatever the previous
 * showing left in them.
 */
#include "screens/CardCollectUI.h"

#include "board/IconCtrl.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/CardCollect.h"
#include "progress/GameCtrl.h"
#include "screens/ButtonSound.h"
#include "screens/ItemList.h"
#include "screens/Layout.h"
#include "screens/ScreenFrame.h"
#include "services/FormatComposite.h"
#include "services/Localization.h"

#include <string>

namespace torvane {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kYellow{1, 0.9215686f, 0.01568628f, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

// Tells the kind of an uncollected card by colour alone; a kind without a case of its own gets an
// untinted white mark.
Color QuestionMarkTint(CardType ct) {
    switch (ct) {
        case CardType::Coin:
            return kYellow;
        case CardType::Spear:
            return kGreen;
        case CardType::Shield:
            return kRed;
        default:
            return kWhite;
    }
}

}  // namespace

void CardCollectItem::Init(const CardCollect& cc) {
    IconCtrl& icons = Singleton<IconCtrl>::Instance();
    if (cc.isCollect) {
        // The string table needs one format per kind under "CardCollect" followed by the kind's
        // name. The level goes into placeholder {0}, so the nine levels of a kind share one
        // format.
        std::string format =
            Singleton<Localization>::Instance().GetString("CardCollect" + std::string(Name(cc.ct)));
        std::string level = std::to_string(cc.cardLevel);
        if (nameText) nameText->text = FormatComposite(format, {level});
        if (cardIcon) {
            cardIcon->sprite = icons.GetIcon(cc.ct, cc.cardLevel);
            // Clears the question mark's tint, which would otherwise colour the face once a card
            // is collected and its item reused.
            cardIcon->color = kWhite;
        }
    } else {
        if (cardIcon) {
            cardIcon->sprite = icons.qMark;
            cardIcon->color = QuestionMarkTint(cc.ct);
        }
        // The name stays blank until the card is collected; clearing it also removes text from an
        // earlier use of the item.
        if (nameText) nameText->text.clear();
    }
}

Node& CardCollectItem::BuildTemplate(World& world, Node& parent) {
    Node& node = layout::Element(world, parent, "CardCollectItem", {0, 1}, {228, 112});
    auto& item = node.AddComponent<CardCollectItem>();
    layout::Picture(world, node, "Plate", "UI/Art/UI/ItemPlate", {0.5f, 0.5f}, {228, 112});
    item.cardIcon = &layout::Picture(world, node, "CardIcon", "", {0, 0.5f}, {66, 92}, {46, 4});
    // Keeps the proportions of the sprite, as faces and the question mark share the same 66 x 92
    // frame.
    item.cardIcon->preserveAspect = true;
    item.nameText = &layout::Label(world, node, "NameText", "", 24, {0, 0.5f}, {136, 96}, {150, 4},
                                   TextAnchor::MiddleLeft);
    return node;
}

void CardCollectUI::Init() {
    BasePanelUI::Init();
    // Starts hidden by switching off the root, not the panel node that carries this component.
    if (rootRect) rootRect->GetNode().SetActive(false);
}

void CardCollectUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    backBtn->onClick.AddListener([this] {
        PlayButtonSound(SoundType::ButtonClick1);
        Hide();
    });
}

void CardCollectUI::Show() {
    BasePanelUI::Show();
    UpdateItems();
}

void CardCollectUI::UpdateItems() {
    // Calls the shared template, which the member of the same name hides from unqualified lookup.
    torvane::UpdateItems(
        Singleton<GameCtrl>::Instance().cardCollectList, cctems, [this] { return CreateLevelItem(); },
        [](CardCollectItem& item, const CardCollect& cc) { item.Init(cc); });
}

CardCollectItem* CardCollectUI::CreateLevelItem() {
    // Without a grid there is no parent for an item; the null makes the template stop before it
    // touches cctems.
    if (!gridTsf) return nullptr;
    Node* node = CreateItem(itemPrefab, *gridTsf);
    return node ? node->GetComponent<CardCollectItem>() : nullptr;
}

CardCollectUI& CardCollectUI::Build(World& world, Node& canvas) {
    Node& panel = layout::Filling(world, canvas, "CardCollectUI");
    // Kept inactive while the fields are filled in: BtnEvent dereferences backBtn unchecked.
    panel.SetActive(false);
    auto& ui = panel.AddComponent<CardCollectUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    ui.backBtn = &layout::ScreenFrame(world, root, "Collection_Title", "Collection_Back");
    // 27 faces in three columns, so each kind fills three rows.
    Node& grid = layout::Element(world, root, "Grid", {0.5f, 0.5f}, {712, 9 * 118}, {0, 8});
    // Three cells of 228 and two gaps of 14 make exactly 712, and nine rows of 112 plus 6 make
    // 1062, the size of the grid element.
    grid.AddComponent<GridLayoutGroup>(Vec2{228, 112}, Vec2{14, 6}, 3).childAlignment =
        TextAnchor::UpperCenter;
    ui.gridTsf = &grid;
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
