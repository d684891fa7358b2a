/*
 * Blends a graphic's colour between two stored ends, with the node as tween target and the graphic
 * held by a separate handle.
 */
#include "engine/ui/ColorTween.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace torvane {

ColorTween::ColorTween(Graphic& graphic, Color to, double seconds)
    : Tween(graphic.GetNode(), seconds, TweenChannel::Color),
      graphic_(&graphic),
      from_(graphic.color),
      to_(to) {}

Tween& ColorTween::Play(Graphic& graphic, Color to, double seconds) {
    return graphic.GetWorld().Tweens().Add(std::make_unique<ColorTween>(graphic, to, seconds));
}

Tween& ColorTween::Fade(Graphic& graphic, float alpha, double seconds) {
    Color to = graphic.color;
    to.a = alpha;
    return Play(graphic, to, seconds);
}

void ColorTween::Apply(Node&, float t, float eased) {
    Graphic* graphic = graphic_.Get();
    // The graphic can be destroyed while its node, the tween's target, lives on.
    if (!graphic) return;
    if (t >= 1) {
        graphic->color = to_;  // exactly, however the curve ends
        return;
    }
    // Alpha going from 1 to 0 at eased 0.25 gives 0.75.
    auto mix = [eased](float a, float b) { return a + (b - a) * eased; };
    graphic->color = {mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b), mix(from_.a, to_.a)};
}

}  // namespace torvane
