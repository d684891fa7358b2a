// The overlay opened from the play screen: resume, restart, back to the title menu, and the sound
// effects switch. It stops nothing; the board keeps its state while it is open.
#pragma once

#include "ui/BasePanelUI.h"

namespace torvane {

class Button;
class Image;
class Node;
class World;

class PauseUI : public BasePanelUI {
public:
    Button* btnClose = nullptr;
    Button* homeBtn = nullptr;
    Button* replayBtn = nullptr;
    Button* continueBtn = nullptr;
    Button* soundBtn = nullptr;
    Image* soundImage = nullptr;
    Button* rateBtn = nullptr;
    Button* rankBtn = nullptr;
    // Back resumes the run.
    Button* BackButton() const override { return continueBtn; }
    // What the rate button opens: the rating panel, set by the scene builder.
    BasePanelUI* ratePanel = nullptr;

    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;
    void UpdateSoundImage();

    static PauseUI& Build(World& world, Node& canvas);
};

}  // namespace torvane
