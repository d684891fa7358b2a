// The leaderboard: the ten best finished runs on this device, best first, each with its score, its
// steps, its highest Spear and the day it ended; the best run's row is marked. Read-only; opened from
// the title menu and the pause screen, closed by its back button. The rows are read from the store
// each time the panel is shown.
#pragma once

#include "ui/BasePanelUI.h"

#include <string>
#include <vector>

namespace torvane {

class Button;
class Image;
class Node;
class RunStore;
class Text;
class World;
struct LeaderboardEntry;

class LeaderboardUI : public BasePanelUI {
  public:
    struct Row {
        Node* node = nullptr;
        Image* plate = nullptr;
        Text* rank = nullptr;
        Text* score = nullptr;
        Text* steps = nullptr;
        Image* spear = nullptr;
        Text* spearLevel = nullptr;
        Text* date = nullptr;
        Text* best = nullptr;
    };

    Button* backBtn = nullptr;
    Text* emptyText = nullptr;  // shown while no run has ended yet
    std::vector<Row> rows;
    RunStore* runs = nullptr;

    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;
    // The day a run ended, in the player's language.
    static std::string DateText(std::int64_t unixSeconds);

    static LeaderboardUI& Build(World& world, Node& canvas);

  private:
    void FillRow(Row& row, std::size_t rank, const LeaderboardEntry& entry);
};

}  // namespace torvane
