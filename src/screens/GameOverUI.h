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
    static constexpr const char* contentStr =
        "卡住了!\n您可以使用\"扭转乾坤\"随机选出最多7个盾卡变成1级经验卡。\n观看一次视频使用\"扭转乾坤\"\n剩余{0}次({0}/3)";

    int adsCount = 0;
    Text* contentText = nullptr;
    Button* replayButton = nullptr;
    Button* adsButton = nullptr;

    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;
    void OnReplayButtonPress();
    void ChangeShieldToCoin();

    static GameOverUI& Build(World& world, Node& canvas);
};

}  // namespace torvane
