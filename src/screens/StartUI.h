// The title menu: the version text and the buttons to a run (or, the first time, the tutorial), the
// records, the collection, the achievements, the tutorial on demand and the about screen.
#pragma once

#include "ui/BasePanelUI.h"

#include <string>

namespace torvane {

class Button;
class Node;
class Prefs;
class Text;
class World;

class StartUI : public BasePanelUI {
public:
    Text* versionText = nullptr;
    Button* playBtn = nullptr;
    Button* rankBtn = nullptr;
    Button* recordBtn = nullptr;
    Button* cardCollectBtn = nullptr;
    Button* achievementBtn = nullptr;
    Button* helpBtn = nullptr;
    Button* aboutBtn = nullptr;
    Button* otherGameBtn = nullptr;

    // The build's version text and the store "showGuide" lives in; set by the scene builder.
    std::string showVersion;
    Prefs* prefs = nullptr;

    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;
    void ShowVersionText();

    static StartUI& Build(World& world, Node& canvas);

private:
    void OnPlay();
};

}  // namespace torvane
