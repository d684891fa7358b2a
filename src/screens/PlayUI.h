// The screen that hosts the main board during a run: score, steps, the lifetime best, five level
// badges and floating tips; a button to the pause screen and one back to the title menu. Showing it
// starts a new run. It is also the board's play screen: every number the board reports lands here and
// passes on to the lifetime records.
#pragma once

#include "board/BoardPorts.h"
#include "board/CardLevel.h"
#include "ui/BasePanelUI.h"

#include <string>

namespace torvane {

class Board;
class Button;
class Node;
class Text;
class World;

class PlayUI : public BasePanelUI, public PlayScreen {
public:
    Board* board = nullptr;
    Button* menuButton = nullptr;
    Button* rateButton = nullptr;
    // Back pauses the run.
    Button* BackButton() const override { return menuButton; }
    Text* stepCountText = nullptr;
    Text* scoreText = nullptr;
    Text* hightScoreText = nullptr;
    Node* tipPrefab = nullptr;  // where every tip starts
    Node* moveRightNode = nullptr;
    Node* moveUpNode = nullptr;
    Node* flightLayer = nullptr;  // collected coins fly in it, above everything else on the screen
    CardLevel spearCL, shieldCL, shieldKCL, coinCL, coinKCL;

    void Init() override;
    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;

    void ResetPlayUI() override;
    void UpdateScore(int score) override;
    void UpdateStep(int step) override;
    void UpdateHightScore(int score);
    void UpdateSpearCardLevel(int level) override;
    void UpdateCoinCardLevel(int level) override;
    void UpdateCoinKCardLevel(int level) override;
    void UpdateShieldCardLevel(int level) override;
    void UpdateShieldKCardLevel(int level) override;
    void UpdateTipText(const std::string& tipStr, PlayUITipType tipType) override;
    Node* ScoreLabel() override;
    Node* FlightLayer() override { return flightLayer; }

    static PlayUI& Build(World& world, Node& canvas);
};

}  // namespace torvane
