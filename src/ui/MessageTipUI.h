// A short-lived text tip. ShowTip shows it with its text, replays its position tween over the whole
// display time and hides it when that time is up; a new ShowTip before then restarts the tween and
// replaces the pending hide, so the tip stays for the full new time.
//
// Template "UI/Panel/MessageTipUI" (BuildTemplate): a full-screen element that catches no pointer,
// holding the tip pill (the rootRect, hidden as built) that rises through the middle of the screen.
#pragma once

#include "engine/Handle.h"
#include "ui/BasePanelUI.h"

#include <string>

namespace torvane {

class Image;
class Node;
class Text;
class TweenPosition;
class World;

class MessageTipUI : public BasePanelUI {
  public:
    Handle<Image> bgImage;  // set by the template, not touched here
    Handle<Text> content;
    Handle<TweenPosition> tweenPos;

    void ShowTip(const std::string& tip, float _hideTime);

    static Node& BuildTemplate(World& world, Node& parent);
};

}  // namespace torvane
