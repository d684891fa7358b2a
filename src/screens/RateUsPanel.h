// The rating prompt: a line asking for the player's opinion and a button that sends the player to
// the game's page in the store. The rating runs when the player presses the button, never just
// because the panel appeared.
#pragma once

#include "ui/BasePanelUI.h"

namespace torvane {

class Button;
class Node;
class Text;
class World;

class RateUsPanel : public BasePanelUI {
  public:
    Button* rateButton = nullptr;
    Text* contentText = nullptr;
    // Opens the game's store page; set by whoever knows the store (the channel decides which).
    BtnEventCallBack rateAction;

    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;

    static RateUsPanel& Build(World& world, Node& canvas);
};

}  // namespace torvane
