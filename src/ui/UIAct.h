// An act that animates one UI element with a tween component of its kind (colour, position or
// scale), from a start to an end value over a duration, with an easing curve and a loop style. The
// act keeps one tween component on the element: a replay takes it again with a fresh finished event,
// so no listener of an earlier play is left to end the act twice. Stopping halts the tween where it
// is; releasing removes it from the element.
#pragma once

#include "engine/Easing.h"
#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/ui/UITweener.h"
#include "ui/Act.h"

namespace torvane {

class UIAct : public Act {
  public:
    void SetEaseType(Ease ease) { easeType = ease; }
    void SetLoopStyle(LoopStyle style) { loopStyle = style; }

    void Play() override;
    void Stop() override;
    void Finish() override;
    void Release() override;

    Node* Element() const { return m_rectTransform.Get(); }
    UITweener* Tweener() const { return m_tween.Get(); }

  protected:
    UIAct(Node* element, float duration) : m_rectTransform(element), m_duration(duration) {}

    // The act's tween on the element, made on the first play, with the act's start and end values.
    virtual UITweener& PrepareTween(Node& element) = 0;
    template <typename T>
    T& TweenOn(Node& element) {
        if (auto* existing = dynamic_cast<T*>(m_tween.Get())) return *existing;
        T& made = element.AddComponent<T>();
        m_tween = &made;
        return made;
    }

    Ease easeType = Ease::OutQuad;
    LoopStyle loopStyle = LoopStyle::Once;
    Handle<Node> m_rectTransform;
    float m_duration;

  private:
    Handle<UITweener> m_tween;
};

}  // namespace torvane
