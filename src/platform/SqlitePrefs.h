// The preferences store on the device: one SQLite file with one table
// prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL), in WAL mode with synchronous=NORMAL. Every
// SetInt or delete is its own transaction, so a process killed right after the call keeps the value.
// All values are read into memory when the file is opened, so reads never touch the disk.
//
// Open only opens: a row it cannot read is logged and skipped (that key reads as its default), but a
// file it cannot use at all is reported to the caller, who decides what to do with it (OpenPrefs moves
// it aside or falls back to memory).
#pragma once

#include <filesystem>
#include <functional>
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
        BadFile,     // the file exists but is no preferences database we can use; trying again will not help
        CannotOpen,  // the file could not be opened or created (no write access, disk full, locked)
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
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

  private:
    SqlitePrefs(std::filesystem::path file, sqlite3* db);

    // The steps of Open after the connection exists; false with `failure` and `reason` set.
    bool Setup(Failure& failure, std::string& reason);
    bool CheckTable(bool& exists, Failure& failure, std::string& reason);
    bool LoadValues(Failure& failure, std::string& reason);
    bool PrepareStatements(Failure& failure, std::string& reason);

    // Runs a prepared write statement once; false, with SQLite's message, if it did not reach the file.
    bool RunWrite(sqlite3_stmt* statement, std::string& error);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    MemoryPrefs values;  // everything the file holds, and every write since
};

}  // namespace torvane
