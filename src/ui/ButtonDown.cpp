/*
 * Turns pointer events into a press flag that lasts one frame: a press that passes the gate raises
 * it and starts the sequence that lowers it.
 */
#include "ui/ButtonDown.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace torvane {
namespace {

Sequence ClearDownAtEndOfFrame(Handle<ButtonDown> button) {
    co_await EndOfFrame();
    if (ButtonDown* b = button.Get()) b->isButtonDown = false;
}

}  // namespace

void ButtonDown::OnPointerDown(const PointerEvent&) {
    Log::Info("ui", "OnPointerDown");
    if (isButtonUp) {
        isButtonDown = true;
        isButtonUp = false;
        GetNode().StartSequence(ClearDownAtEndOfFrame(this));
    }
    // Outside the gate, so a second finger still reaches the listeners.
    onButtonDown.Invoke();
}

void ButtonDown::OnPointerUp(const PointerEvent&) {
    isButtonDown = false;
    isButtonUp = true;
}

void ButtonDown::OnDisable() {
    isButtonDown = false;
    isButtonUp = true;
}

}  // namespace torvane
