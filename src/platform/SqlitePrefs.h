// The preferences store on the device: one SQLite file with one table
// prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL), in WAL mode with synchronous=NORMAL. Every
// SetInt, RaiseInt or delete is its own transaction, so a process killed right after the call keeps the
// value. All values are read into memory when the file is opened, so reads never touch the disk.
//
// A write the file refuses (a full disk, another process's lock) stays in memory and is written with
// the next write that gets through, or when the store closes, so the file catches up with the session.
// The WAL is folded back into the file every few dozen writes, so it never grows to fill a disk.
//
// Open only opens: a row it cannot read is logged and skipped (that key reads as its default), but a
// file it cannot use at all is reported to the caller, who decides what to do with it (OpenPrefs moves
// it aside or falls back to memory). A file that can be read but not written is opened read-only: its
// values show, and this session's changes live in memory only.
//
// The saved run and the leaderboard live in tables of their own in the same file (SqliteRunStore),
// reached through Runs(); the prefs table is never changed for them.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/MemoryPrefs.h"
#include "platform/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace torvane {

class SqlitePrefs : public Prefs {
  public:
    enum class Failure {
        None,
        BadFile,     // the file's content is no preferences database of ours; trying again will not help
        CannotOpen,  // the file could not be read or created (no access, disk full, locked, I/O error)
    };

    // Opens or creates the store at `file`. On failure returns nullptr and says why in `failure` and
    // `reason`.
    static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file, Failure& failure,
                                             std::string& reason);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    void RaiseInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    RunStore& Runs() override { return *runs; }

    bool IsReadOnly() const { return readOnly; }
    // Keys whose latest change has not reached the file yet.
    size_t UnsavedCount() const { return unsaved.size() + (unsavedDeleteAll ? 1 : 0); }

  private:
    enum class Change { Set, Raise, Delete };

    SqlitePrefs(std::filesystem::path file, sqlite3* db);

    // The steps of Open after the connection exists; false with `failure` and `reason` set.
    bool Setup(Failure& failure, std::string& reason);
    bool CheckTable(bool& exists, Failure& failure, std::string& reason);
    bool LoadValues(Failure& failure, std::string& reason);
    bool PrepareStatements(Failure& failure, std::string& reason);

    // Notes a change of `key` (already made in memory) and writes everything not yet in the file.
    void Changed(std::string_view key, Change change);
    // Writes everything not yet in the file, or keeps it for the next try; logs a failure once.
    void SaveOrKeep();
    // Writes every unsaved change in one transaction; false, with SQLite's message, if it failed.
    bool Save(std::string& error);
    bool SaveOne(const std::string& key, Change change, std::string& error);
    // Runs a prepared write statement once; false, with SQLite's message, if it did not reach the file.
    bool RunWrite(sqlite3_stmt* statement, std::string& error);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    bool readOnly = false;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* raiseStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    MemoryPrefs values;  // everything the file holds, and every change since
    std::map<std::string, Change, std::less<>> unsaved;
    bool unsavedDeleteAll = false;
    bool failing = false;
    // Its own tables on this connection; in memory when the file cannot take them (read-only).
    std::unique_ptr<RunStore> runs =
        std::make_unique<MemoryRunStore>();  // the last save failed; its problem has been logged once
};

}  // namespace torvane
