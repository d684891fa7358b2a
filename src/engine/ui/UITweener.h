// A tween kept on a UI element, the way an editor keeps one: duration, easing and loop style are set
// once, and every PlayForward runs it again from the start. Once ends at the end value and fires
// onFinished; Loop starts over from the start value, PingPong turns back at each end, and neither
// ever finishes. Disabling the component halts the animation where it is (a switched-off object
// keeps playing, as every tween of the engine does). The kinds say what a value between 0 (start) and
// 1 (end) means for their element.
#pragma once

#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/Handle.h"
#include "engine/Signal.h"
#include "engine/Tween.h"

namespace torvane {

enum class LoopStyle { Once, Loop, PingPong };

class UITweener : public Component {
  public:
    double duration = 1;  // seconds
    Ease ease = Ease::OutQuad;
    LoopStyle style = LoopStyle::Once;
    // Plays from the start whenever the element becomes active, and rests while it is inactive (a
    // pointer that moves only while it is on screen).
    bool playOnEnable = false;
    Signal<> onFinished;

    // Stops a running play and puts the element at the start value.
    void ResetToBeginning();
    // Plays from the start value, replacing a running play; enables the component.
    void PlayForward();
    bool IsPlaying() const { return playing_.IsAlive() && !playing_->IsKilled(); }

    // Puts the element at `factor` of the way from the start value to the end value.
    virtual void Sample(float factor) = 0;

  protected:
    UITweener() = default;
    explicit UITweener(double duration) : duration(duration) {}
    // Which of the object's values the tween drives: one tween per channel runs on an object.
    virtual TweenChannel Channel() const = 0;
    void OnEnable() override;
    void OnDisable() override;

  private:
    class Run;
    void Start(bool forward);
    void Halt();

    Handle<Tween> playing_;
};

}  // namespace torvane
