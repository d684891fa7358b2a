// Tweens the colour of an element's Image or Text from a start to an end colour.
#pragma once

#include "engine/Renderers.h"
#include "engine/ui/TweenColor.h"
#include "ui/UIAct.h"

namespace torvane {

class UIActColor : public UIAct {
  public:
    UIActColor(Node* element, Color start, Color end, float duration)
        : UIAct(element, duration), m_startColor(start), m_endColor(end) {}

  protected:
    UITweener& PrepareTween(Node& element) override {
        auto& tween = TweenOn<TweenColor>(element);
        tween.from = m_startColor;
        tween.to = m_endColor;
        return tween;
    }

  private:
    Color m_startColor, m_endColor;
};

}  // namespace torvane
