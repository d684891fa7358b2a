// Shown when no move is left: a new run, or, while continues are left, the continue that turns up to
// seven Shields into level-1 Coins.
#pragma once

#include "ui/BasePanelUI.h"

#include <string>

namespace torvane {

class Button;
class Node;
class Text;
class World;

class GameOverUI : public BasePanelUI {
public:
    // The string-table key of the message format; {0} is the number of continues left.
    static constexpr const char* contentStr = "GameOver_Content";

    int adsCount = 0;
    Text* contentText = nullptr;
    Button* replayButton = nullptr;
    Button* adsButton = nullptr;
    // Shares a picture of the score: on Android through the share plug-in with a line of text, on
    // the desktop saved in the pictures folder with a tip naming the file.
    Button* shareButton = nullptr;

    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;
    void OnReplayButtonPress();
    void ChangeShieldToCoin();
    void OnShareButtonPress();

    static GameOverUI& Build(World& world, Node& canvas);
};

}  // namespace torvane
