// Tweens the colour (alpha included) of an Image or a Text from what it is when the tween is made
// to `to`. A new colour tween on the same element replaces a running one.
#pragma once

#include "engine/Handle.h"
#include "engine/Renderers.h"
#include "engine/Tween.h"

namespace torvane {

class Graphic;

class ColorTween final : public Tween {
  public:
    ColorTween(Graphic& graphic, Color to, double seconds);

    // Made and started in the element's world.
    static Tween& Play(Graphic& graphic, Color to, double seconds);
    // Only the alpha changes.
    static Tween& Fade(Graphic& graphic, float alpha, double seconds);

  protected:
    void Apply(Node& target, float t, float eased) override;

  private:
    Handle<Graphic> graphic_;
    Color from_, to_;
};

}  // namespace torvane
