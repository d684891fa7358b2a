// A clickable UI element. A click (press and release on the element without dragging, delivered by
// the pointer routing) runs every listener of onClick in the order they were added. Listeners are
// only ever added, never replaced: a screen wires its buttons once. A button that is not
// interactable, disabled or inactive does nothing; it still blocks the pointer if its image does.
#pragma once

#include "engine/Component.h"
#include "engine/Input.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace torvane {

class Button : public Component, public PointerHandler {
  public:
    class ButtonClickedEvent {
      public:
        void AddListener(std::function<void()> listener);
        // Listeners added while the event runs wait for the next one.
        void Invoke();
        std::size_t ListenerCount() const { return listeners_.size(); }

      private:
        std::vector<std::function<void()>> listeners_;
    };

    ButtonClickedEvent onClick;
    bool interactable = true;

    // What a click does; for code that presses a button the way a finger would.
    void Press();

    void OnPointerClick(const PointerEvent&) override { Press(); }
};

}  // namespace torvane
