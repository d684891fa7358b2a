// Press detection on an element: `m_voidEvent` fires once per frame (after the frame's updates) while
// the element is held, from the frame of the press on; `OnDownEvent` when the pointer goes down;
// `m_ExitEvent` when it is released or leaves the element (leaving ends the hold, so a release after
// leaving fires it again). IsDown is true only in the frame of the press. Disabling the widget
// clears both flags, so a hold cut short by a hidden screen does not come back as a stuck press.
#pragma once

#include "engine/Component.h"
#include "engine/Input.h"
#include "ui/VoidEvent.h"

namespace torvane {

class ButtonPress : public Behaviour, public PointerHandler {
  public:
    VoidEvent m_voidEvent;
    VoidEvent m_ExitEvent;
    VoidEvent OnDownEvent;

    bool IsDown() const { return isDown; }
    void SetIsDown(bool value) { isDown = value; }
    bool IsPress() const { return isPress; }
    void SetIsPress(bool value) { isPress = value; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override { EndHold(); }
    void OnPointerExit(const PointerEvent&) override { EndHold(); }

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void EndHold();

    bool isDown = false;
    bool isPress = false;
};

}  // namespace torvane
