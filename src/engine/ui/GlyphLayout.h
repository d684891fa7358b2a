// Where the characters of a label land once its text is laid out: one box per character, so that a
// tap can be matched to the letter under it even when the text wraps. The text layout itself belongs
// to the platform's text drawing; this is the small window the UI toolkit sees of it.
#pragma once

#include "engine/Vector.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace torvane {

struct GlyphBox {
    std::size_t offset = 0;  // byte offset of the character's UTF-8 sequence in the text
    std::size_t length = 0;  // its length in bytes
    // In label units from the top left corner of the label's box, y growing downward: the
    // character's advance across, its line's height down.
    Rect box;
};

struct GlyphQuery {
    std::string_view text;    // plain text: markup is laid out as letters
    float fontSize = 28;      // label units
    float pixelsPerUnit = 1;  // screen pixels per label unit, so the layout matches the drawing
    Vec2 boxSize;             // the label's box in label units; a width of 0 does not wrap
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class GlyphLayout {
  public:
    virtual ~GlyphLayout() = default;
    // The boxes of every drawn character in text order; spaces and line breaks that end a line
    // have none.
    virtual std::vector<GlyphBox> Glyphs(const GlyphQuery& query) = 0;
};

}  // namespace torvane
