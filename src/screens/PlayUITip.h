// A floating tip over the board: it slides right, waits, then rises and removes itself (2.2 s).
#pragma once

#include "engine/Component.h"

#include <string>

namespace torvane {

class Node;
class Text;
class World;

class PlayUITip : public Component {
public:
    static constexpr const char* kTemplate = "UI/Item/PlayUITip";
    // A tip that does not fit the bubble's one line is set smaller, in two lines inside the bubble.
    static constexpr float kFontSize = 34;
    static constexpr float kTwoLineFontSize = 24;

    Text* contentText = nullptr;
    Node* moveRightNode = nullptr;
    Node* moveUpNode = nullptr;

    void Show(const std::string& tip);
    void MoveRight();
    void MoveUp();

    static void RegisterTemplate(World& world);
};

}  // namespace torvane
