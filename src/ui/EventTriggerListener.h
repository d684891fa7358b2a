// Forwards every pointer event of its element to callbacks set from code, one listener per element
// (Get adds it on first use). Selection has no source in the engine yet: OnSelect and
// OnUpdateSelected are the calls a selection system (keyboard or pad navigation) would make.
#pragma once

#include "engine/Component.h"
#include "engine/Input.h"

#include <functional>

namespace torvane {

class Node;

class EventTriggerListener : public Component, public PointerHandler {
  public:
    using VoidDelegate = std::function<void(Node& go)>;
    using VoidDelegateEvent = std::function<void(const PointerEvent& eventData)>;

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;
    VoidDelegateEvent onDownEvent, onUpEvent;

    // The element's listener, added when it has none; nullptr without an element.
    static EventTriggerListener* Get(Node* go);

    void OnPointerClick(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnSelect();
    void OnUpdateSelected();

  private:
    void Call(const VoidDelegate& callback) {
        if (callback) callback(GetNode());
    }
};

}  // namespace torvane
