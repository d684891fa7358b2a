// The update prompt over the game, under the store overlay: hiding the overlay hides it too, and
// nothing else does. The update button runs `okCallBack`, the dismiss button `cancelCallBack`.
#pragma once

#include "engine/Component.h"
#include "store/CheckUpdateData.h"

#include <functional>
#include <string>

namespace torvane {

class Button;
class Node;
class Text;
class World;

class KBUpdatePanel : public Behaviour {
  public:
    using Callback = std::function<void()>;

    Node* uiRoot = nullptr;
    Callback okCallBack;
    Callback cancelCallBack;
    Text* tipText = nullptr;
    Button* okBtn = nullptr;
    Button* cancelBtn = nullptr;
    // The message when the store sends none; empty: the string table's (KBUpdate_Tip).
    std::string tipStr;

    void Show(const CheckUpdateData& cud, Callback okCB, Callback cancelCB);

    // The prompt on `overlay`, its own root hidden.
    static KBUpdatePanel& Build(World& world, Node& overlay);

  protected:
    void Start() override;
};

}  // namespace torvane
