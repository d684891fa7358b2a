#include "engine/ui/Button.h"

#include "engine/Node.h"

namespace torvane {

void Button::ButtonClickedEvent::AddListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void Button::ButtonClickedEvent::Invoke() {
    std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: the listener may add others, which can move the list under the running one.
        auto listener = listeners_[i];
        listener();
    }
}

void Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace torvane
