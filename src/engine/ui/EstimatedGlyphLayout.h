// A glyph layout without fonts, for worlds that draw nothing (the headless driver) and for tests:
// a CJK character is a square of the font size, any other character half as wide, lines are a
// quarter taller than the font, and a line breaks before the character that would cross the box's
// right edge or at a line feed.
#pragma once

#include "engine/ui/GlyphLayout.h"

namespace torvane {

class EstimatedGlyphLayout : public GlyphLayout {
  public:
    std::vector<GlyphBox> Glyphs(const GlyphQuery& query) override;
    static float LineHeight(float fontSize) { return fontSize * 1.25f; }
};

}  // namespace torvane
