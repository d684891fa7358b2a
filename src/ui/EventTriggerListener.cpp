/*
 * Passes pointer and selection calls on to the callbacks that are set and skips the empty ones.
 * Down and up have two each: the one taking the node runs before the one taking the event data.
 */
#include "ui/EventTriggerListener.h"

#include "engine/Node.h"

namespace torvane {

EventTriggerListener* EventTriggerListener::Get(Node* go) {
    if (!go) return nullptr;
    // Looking before adding lets separate callers set different callbacks on the same listener.
    if (auto* listener = go->GetComponent<EventTriggerListener>()) return listener;
    return &go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(const PointerEvent&) {
    Call(onClick);
}

void EventTriggerListener::OnPointerDown(const PointerEvent& e) {
    Call(onDown);
    if (onDownEvent) onDownEvent(e);
}

void EventTriggerListener::OnPointerUp(const PointerEvent& e) {
    Call(onUp);
    if (onUpEvent) onUpEvent(e);
}

void EventTriggerListener::OnPointerEnter(const PointerEvent&) {
    Call(onEnter);
}
void EventTriggerListener::OnPointerExit(const PointerEvent&) {
    Call(onExit);
}
void EventTriggerListener::OnSelect() {
    Call(onSelect);
}
void EventTriggerListener::OnUpdateSelected() {
    Call(onUpdateSelect);
}

}  // namespace torvane
