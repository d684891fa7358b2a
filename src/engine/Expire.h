// Destroys its object once it has lived `seconds` of game time: for effects that remove themselves
// after playing. Counted in frames by Update, so a fading effect never holds up a caller that waits
// for the sequences and tweens of its parent to finish.
#pragma once

#include "engine/Component.h"
#include "engine/GameTime.h"
#include "engine/Node.h"

namespace torvane {

class Expire : public Behaviour {
public:
    explicit Expire(double seconds) : left_(SecondsToTicks(seconds)) {}

protected:
    void Update() override {
        left_ -= kTicksPerFrame;
        if (left_ <= 0) GetNode().Destroy();
    }

private:
    Ticks left_;
};

}  // namespace torvane
