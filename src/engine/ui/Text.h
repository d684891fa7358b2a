// A UTF-8 text label on a UI element, placed in its rectangle by `alignment`. With richText the
// renderer reads markup tags such as <color=#ff0000>…</color>, <b>, <i> and <size=40>; without it
// they are shown as written. Labels let the pointer through by default, so a caption never steals
// the click from the button under it.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace torvane {

class Text : public Graphic {
  public:
    Text() : Graphic(false) {}
    Text(std::string text, float fontSize) : Graphic(false), text(std::move(text)), fontSize(fontSize) {}

    std::string text;
    float fontSize = 28;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    // What the renderer draws: the text itself, unless a derived label adds markup of its own.
    virtual std::string DrawnText() { return text; }
};

}  // namespace torvane
