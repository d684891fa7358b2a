// Types a new text into a label over a duration: the characters of the new text replace those of
// the old one from the left, progressively, while the rest of the old text stays in place (and,
// when the old text is the longer, shrinks away in step), so a score counts "120" → "130" → "135".
// No scrambling. Characters are whole UTF-8 sequences; with rich text allowed, markup tags are
// carried whole and kept balanced (see TypedText). The label shows exactly the new text at the end.
// A new text tween on the same label replaces a running one, starting from what is shown.
#pragma once

#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/ui/TypedText.h"

#include <string>

namespace torvane {

class Text;

class TextTween final : public Tween {
  public:
    TextTween(Text& label, std::string to, double seconds, bool richText);

    // Made and started in the label's world.
    static Tween& Play(Text& label, std::string to, double seconds, bool richText = true);

    // What the label shows at eased progress `eased` in [0, 1] from `from` to `to`.
    static std::string Typed(const TypedText& from, const TypedText& to, float eased);

  protected:
    void Apply(Node& target, float t, float eased) override;

  private:
    Handle<Text> label_;
    std::string target_;
    TypedText from_, to_;
};

}  // namespace torvane
