/*
 * Lists the player's lifetime records, one row each, with name, value and icon. RowOf maps a
 * record type to its text keys, its GameCtrl getter and its card kind, and the three GetRecord
 * methods draw on that table. Build creates the rows and stores them in the panel's fields; Show
 * fills them anew from GameCtrl each time, so records made since the last visit appear.
 */
#include "screens/RecordUI.h"

#include "board/IconCtrl.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GameCtrl.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "screens/ScreenFrame.h"
#include "services/Localization.h"

#include <string_view>

namespace torvane {
namespace {

struct Row {
    std::string_view nameKey;
    std::string_view unitKey;
    // One getter serves both the number in the row and the level of the face shown.
    int (GameCtrl::*value)() const;
    CardType face;  // None: the row shows no face
};

// The record type's number is the index, so the table must keep the order of the RecordType
// values. With seven rows, 0 to 6 give a row, while -1 or 7 gives nullptr. The table is static, so
// the returned pointer stays valid.
const Row* RowOf(RecordType rt) {
    static const Row rows[] = {
        {"HightScore", "r_score", &GameCtrl::HightScore, CardType::None},
        {"MaxStepCount", "r_step", &GameCtrl::MaxStepCount, CardType::None},
        {"MaxSpearLevel", "r_level", &GameCtrl::MaxSpearLevel, CardType::Spear},
        {"MaxCoinLevel", "r_level", &GameCtrl::MaxCoinLevel, CardType::Coin},
        {"MaxShieldLevel", "r_level", &GameCtrl::MaxShieldLevel, CardType::Shield},
        {"MaxKCoinLevel", "r_level", &GameCtrl::MaxKCoinLevel, CardType::Coin},
        {"MaxKShieldLevel", "r_level", &GameCtrl::MaxKShieldCardLevel, CardType::Shield},
    };
    auto i = static_cast<std::int32_t>(rt);
    return i >= 0 && i < static_cast<std::int32_t>(std::size(rows)) ? &rows[i] : nullptr;
}

}  // namespace

void RecordItem::InitItem(const std::string& rn, const std::string& rs,
                          const std::optional<std::string>& iconS) {
    if (recordName) recordName->text = rn;
    if (score) score->text = rs;
    // No icon means no change: the row keeps its present picture, at first the one Build gave it.
    if (icon && iconS) icon->sprite = *iconS;
}

std::string RecordUI::GetRecordName(RecordType rt) {
    const Row* row = RowOf(rt);
    return row ? Singleton<Localization>::Instance().GetString(row->nameKey) : std::string();
}

std::string RecordUI::GetRecordScore(RecordType rt) {
    const Row* row = RowOf(rt);
    if (!row) return {};
    int value = (Singleton<GameCtrl>::Instance().*(row->value))();
    // Number and unit are joined with nothing between them, so any space has to come from the
    // unit's text.
    return std::to_string(value) + Singleton<Localization>::Instance().GetString(row->unitKey);
}

// Gives nullopt in three cases: an unknown type, a record without a card kind, and a level for
// which GetIcon returns an empty name. InitItem then leaves the picture alone.
std::optional<std::string> RecordUI::GetRecordIcon(RecordType rt) {
    const Row* row = RowOf(rt);
    if (!row || row->face == CardType::None) return std::nullopt;
    int level = (Singleton<GameCtrl>::Instance().*(row->value))();
    std::string face = Singleton<IconCtrl>::Instance().GetIcon(row->face, level);
    if (face.empty()) return std::nullopt;
    return face;
}

void RecordUI::BtnEvent() {
    backBtn->onClick.AddListener([this] {
        PlayButtonSound(SoundType::ButtonClick1);
        Hide();
    });
    BasePanelUI::BtnEvent();
}

void RecordUI::Show() {
    BasePanelUI::Show();
    // Each pair ties a field to its record, so the order of the pairs is free.
    const std::pair<RecordItem*, RecordType> rows[] = {
        {hightScoreItem, RecordType::HightScore},       {maxStepCountItem, RecordType::HightStepCount},
        {maxSpearLevel, RecordType::MaxSpearLevel},     {maxCoinLevel, RecordType::MaxCoinLevel},
        {maxKCoinLevel, RecordType::MaxKCoinLevel},     {maxShieldLevel, RecordType::MaxShieldLevel},
        {maxKShieldLevel, RecordType::MaxKShieldLevel},
    };
    for (auto [item, rt] : rows)
        if (item) item->InitItem(GetRecordName(rt), GetRecordScore(rt), GetRecordIcon(rt));
}

RecordUI& RecordUI::Build(World& world, Node& canvas) {
    Node& panel = layout::Filling(world, canvas, "RecordUI");
    panel.SetActive(false);
    auto& ui = panel.AddComponent<RecordUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    ui.backBtn = &layout::ScreenFrame(world, root, "Record_Title", "Record_Back");

    // The rows in the order the records are told: score, steps, then the levels kind by kind. The
    // level rows show a question mark until there is a record to show the face of.
    struct Entry {
        // A pointer to member, so one loop can build each row and store it in the right field.
        RecordItem* RecordUI::*field;
        const char* name;
        const char* picture;
    };
    const Entry entries[] = {
        {&RecordUI::hightScoreItem, "HightScoreItem", "UI/Art/UI/IconTrophy"},
        {&RecordUI::maxStepCountItem, "MaxStepCountItem", "UI/Art/UI/IconRecords"},
        {&RecordUI::maxSpearLevel, "MaxSpearLevel", "UI/Art/UI/QMark"},
        {&RecordUI::maxCoinLevel, "MaxCoinLevel", "UI/Art/UI/QMark"},
        {&RecordUI::maxKCoinLevel, "MaxKCoinLevel", "UI/Art/UI/QMark"},
        {&RecordUI::maxShieldLevel, "MaxShieldLevel", "UI/Art/UI/QMark"},
        {&RecordUI::maxKShieldLevel, "MaxKShieldLevel", "UI/Art/UI/QMark"},
    };
    // The rows start at -230 and go down by 128: -230, -358 and so on to -998 for the seventh. At
    // 116 high they leave 12 between them.
    constexpr float kRowHeight = 128, kFirstRow = -230;
    float y = kFirstRow;
    for (const Entry& e : entries) {
        Node& row = layout::Element(world, root, e.name, {0.5f, 1}, {660, 116}, {0, y});
        row.AddComponent<Image>("UI/Art/UI/ItemPlate").raycastTarget = false;
        auto& item = row.AddComponent<RecordItem>();
        item.icon = &layout::Picture(world, row, "Icon", e.picture, {0, 0.5f}, {64, 84}, {62, 4});
        item.icon->preserveAspect = true;
        item.recordName = &layout::Label(world, row, "RecordName", "", 30, {0, 0.5f}, {380, 90}, {310, 4},
                                         TextAnchor::MiddleLeft);
        item.score = &layout::Label(world, row, "Score", "", 36, {1, 0.5f}, {170, 90}, {-105, 4},
                                    TextAnchor::MiddleRight);
        // The dot binds more tightly than .*, so this reads as ui.*(e.field).
        ui.*e.field = &item;
        y -= kRowHeight;
    }
    root.SetActive(false);
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
