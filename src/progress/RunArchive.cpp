/*
 * Turns each resting run into a stored record and back, carrying the leaderboard row number
 * between the two. That number is the shared state: a successful save sets it, loading a run
 * brings it back and dropping the run clears it. Without a store, saving does nothing and loading
 * finds no run.
 */
#include "progress/RunArchive.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/Clock.h"
#include "platform/RunStore.h"
#include "progress/RunCodec.h"

namespace torvane {

void RunArchive::Configure(RunStore& store, RandomSource& random, const Clock& clock) {
    store_ = &store;
    random_ = &random;
    clock_ = &clock;
}

void RunArchive::RunAtRest(const RunState& run) {
    if (!store_) return;
    StoredRun stored{kRunLayout, EncodeRun(run), leaderboardId_};
    LeaderboardEntry finished;
    bool ended = run.state == BoardState::End;
    if (ended) {
        finished.score = run.score;
        finished.steps = run.stepCount;
        finished.maxSpearLevel = run.maxSpearLevel;
        finished.endedAtUnix = clock_ ? clock_->UnixMillis() / 1000 : 0;
    }
    // The number is read back from the record only after a successful save, so later saves of this
    // run carry it. After a failure the earlier number stays.
    if (store_->SaveRun(stored, ended ? &finished : nullptr)) leaderboardId_ = stored.leaderboardId;
}

std::optional<RunState> RunArchive::SavedRun() {
    if (!store_) return std::nullopt;
    std::optional<StoredRun> stored = store_->LoadRun();
    if (!stored) return std::nullopt;
    std::string why;
    std::optional<RunState> run;
    // The layout is compared first so that DecodeRun is never given a body written under other
    // rules.
    if (stored->layout != kRunLayout) {
        why = fmt::format("its layout is {}, this game reads {}", stored->layout, kRunLayout);
    } else {
        run = DecodeRun(stored->body, why);
        // Taking the state is harmless if the run is then resumed: the board takes the same state.
        if (run && random_ && !random_->Restore(run->generator)) {
            why = "the generator's state is not one this generator takes";
            run.reset();
        }
    }
    if (!run) {
        Log::Error("progress", "the saved run cannot be resumed ({}); it is kept aside and a new run begins",
                   why);
        store_->MoveRunAside(why);
        return std::nullopt;
    }
    leaderboardId_ = stored->leaderboardId;
    return run;
}

void RunArchive::DropRun() {
    // Cleared even without a store, or the next run would be saved under this one's row.
    leaderboardId_ = 0;
    if (store_) store_->DropRun();
}

}  // namespace torvane
