// A picture on a UI element, stretched over its rectangle (or fitted inside it, keeping the
// picture's proportions, with preserveAspect). Without a sprite it fills the rectangle with its
// colour, which is how dimmed blockers are made. Catches the pointer by default.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace torvane {

class Image : public Graphic {
  public:
    Image() : Graphic(true) {}
    explicit Image(std::string sprite) : Graphic(true), sprite(std::move(sprite)) {}

    std::string sprite;  // resource path, "UI/Art/UI/PanelBg"
    bool preserveAspect = false;
};

}  // namespace torvane
