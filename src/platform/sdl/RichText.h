// Splits a label's text into runs of one style. Understood tags: <color=#rrggbb[aa]> (or a few colour
// names), <b>, <i>, <size=N> (N in the label's own font units), each closed by its </...>. Any other
// tag-shaped markup (`<name>`, `</name>`, `<name=value>`) is dropped, so a tag the art uses but the
// renderer does not know is never shown as letters; a '<' that starts no tag stays text ("a < b").
// Without rich text the whole text is one plain run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

struct TextRun {
    std::string text;
    bool hasColor = false;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool bold = false;
    bool italic = false;
    float size = 0;  // 0: the label's own size
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
  public:
    static std::vector<TextRun> Parse(std::string_view text, bool richText);
};

}  // namespace torvane
