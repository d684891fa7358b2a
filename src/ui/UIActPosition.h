// Moves an element from a start to an end position (its anchored position, z to its local z).
#pragma once

#include "engine/Vector.h"
#include "engine/ui/TweenPosition.h"
#include "ui/UIAct.h"

namespace torvane {

class UIActPosition : public UIAct {
  public:
    UIActPosition(Node* element, Vec3 start, Vec3 end, float duration)
        : UIAct(element, duration), m_startPosition(start), m_endPosition(end) {}

  protected:
    UITweener& PrepareTween(Node& element) override {
        auto& tween = TweenOn<TweenPosition>(element);
        tween.from = m_startPosition;
        tween.to = m_endPosition;
        return tween;
    }

  private:
    Vec3 m_startPosition, m_endPosition;
};

}  // namespace torvane
