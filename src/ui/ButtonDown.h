// Press detection with a gate: `onButtonDown` fires on every pointer down, but `isButtonDown` is set
// (for the rest of that frame) only by a press after a release, so a second finger coming down while
// the first still holds does not count as a new press. Disabling the widget opens the gate again.
#pragma once

#include "engine/Component.h"
#include "engine/Input.h"
#include "ui/VoidEvent.h"

namespace torvane {

class ButtonDown : public Component, public PointerHandler {
  public:
    VoidEvent onButtonDown;
    bool isButtonDown = false;
    bool isButtonUp = true;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

  protected:
    void OnDisable() override;
};

}  // namespace torvane
