// A picture on a UI element, stretched over its rectangle (or fitted inside it, keeping the
// picture's proportions, with preserveAspect). An image without a picture draws nothing, as a card
// without a face must; one made from a colour fills its rectangle with it, which is how dimmed
// blockers are made. Catches the pointer by default.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace torvane {

class Image : public Graphic {
  public:
    Image() : Graphic(true) {}
    explicit Image(std::string sprite) : Graphic(true), sprite(std::move(sprite)) {}
    explicit Image(Color fill) : Graphic(true), plainFill(true) { color = fill; }

    std::string sprite;  // resource path, "UI/Art/UI/PanelBg"
    bool preserveAspect = false;
    bool plainFill = false;  // without a sprite, the rectangle is filled with the colour
};

}  // namespace torvane
