/*
 * Keeps two flags with different lives: isPress lasts until release, exit or disabling and drives
 * the per-frame event, while isDown is lowered by a sequence at the end of the frame.
 */
#include "ui/ButtonPress.h"

#include "engine/Node.h"

namespace torvane {
namespace {

Sequence ClearDownAtEndOfFrame(Handle<ButtonPress> press) {
    co_await EndOfFrame();
    if (ButtonPress* p = press.Get()) p->SetIsDown(false);
}

}  // namespace

void ButtonPress::OnPointerDown(const PointerEvent&) {
    isDown = true;
    isPress = true;
    GetNode().StartSequence(ClearDownAtEndOfFrame(this));
    OnDownEvent.Invoke();
}

void ButtonPress::LateUpdate() {
    if (isPress) m_voidEvent.Invoke();
}

void ButtonPress::EndHold() {
    isPress = false;
    m_ExitEvent.Invoke();
}

void ButtonPress::OnDisable() {
    // Unlike EndHold, this ends a hold without invoking m_ExitEvent.
    isDown = false;
    isPress = false;
}

}  // namespace torvane
