/*
 * Blends between two colours and writes the result to the node's Graphic.
 */
#include "engine/ui/TweenColor.h"

#include "engine/Node.h"
#include "engine/ui/Graphic.h"

namespace torvane {

void TweenColor::Sample(float factor) {
    Graphic* graphic = GetNode().GetComponent<Graphic>();
    if (!graphic) return;
    if (factor >= 1) {
        graphic->color = to;  // exactly, however the curve ends
        return;
    }
    // From 0.2 to 1, a factor of 0.25 gives 0.4; a negative factor goes beyond `from`.
    auto mix = [factor](float a, float b) { return a + (b - a) * factor; };
    graphic->color = {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace torvane
