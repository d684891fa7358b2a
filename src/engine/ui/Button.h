// A clickable UI element. A click (press and release on the element without dragging, delivered by
// the pointer routing) runs every listener of onClick in the order they were added. Listeners are
// only ever added, never replaced: a screen wires its buttons once. A button that is not
// interactable, disabled or inactive does nothing; it still blocks the pointer if its image does.
// While a finger is down on it, the picture on its own object is drawn darker (pressedColor), so a
// held button looks held; it looks free again when the finger lifts or the button goes away.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/ui/Graphic.h"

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
    // Multiplies the picture's colour while the button is held.
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};

    // What a click does; for code that presses a button the way a finger would.
    void Press();

    void OnPointerClick(const PointerEvent&) override { Press(); }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override { LookFree(); }

  protected:
    void OnDisable() override { LookFree(); }

  private:
    void LookFree();

    Handle<Graphic> heldPicture_;
    Color freeColor_;
};

}  // namespace torvane
