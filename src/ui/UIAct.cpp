/*
 * Runs an act through its tween: Play sets the tween up afresh and starts it, and the tween's
 * finished event leads back to Finish.
 */
#include "ui/UIAct.h"

#include "engine/Log.h"

namespace torvane {

void UIAct::Play() {
    Act::Play();
    Node* element = m_rectTransform.Get();
    if (!element) {
        Log::Error("ui", "an act without its element cannot play");
        return;
    }
    UITweener& tween = PrepareTween(*element);
    tween.ease = easeType;
    tween.style = loopStyle;
    tween.duration = m_duration;
    tween.onFinished = Signal<>{};
    // Held weakly, so the listener does not keep the act alive; an act not owned by a shared_ptr
    // gets an empty pointer here and its tween cannot finish it.
    std::weak_ptr<Act> self = weak_from_this();
    tween.onFinished.AddListener([self] {
        if (auto act = self.lock()) act->Finish();
    });
    tween.PlayForward();
}

void UIAct::Stop() {
    if (UITweener* tween = m_tween.Get()) tween->SetEnabled(false);
    Act::Stop();
}

void UIAct::Finish() {
    Act::Finish();
}

void UIAct::Release() {
    Act::Release();
    if (UITweener* tween = m_tween.Get()) {
        tween->SetEnabled(false);
        tween->GetNode().DestroyComponent(*tween);
    }
    m_tween = nullptr;
    m_rectTransform = nullptr;
}

}  // namespace torvane
