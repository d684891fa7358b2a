// Keeps the main board's run in the store's saved-run table between sessions: each rest is saved
// whole; a run's end also enters the leaderboard in the same write. A saved run that cannot be
// resumed (unreadable, another layout, values out of range, a generator state this generator does
// not take) is logged and moved aside, and the player starts fresh.
#pragma once

#include "board/BoardPorts.h"
#include "engine/Component.h"

#include <cstdint>

namespace torvane {

class Clock;
class RandomSource;
class RunStore;

class RunArchive : public Component, public RunKeeper {
  public:
    // `random` is the generator the resumed run will draw from; `clock` dates the leaderboard's runs.
    void Configure(RunStore& store, RandomSource& random, const Clock& clock);

    void RunAtRest(const RunState& run) override;
    std::optional<RunState> SavedRun() override;
    void DropRun() override;

  private:
    RunStore* store_ = nullptr;
    RandomSource* random_ = nullptr;
    const Clock* clock_ = nullptr;
    std::int64_t leaderboardId_ = 0;  // the current run's row, once it has ended
};

}  // namespace torvane
