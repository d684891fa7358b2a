// A position tween kept on a UI element. It moves the element's anchored position when the element
// has a RectTransform (so the layout does not put it back), its local position otherwise; z goes to
// the local z either way.
#pragma once

#include "engine/Vector.h"
#include "engine/ui/UITweener.h"

namespace torvane {

class TweenPosition : public UITweener {
  public:
    TweenPosition() = default;
    TweenPosition(Vec3 from, Vec3 to, double duration) : UITweener(duration), from(from), to(to) {}

    Vec3 from;
    Vec3 to;

    void Sample(float factor) override { Place(Lerp(from, to, factor)); }
    void Place(Vec3 position);

  protected:
    TweenChannel Channel() const override { return TweenChannel::Position; }
};

}  // namespace torvane
