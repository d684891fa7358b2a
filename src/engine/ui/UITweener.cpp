#include "engine/ui/UITweener.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <memory>

namespace torvane {

// One pass from end to end; the next pass of a loop starts when this one completes, so the loop
// keeps to the frame clock without a pause at the turn.
class UITweener::Run final : public Tween {
  public:
    Run(UITweener& owner, bool forward)
        : Tween(owner.GetNode(), owner.duration, owner.Channel()), owner_(&owner), forward_(forward) {
        SetEase(Ease::Linear);  // the owner's curve is applied to the factor below
    }

  protected:
    void Apply(Node&, float t, float) override {
        UITweener* owner = owner_.Get();
        if (!owner) return;
        float progress = forward_ ? t : 1 - t;
        owner->Sample(progress >= 1 ? 1 : progress <= 0 ? 0 : Evaluate(owner->ease, progress));
    }

  private:
    Handle<UITweener> owner_;
    bool forward_;
};

void UITweener::Start(bool forward) {
    auto& run = GetWorld().Tweens().Add(std::make_unique<Run>(*this, forward));
    playing_ = &run;
    Handle<UITweener> self(this);
    run.OnComplete([self, forward] {
        UITweener* owner = self.Get();
        if (!owner) return;
        switch (owner->style) {
            case LoopStyle::Once:
                owner->onFinished.Invoke();
                break;
            case LoopStyle::Loop:
                owner->Start(true);
                break;
            case LoopStyle::PingPong:
                owner->Start(!forward);
                break;
        }
    });
}

void UITweener::Halt() {
    if (Tween* running = playing_.Get()) running->Kill();
    playing_ = nullptr;
}

void UITweener::ResetToBeginning() {
    Halt();
    Sample(0);
}

void UITweener::PlayForward() {
    Halt();
    SetEnabled(true);
    Sample(0);
    Start(true);
}

void UITweener::OnEnable() {
    if (playOnEnable) PlayForward();
}

void UITweener::OnDisable() {
    if (!Enabled() || playOnEnable) Halt();
}

}  // namespace torvane
