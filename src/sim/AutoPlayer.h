// Plays the game by itself in a running scene, one pointer event per frame, for measuring the
// windowed game: starts a run, drags a random allowed card whenever the board is free, continues while
// continues are offered and starts again when none are. Nothing here waits: Tick is called once per
// frame by whoever owns the frame loop.
#pragma once

#include "engine/Vector.h"

#include <cstdint>
#include <random>

namespace torvane {

struct GameScene;
class World;

class AutoPlayer {
public:
    AutoPlayer(World& world, const GameScene& scene, std::uint64_t seed);

    void Tick();
    int MovesStarted() const { return moves_; }

private:
    World& world_;
    const GameScene& scene_;
    std::mt19937_64 policy_;
    int phase_ = -1;  // -1 not dragging; 0 press; 1-3 move; 4 release
    Vec2 at_, step_;
    int moves_ = 0;
    bool started_ = false;
};

}  // namespace torvane
