// A position tween kept on a UI element, the way an editor keeps one: from, to, duration and
// easing are set once, and every play runs it again from the start. It moves the element's
// anchored position when the element has a RectTransform (so the layout does not put it back), its
// local position otherwise; z goes to the local z either way. With `playOnEnable` it plays whenever
// its element becomes active and stops when it goes inactive; with `loop` every play that ends
// starts again from `from`.
#pragma once

#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/Vector.h"

namespace torvane {

class TweenPosition : public Component {
  public:
    TweenPosition() = default;
    TweenPosition(Vec3 from, Vec3 to, double duration) : from(from), to(to), duration(duration) {}

    Vec3 from;
    Vec3 to;
    double duration = 1;  // seconds
    Ease ease = Ease::OutQuad;
    bool playOnEnable = false;
    bool loop = false;

    // Stops a running play and puts the element at `from`.
    void ResetToBeginning();
    // Plays from `from` to `to` over `duration`, replacing a running play.
    void PlayForward();
    bool IsPlaying() const { return playing_.IsAlive() && !playing_->IsKilled(); }

    void Place(Vec3 position);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Handle<Tween> playing_;
};

}  // namespace torvane
