// Where the run in progress and the device's leaderboard are kept, beside the key-value records: the
// saved run is one row (its layout number and its body, which the game encodes), replaced whole at
// every save; the leaderboard holds the ten best finished runs. A run's end writes both in one
// transaction, so a killed process leaves either the run before its end or the ended run with its
// leaderboard row, never one without the other. Failures are logged by the implementation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

struct LeaderboardEntry {
    std::int64_t id = 0;  // 0: a run not yet on the leaderboard
    int score = 0;
    int steps = 0;
    int maxSpearLevel = 0;
    std::int64_t endedAtUnix = 0;
    friend bool operator==(const LeaderboardEntry&, const LeaderboardEntry&) = default;
};

struct StoredRun {
    int layout = 0;
    std::string body;
    std::int64_t leaderboardId = 0;  // the run's row on the leaderboard, once it has ended
};

class RunStore {
  public:
    static constexpr std::size_t kLeaderboardSize = 10;

    virtual ~RunStore() = default;
    virtual std::optional<StoredRun> LoadRun() const = 0;
    // Replaces the saved run. With `finished`, the run also enters the leaderboard (a run that ends
    // again after a continue updates its own row, named by run.leaderboardId), in the same
    // transaction; run.leaderboardId then names its row. False when nothing was written.
    virtual bool SaveRun(StoredRun& run, const LeaderboardEntry* finished) = 0;
    virtual void DropRun() = 0;
    // Keeps the saved run where no load finds it again (for a developer to look at) and drops it.
    virtual void MoveRunAside(std::string_view why) = 0;
    // Best first (higher score, then fewer steps, then the earlier run); at most kLeaderboardSize.
    virtual std::vector<LeaderboardEntry> Leaderboard() const = 0;
};

// The store kept in memory: the test double, and the fallback when the file cannot be written.
class MemoryRunStore final : public RunStore {
  public:
    std::optional<StoredRun> LoadRun() const override { return run_; }
    bool SaveRun(StoredRun& run, const LeaderboardEntry* finished) override;
    void DropRun() override { run_.reset(); }
    void MoveRunAside(std::string_view why) override;
    std::vector<LeaderboardEntry> Leaderboard() const override { return board_; }

    const std::vector<std::pair<StoredRun, std::string>>& Aside() const { return aside_; }

  private:
    std::optional<StoredRun> run_;
    std::vector<LeaderboardEntry> board_;
    std::vector<std::pair<StoredRun, std::string>> aside_;
    std::int64_t nextId_ = 1;
};

// The leaderboard's order, shared by every store.
bool RanksBefore(const LeaderboardEntry& a, const LeaderboardEntry& b);

}  // namespace torvane
