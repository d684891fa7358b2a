// Scales an element uniformly from a start to an end factor.
#pragma once

#include "engine/ui/TweenScale.h"
#include "ui/UIAct.h"

namespace torvane {

class UIActScale : public UIAct {
  public:
    UIActScale(Node* element, float start, float end, float duration)
        : UIAct(element, duration), m_startScale(start), m_endScale(end) {}

  protected:
    UITweener& PrepareTween(Node& element) override {
        auto& tween = TweenOn<TweenScale>(element);
        tween.from = {m_startScale, m_startScale, m_startScale};
        tween.to = {m_endScale, m_endScale, m_endScale};
        return tween;
    }

  private:
    float m_startScale, m_endScale;
};

}  // namespace torvane
