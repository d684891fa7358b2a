/*
 * Replaces a label's text with a new one from left to right as the tween advances. The constructor
 * captures both texts, and Apply writes the mix made by Typed until the end is reached.
 */
#include "engine/ui/TextTween.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace torvane {

// `to_` is built from `target_`, since `to` has been moved from by then; this needs `target_`
// declared before it.
TextTween::TextTween(Text& label, std::string to, double seconds, bool richText)
    : Tween(label.GetNode(), seconds, TweenChannel::Text),
      label_(&label),
      target_(std::move(to)),
      from_(label.text, richText),
      to_(target_, richText) {}

Tween& TextTween::Play(Text& label, std::string to, double seconds, bool richText) {
    return label.GetWorld().Tweens().Add(
        std::make_unique<TextTween>(label, std::move(to), seconds, richText));
}

std::string TextTween::Typed(const TypedText& from, const TypedText& to, float eased) {
    // Curves that overshoot (OutBack) must not type past the end.
    double e = std::clamp(static_cast<double>(eased), 0.0, 1.0);
    auto oldLength = static_cast<double>(from.Length());
    auto newLength = static_cast<double>(to.Length());
    auto typed = static_cast<std::size_t>(std::lround(newLength * e));
    // Going from 5 characters to 3 at 0.5, `typed` is 2 and `shown` is 4: two new characters, then
    // two old ones.
    auto shown = static_cast<std::size_t>(std::lround(oldLength + (newLength - oldLength) * e));
    std::string text = to.Slice(0, typed);
    if (shown > typed) text += from.Slice(typed, shown);
    return text;
}

void TextTween::Apply(Node&, float t, float eased) {
    Text* label = label_.Get();
    if (!label) return;
    // The end is judged by `t`, so the curve's final value does not matter.
    label->text = t >= 1 ? target_ : Typed(from_, to_, eased);
}

}  // namespace torvane
