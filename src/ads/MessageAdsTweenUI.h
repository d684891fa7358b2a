// A small advert for another of our titles that slides in from `fromPos` to `toPos` when shown. Its
// button does nothing beyond its click: the advert only informs.
#pragma once

#include "engine/Vector.h"
#include "ui/BasePanelUI.h"

namespace torvane {

class Button;
class Image;
class Node;
class Text;
class TweenPosition;
class World;

class MessageAdsTweenUI : public BasePanelUI {
  public:
    static constexpr const char* kName = "MessageAdsTweenUI";

    Vec3 fromPos;
    Vec3 toPos;
    Button* adsBtn = nullptr;
    TweenPosition* tweenPosition = nullptr;
    Image* icon = nullptr;  // the advertised title's icon and name, set by whoever shows it
    Text* content = nullptr;

    void Init() override;
    void BtnEvent() override;
    using BasePanelUI::Show;
    // Also slides the advert in.
    void Show() override;
    void OnAdsBtnClick() {}

    static Node& BuildTemplate(World& world, Node& parent);
};

}  // namespace torvane
