/*
 * Keeps the current run, the runs moved aside and a sorted leaderboard in memory. Saving a
 * finished run also writes its leaderboard id back into the caller's run, so saving it again
 * replaces its entry rather than adding a second.
 */
#include "platform/RunStore.h"

#include <algorithm>

namespace torvane {

bool RanksBefore(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.steps != b.steps) return a.steps < b.steps;
    // The id breaks full ties, so the lower id stays ahead and the order is fixed.
    return a.id < b.id;
}

bool MemoryRunStore::SaveRun(StoredRun& run, const LeaderboardEntry* finished) {
    if (finished) {
        LeaderboardEntry entry = *finished;
        entry.id = run.leaderboardId > 0 ? run.leaderboardId : nextId_++;
        std::erase_if(board_, [&](const LeaderboardEntry& e) { return e.id == entry.id; });
        board_.push_back(entry);
        std::sort(board_.begin(), board_.end(), RanksBefore);
        if (board_.size() > kLeaderboardSize) board_.resize(kLeaderboardSize);
        run.leaderboardId = entry.id;
    }
    run_ = run;
    return true;
}

void MemoryRunStore::MoveRunAside(std::string_view why) {
    if (run_) aside_.emplace_back(*run_, std::string(why));
    run_.reset();
}

}  // namespace torvane
