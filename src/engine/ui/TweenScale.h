// A scale tween kept on an element: its local scale from `from` to `to`.
#pragma once

#include "engine/Node.h"
#include "engine/Vector.h"
#include "engine/ui/UITweener.h"

namespace torvane {

class TweenScale : public UITweener {
  public:
    TweenScale() = default;
    TweenScale(Vec3 from, Vec3 to, double duration) : UITweener(duration), from(from), to(to) {}

    Vec3 from = Vec3::One();
    Vec3 to = Vec3::One();

    void Sample(float factor) override { GetNode().SetLocalScale(Lerp(from, to, factor)); }

  protected:
    TweenChannel Channel() const override { return TweenChannel::Scale; }
};

}  // namespace torvane
