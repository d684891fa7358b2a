// Tweens: a value of a scene object driven over a duration, advanced by the frame loop. A tween
// created in frame k first moves in frame k + 1 and ends in the first frame at or after k + duration,
// where its completion callback runs. A tween dies with its target. Starting a position tween (move,
// local move, shake) on an object replaces the position tween it already has, and likewise for scale,
// so two tweens never fight over the same value.
#pragma once

#include "engine/Easing.h"
#include "engine/GameTime.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace torvane {

class Node;

// Tweens on one object and one channel replace each other; Other never does.
enum class TweenChannel { Position, Scale, Color, Text, Other };

class Tween : public Object {
public:
    Tween(Node& target, double durationSeconds, TweenChannel channel);
    ~Tween() override = default;

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    void Kill() { killed_ = true; }

    Node* Target() const { return target_.Get(); }
    TweenChannel Channel() const { return channel_; }
    bool IsKilled() const { return killed_; }

protected:
    // Applies the tween at eased progress `eased` (raw progress `t`), both in [0, 1].
    virtual void Apply(Node& target, float t, float eased) = 0;

private:
    friend class TweenManager;
    // Returns true when the tween has ended (completed or killed).
    bool Advance(Ticks dt);
    void EndLifetimeNow() { EndLifetime(); }

    Handle<Node> target_;
    Ticks duration_;
    Ticks elapsed_ = 0;
    TweenChannel channel_;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
    std::int64_t createdFrame_ = 0;
    bool killed_ = false;
};

// Owns and advances the tweens of one world.
class TweenManager {
public:
    explicit TweenManager(std::int64_t* frameCounter) : frame_(frameCounter) {}

    // Move the world position to `to`.
    Tween& Move(Node& target, Vec3 to, double seconds);
    Tween& LocalMove(Node& target, Vec3 to, double seconds);
    Tween& Scale(Node& target, Vec3 to, double seconds);
    // Shake the position around where it is now and end there. `strength` in the parent's units, `vibrato`
    // shakes per second, `randomness` in degrees (0: every shake goes back the way it came).
    Tween& Shake(Node& target, double seconds, float strength, int vibrato, float randomness, bool fadeOut);
    // Any custom tween built by the caller (colour, text, ...).
    Tween& Add(std::unique_ptr<Tween> tween);

    void Update(Ticks dt);
    void KillAllOn(const Node& target);
    bool HasTweensOn(const Node& target) const;
    template <typename Pred>
    bool AnyTarget(Pred pred) const {
        for (auto& t : tweens_)
            if (Node* n = t->Target(); n && !t->killed_ && pred(*n)) return true;
        return false;
    }
    std::size_t Count() const;

    // Presentation randomness for shakes; never the game's generator.
    std::mt19937& Jitter() { return jitter_; }

private:
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::int64_t* frame_;
    std::mt19937 jitter_{0x7452u};
    bool updating_ = false;
};

}  // namespace torvane
