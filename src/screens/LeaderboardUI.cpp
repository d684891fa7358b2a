/*
 * Lists the finished runs from the RunStore in a fixed set of rows. Build creates all the rows
 * once, and Show reads the store, fills as many rows as there are entries through FillRow and
 * hides the rest. Ranks come from the position in the store's list, so that list must arrive best
 * first. FillRow uses the row's pointers unchecked and relies on Build having set them.
 */
#include "screens/LeaderboardUI.h"

#include "board/IconCtrl.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/LocalTime.h"
#include "platform/RunStore.h"
#include "screens/ButtonSound.h"
#include "screens/Layout.h"
#include "screens/ScreenFrame.h"
#include "services/Localization.h"
#include "services/LocalizationText.h"

#include <fmt/format.h>

namespace torvane {

void LeaderboardUI::BtnEvent() {
    backBtn->onClick.AddListener([this] {
        PlayButtonSound(SoundType::ButtonClick1);
        Hide();
    });
    BasePanelUI::BtnEvent();
}

std::string LeaderboardUI::DateText(std::int64_t unixSeconds) {
    // Converts to local time first, so a run that ended near midnight is dated by the player's own
    // day.
    CivilTime day = LocalFromUnix(unixSeconds);
    // Month and day are padded to two digits, 3 becoming "03"; the string-table format decides the
    // order of the three parts.
    return FixedText("Leaderboard_Date", day.year, fmt::format("{:02}", day.month),
                     fmt::format("{:02}", day.day));
}

void LeaderboardUI::FillRow(Row& row, std::size_t rank, const LeaderboardEntry& entry) {
    row.rank->text = std::to_string(rank);
    row.score->text = FixedText("Leaderboard_Score", entry.score);
    row.steps->text = FixedText("Leaderboard_Steps", entry.steps);
    row.spearLevel->text = std::to_string(entry.maxSpearLevel);
    std::string face = Singleton<IconCtrl>::Instance().GetIcon(CardType::Spear, entry.maxSpearLevel);
    // GetIcon may give an empty name when it has no face for the level; the question mark then
    // fills the place.
    row.spear->sprite = face.empty() ? "UI/Art/UI/QMark" : face;
    row.date->text = DateText(entry.endedAtUnix);
    // Badge and plate are set both ways, so a row filled again never keeps a mark from an earlier
    // showing.
    bool best = rank == 1;
    row.best->GetNode().SetActive(best);
    row.plate->sprite = best ? "UI/Art/UI/ButtonPrimary" : "UI/Art/UI/ItemPlate";
}

void LeaderboardUI::Show() {
    BasePanelUI::Show();
    // Without a store the list is empty, which gives the same screen as having no finished runs.
    std::vector<LeaderboardEntry> entries = runs ? runs->Leaderboard() : std::vector<LeaderboardEntry>{};
    // Loops over the rows, not the entries: with 3 entries, rows 0 to 2 show ranks 1 to 3 and the
    // others are hidden. Entries beyond the last row would be ignored.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bool shown = i < entries.size();
        rows[i].node->SetActive(shown);
        if (shown) FillRow(rows[i], i + 1, entries[i]);
    }
    if (emptyText) emptyText->GetNode().SetActive(entries.empty());
}

LeaderboardUI& LeaderboardUI::Build(World& world, Node& canvas) {
    Node& panel = layout::Filling(world, canvas, "LeaderboardUI");
    // BtnEvent dereferences backBtn unchecked, so the panel is activated only after the layout is
    // done.
    panel.SetActive(false);
    auto& ui = panel.AddComponent<LeaderboardUI>();
    Node& root = layout::PanelRoot(world, panel, ui);
    ui.backBtn = &layout::ScreenFrame(world, root, "Leaderboard_Title", "Leaderboard_Back");

    // Offsets are from the top edge to a row's centre. Rows are 80 high at a step of 86, leaving
    // gaps of 6; the second row is at -301 and the tenth at -989.
    constexpr float kRowHeight = 86, kFirstRow = -215;
    float y = kFirstRow;
    // The row count comes from the store's own limit, so a change there also changes the layout.
    for (std::size_t i = 0; i < RunStore::kLeaderboardSize; ++i) {
        Row row;
        Node& node = layout::Element(world, root, fmt::format("Row{}", i + 1), {0.5f, 1}, {680, 80}, {0, y});
        row.node = &node;
        row.plate = &node.AddComponent<Image>("UI/Art/UI/ItemPlate");
        row.plate->raycastTarget = false;
        row.rank = &layout::Label(world, node, "Rank", "", 32, {0, 0.5f}, {60, 70}, {44, 0});
        row.score = &layout::Label(world, node, "Score", "", 28, {0, 0.5f}, {170, 70}, {160, 0},
                                   TextAnchor::MiddleLeft);
        row.steps = &layout::Label(world, node, "Steps", "", 26, {0, 0.5f}, {130, 70}, {310, 0},
                                   TextAnchor::MiddleLeft);
        row.spear = &layout::Picture(world, node, "Spear", "UI/Art/UI/QMark", {0, 0.5f}, {44, 60}, {410, 0});
        row.spear->preserveAspect = true;
        row.spearLevel = &layout::Label(world, node, "SpearLevel", "", 26, {0, 0.5f}, {40, 70}, {452, 0});
        row.date = &layout::Label(world, node, "Date", "", 22, {1, 0.5f}, {180, 36}, {-120, -13});
        // Shares the right end of the row with the date, the badge above the middle and the date
        // below it.
        row.best = &layout::Label(world, node, "Best", "", 24, {1, 0.5f}, {180, 34}, {-120, 17});
        row.best->color = layout::Ink();
        row.best->GetNode().AddComponent<LocalizationText>("Leaderboard_Best");
        ui.rows.push_back(row);
        y -= kRowHeight;
    }
    ui.emptyText = &layout::Label(world, root, "EmptyText", "", 32, {0.5f, 0.5f}, {600, 200}, {0, 100});
    ui.emptyText->color = layout::Cream();
    ui.emptyText->GetNode().AddComponent<LocalizationText>("Leaderboard_Empty");
    // Hidden through the root before activation; the rows stay blank until Show fills them.
    root.SetActive(false);
    panel.SetActive(true);
    return ui;
}

}  // namespace torvane
