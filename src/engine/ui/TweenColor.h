// A colour tween kept on a UI element: the colour (alpha included) of the element's Image or Text
// from `from` to `to`. An element without either is left alone.
#pragma once

#include "engine/Renderers.h"
#include "engine/ui/UITweener.h"

namespace torvane {

class TweenColor : public UITweener {
  public:
    TweenColor() = default;
    TweenColor(Color from, Color to, double duration) : UITweener(duration), from(from), to(to) {}

    Color from;
    Color to;

    void Sample(float factor) override;

  protected:
    TweenChannel Channel() const override { return TweenChannel::Color; }
};

}  // namespace torvane
