// A plain advert message for another of our titles, closed by its button.
#pragma once

#include "ui/BasePanelUI.h"

namespace torvane {

class Image;
class Node;
class Text;
class World;

class MessageAdsUI : public BasePanelUI {
  public:
    static constexpr const char* kName = "MessageAdsUI";

    Image* icon = nullptr;  // the advertised title's icon and name, set by whoever shows it
    Text* content = nullptr;

    void BtnEvent() override { BasePanelUI::BtnEvent(); }

    static Node& BuildTemplate(World& world, Node& parent);
};

}  // namespace torvane
