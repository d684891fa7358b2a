/*
 * Runs a button's click listeners and darkens its picture while held. OnPointerDown() saves the
 * free colour that LookFree() later restores.
 */
#include "engine/ui/Button.h"

#include "engine/Node.h"
#include "engine/ui/Graphic.h"

namespace torvane {

void Button::ButtonClickedEvent::AddListener(std::function<void()> listener) {
    // An empty std::function would throw when invoked, so it is dropped here.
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

namespace torvane {

void Button::OnPointerDown(const PointerEvent&) {
    // A second press while held must not save the darkened colour as the free one; 0.7 would
    // become 0.49 and never recover.
    if (!interactable || heldPicture_.Get()) return;
    Graphic* picture = GetNode().GetComponent<Graphic>();
    if (!picture) return;
    heldPicture_ = picture;
    freeColor_ = picture->color;
    picture->color = {freeColor_.r * pressedColor.r, freeColor_.g * pressedColor.g,
                      freeColor_.b * pressedColor.b, freeColor_.a * pressedColor.a};
}

void Button::LookFree() {
    if (Graphic* picture = heldPicture_.Get()) picture->color = freeColor_;
    // Clearing the handle makes a later call, such as a disable after the finger lifts, leave the
    // colour alone.
    heldPicture_ = nullptr;
}

}  // namespace torvane
