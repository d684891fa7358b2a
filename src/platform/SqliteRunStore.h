// The saved run and the leaderboard in tables of their own inside the preferences file, on the
// connection the key-value store opened (it owns the connection and outlives this store):
//   saved_run(slot = 1, layout, body, leaderboard_id)  at most one row, replaced whole at each save
//   saved_run_aside(moved_at, why, layout, body, leaderboard_id)  runs that could not be resumed
//   leaderboard(id, score, steps, max_spear, ended_at)  the ten best finished runs
// A table found with another layout (an older version of the game's) is renamed aside, kept, and
// made again empty.
#pragma once

#include "platform/RunStore.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace torvane {

class SqliteRunStore final : public RunStore {
  public:
    // Creates the tables that are missing; nullptr (the reason logged) when the file refuses.
    static std::unique_ptr<SqliteRunStore> Open(sqlite3* db, const std::filesystem::path& file);
    ~SqliteRunStore() override;
    SqliteRunStore(const SqliteRunStore&) = delete;
    SqliteRunStore& operator=(const SqliteRunStore&) = delete;

    std::optional<StoredRun> LoadRun() const override;
    bool SaveRun(StoredRun& run, const LeaderboardEntry* finished) override;
    void DropRun() override;
    void MoveRunAside(std::string_view why) override;
    std::vector<LeaderboardEntry> Leaderboard() const override;

  private:
    SqliteRunStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
    bool Prepare();
    bool WriteLeaderboard(StoredRun& run, const LeaderboardEntry& entry);
    // Runs `sql` in one transaction; false (logged with `doing`) when it did not reach the file.
    bool Exec(const char* sql, const char* doing);

    sqlite3* db_;
    std::filesystem::path file_;
    sqlite3_stmt* saveRun_ = nullptr;
    sqlite3_stmt* upsertEntry_ = nullptr;
    sqlite3_stmt* insertEntry_ = nullptr;
    sqlite3_stmt* trim_ = nullptr;
};

}  // namespace torvane
