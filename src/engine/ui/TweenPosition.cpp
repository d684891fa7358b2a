#include "engine/ui/TweenPosition.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace torvane {

namespace {

class PlayTween final : public Tween {
  public:
    explicit PlayTween(TweenPosition& owner)
        : Tween(owner.GetNode(), owner.duration, TweenChannel::Position), owner_(&owner) {
        SetEase(owner.ease);
    }

  protected:
    void Apply(Node&, float, float eased) override {
        if (TweenPosition* owner = owner_.Get()) owner->Place(Lerp(owner->from, owner->to, eased));
    }

  private:
    Handle<TweenPosition> owner_;
};

}  // namespace

void TweenPosition::ResetToBeginning() {
    if (Tween* running = playing_.Get()) running->Kill();
    Place(from);
}

void TweenPosition::PlayForward() {
    Place(from);
    Tween& tween = GetWorld().Tweens().Add(std::make_unique<PlayTween>(*this));
    playing_ = &tween;
    if (!loop) return;
    Handle<TweenPosition> self(this);
    tween.OnComplete([self] {
        TweenPosition* owner = self.Get();
        if (owner && owner->loop && owner->IsActiveAndEnabled()) owner->PlayForward();
    });
}

void TweenPosition::OnEnable() {
    if (playOnEnable) PlayForward();
}

void TweenPosition::OnDisable() {
    if (!playOnEnable) return;
    if (Tween* running = playing_.Get()) running->Kill();
}

void TweenPosition::Place(Vec3 position) {
    Node& node = GetNode();
    if (auto* rect = node.GetComponent<RectTransform>()) {
        rect->anchoredPosition = {position.x, position.y};
        Vec3 local = node.LocalPosition();
        node.SetLocalPosition({local.x, local.y, position.z});
        rect->GetRect();  // the node's position follows now, not at the next layout
    } else {
        node.SetLocalPosition(position);
    }
}

}  // namespace torvane
