/*
 * Places characters by estimated widths in two passes: the first breaks the text into lines
 * measured from the left edge, the second shifts each line by its alignment.
 */
#include "engine/ui/EstimatedGlyphLayout.h"

#include <algorithm>

namespace torvane {
namespace {

// Reads the UTF-8 length from the lead byte's high bits. A stray continuation byte counts as 1, so
// the caller's loop always advances.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

std::vector<GlyphBox> EstimatedGlyphLayout::Glyphs(const GlyphQuery& query) {
    const float lineHeight = LineHeight(query.fontSize);
    std::vector<std::vector<GlyphBox>> lines(1);
    std::vector<float> widths(1, 0);
    const std::string_view text = query.text;
    for (std::size_t i = 0; i < text.size();) {
        // Clamped so that a sequence cut off at the end of the text does not reach past it.
        std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        bool wide = n == 3 || n == 4;  // U+0800 and up: CJK and full-width forms
        float w = wide ? query.fontSize : query.fontSize / 2;
        if (text[i] == '\n') {
            lines.emplace_back();
            widths.push_back(0);
        } else {
            // At font size 28 in a box 60 wide, two wide characters take 56 and the third,
            // reaching 84, wraps. Requiring a non-empty line keeps a character wider than the box
            // from leaving a blank line before it.
            if (query.boxSize.x > 0 && widths.back() > 0 && widths.back() + w > query.boxSize.x) {
                lines.emplace_back();
                widths.push_back(0);
            }
            float top = lineHeight * static_cast<float>(lines.size() - 1);
            lines.back().push_back({i, n, {widths.back(), top, w, lineHeight}});
            widths.back() += w;
        }
        i += n;
    }
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Negative when the block is taller than the box and the fraction is above zero, so the text
    // then overflows at the top as well.
    float dy = (query.boxSize.y - blockHeight) * VerticalFraction(query.alignment);
    std::vector<GlyphBox> out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float dx = (query.boxSize.x - widths[l]) * HorizontalFraction(query.alignment);
        for (GlyphBox g : lines[l]) {
            g.box.x += dx;
            g.box.y += dy;
            out.push_back(g);
        }
    }
    return out;
}

}  // namespace torvane
