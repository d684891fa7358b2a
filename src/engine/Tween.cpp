/*
 * Animates nodes over time: the manager owns the tweens, and Update advances each one, which turns
 * elapsed ticks into a fraction from 0 to 1 and hands it, raw and eased, to the subclass's Apply.
 * Ending, replacing and killing a tween all just set its killed flag; Update removes flagged
 * tweens after its walk, so callbacks may add or kill tweens while it runs.
 */
#include "engine/Tween.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torvane {

Tween::Tween(Node& target, double durationSeconds, TweenChannel channel)
    : target_(&target), duration_(std::max<Ticks>(0, SecondsToTicks(durationSeconds))), channel_(channel) {}

// Returns true once the tween is over, including when its target no longer exists; in that case,
// or after a kill, the completion callback does not run.
bool Tween::Advance(Ticks dt) {
    if (killed_) return true;
    Node* target = target_.Get();
    if (!target) {
        killed_ = true;
        return true;
    }
    // Clamped so the last step lands on the end: with duration 100, elapsed 90 and dt 30, elapsed
    // becomes 100 and t is exactly 1. A zero duration gives t = 1 on the first advance.
    elapsed_ = std::min(duration_, elapsed_ + dt);
    float t = duration_ > 0 ? static_cast<float>(static_cast<double>(elapsed_) / duration_) : 1.0f;
    Apply(*target, t, Evaluate(ease_, t));
    if (elapsed_ < duration_) return false;
    // Flagged before the callback, so code in it that asks for running tweens no longer counts
    // this one. The final value has already been applied by then.
    killed_ = true;
    if (onComplete_) {
        auto callback = std::move(onComplete_);
        callback();
    }
    return true;
}

namespace {

class MoveTween final : public Tween {
public:
    // The start is read when the tween is made, in the same space as `to`. Each step writes an
    // absolute position, so changes made to it by others in between are overwritten.
    MoveTween(Node& target, Vec3 to, double seconds, bool local)
        : Tween(target, seconds, TweenChannel::Position),
          from_(local ? target.LocalPosition() : target.Position()),
          to_(to),
          local_(local) {}

protected:
    void Apply(Node& target, float, float eased) override {
        Vec3 p = Lerp(from_, to_, eased);
        if (local_) {
            target.SetLocalPosition(p);
        } else {
            target.SetPosition(p);
        }
    }

private:
    Vec3 from_, to_;
    bool local_;
};

class ScaleTween final : public Tween {
public:
    ScaleTween(Node& target, Vec3 to, double seconds)
        : Tween(target, seconds, TweenChannel::Scale), from_(target.LocalScale()), to_(to) {}

protected:
    void Apply(Node& target, float, float eased) override { target.SetLocalScale(Lerp(from_, to_, eased)); }

private:
    Vec3 from_, to_;
};

// Moves through a chain of offsets around the start position (in the parent's units, so a shake of a
// UI element is measured in canvas units), one segment per shake, and ends at the start. Each offset turns by 180 degrees plus up to `randomness` from the one before; with fade-out
// the offsets shrink linearly to zero.
class ShakeTween final : public Tween {
public:
    ShakeTween(Node& target, double seconds, float strength, int vibrato, float randomness, bool fadeOut,
               std::mt19937& jitter)
        : Tween(target, seconds, TweenChannel::Position), origin_(target.LocalPosition()) {
        // Vibrato is shakes per second: 10 over 0.5 s gives 5 segments, made of the start, 4
        // offsets and the start again. At least one segment keeps the index arithmetic in Apply
        // valid.
        int shakes = std::max(1, static_cast<int>(std::lround(vibrato * seconds)));
        std::uniform_real_distribution<float> anyAngle(0.0f, 360.0f);
        std::uniform_real_distribution<float> turn(-randomness, randomness);
        float angle = anyAngle(jitter);
        offsets_.push_back(Vec3{});
        for (int i = 0; i < shakes - 1; ++i) {
            // With strength 10 and 5 shakes, fade-out gives 10, 8, 6 and 4 before the closing
            // zero.
            float magnitude = fadeOut ? strength * static_cast<float>(shakes - i) / shakes : strength;
            float radians = angle * std::numbers::pi_v<float> / 180.0f;
            offsets_.push_back(Vec3{std::cos(radians) * magnitude, std::sin(radians) * magnitude, 0});
            angle += 180.0f + (randomness > 0 ? turn(jitter) : 0.0f);
        }
        offsets_.push_back(Vec3{});
        SetEase(Ease::Linear);
    }

protected:
    // Works from the raw fraction, so the ease has no influence on a shake.
    void Apply(Node& target, float t, float) override {
        float segments = static_cast<float>(offsets_.size() - 1);
        float position = t * segments;
        // At t = 1 with 5 segments the position is 5, which would index past the last segment; the
        // cap gives segment 4 with local 1, exactly the start position.
        auto index = std::min(static_cast<std::size_t>(position), offsets_.size() - 2);
        float local = position - static_cast<float>(index);
        target.SetLocalPosition(origin_ + Lerp(offsets_[index], offsets_[index + 1], local));
    }

private:
    Vec3 origin_;
    std::vector<Vec3> offsets_;
};

}  // namespace

// A new tween replaces a live one on the same node and channel, so a Move and a Shake, both on
// Position, never compete. Tweens on the Other channel coexist. The replaced one stops where it
// is, without its completion callback.
Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
    tween->createdFrame_ = *frame_;
    if (tween->Channel() != TweenChannel::Other) {
        Node* target = tween->Target();
        for (auto& other : tweens_)
            if (!other->killed_ && other->Target() == target && other->Channel() == tween->Channel())
                other->killed_ = true;
    }
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

Tween& TweenManager::Move(Node& target, Vec3 to, double seconds) {
    return Add(std::make_unique<MoveTween>(target, to, seconds, false));
}

Tween& TweenManager::LocalMove(Node& target, Vec3 to, double seconds) {
    return Add(std::make_unique<MoveTween>(target, to, seconds, true));
}

Tween& TweenManager::Scale(Node& target, Vec3 to, double seconds) {
    return Add(std::make_unique<ScaleTween>(target, to, seconds));
}

Tween& TweenManager::Shake(Node& target, double seconds, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    return Add(std::make_unique<ShakeTween>(target, seconds, strength, vibrato, randomness, fadeOut, jitter_));
}

void TweenManager::Update(Ticks dt) {
    updating_ = true;
    std::size_t count = tweens_.size();  // tweens added by callbacks start next frame
    // By index, since a callback may append and move the vector's storage. The frame check also
    // skips tweens made earlier in this same frame, so their first step comes in a later one.
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.killed_ || tween.createdFrame_ >= *frame_) continue;
        tween.Advance(dt);
    }
    updating_ = false;
    std::erase_if(tweens_, [](const auto& t) {
        if (!t->killed_) return false;
        t->EndLifetimeNow();
        return true;
    });
}

// Only flags them, which keeps the list intact when called from a completion callback; the next
// removal in Update frees them.
void TweenManager::KillAllOn(const Node& target) {
    for (auto& t : tweens_)
        if (t->Target() == &target) t->killed_ = true;
}

bool TweenManager::HasTweensOn(const Node& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->killed_ && t->Target() == &target; });
}

std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed_; }));
}

}  // namespace torvane
