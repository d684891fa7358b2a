// Stands in for a screen the game does not have yet (records, collection, achievements, tutorial,
// about): a title and a back button, so the buttons that lead there already work.
#pragma once

#include "ui/BasePanelUI.h"

#include <string>

namespace torvane {

class Button;
class Node;
class World;

class PlaceholderPanelUI : public BasePanelUI {
public:
    Button* backBtn = nullptr;
    // Where the back button leads, opened before this screen hides; nothing more by default. The
    // tutorial's stand-in goes on to a run, the way the tutorial itself ends.
    BtnEventCallBack afterBack;

    void BtnEvent() override;

    static PlaceholderPanelUI& Build(World& world, Node& canvas, const std::string& name, const std::string& titleKey,
                                     const std::string& backKey);
};

}  // namespace torvane
