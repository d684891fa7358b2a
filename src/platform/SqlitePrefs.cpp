#include "platform/SqlitePrefs.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace torvane {
namespace {

// Long enough to ride out another process's checkpoint, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Errors that come from what is in the file say it is unusable; the rest (locks, I/O, no space, no
// permission) are about the device, and moving the file aside would not cure them.
SqlitePrefs::Failure Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
        case SQLITE_FORMAT:
            return SqlitePrefs::Failure::BadFile;
        default:
            return SqlitePrefs::Failure::CannotOpen;
    }
}

bool Fail(SqlitePrefs::Failure kind, std::string why, SqlitePrefs::Failure& failure, std::string& reason) {
    failure = kind;
    reason = std::move(why);
    return false;
}

bool FailWith(sqlite3* db, int rc, const char* doing, SqlitePrefs::Failure& failure, std::string& reason) {
    return Fail(Classify(rc), fmt::format("{}: {}", doing, sqlite3_errmsg(db)), failure, reason);
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Runs a statement that yields text rows and returns the first column of the first row ("" if none).
int QueryFirstText(sqlite3* db, const char* sql, std::string& firstText) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    firstText.clear();
    bool first = true;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (first && sqlite3_column_type(raw, 0) != SQLITE_NULL) {
            firstText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

sqlite3_stmt* PrepareKept(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL instead of "".
void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::filesystem::path& file, Failure& failure,
                                               std::string& reason) {
    failure = Failure::None;
    reason.clear();

    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    bool existed = std::filesystem::exists(status);
    if (existed && !std::filesystem::is_regular_file(status)) {
        Fail(Failure::BadFile, "it is not a regular file", failure, reason);
        return nullptr;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The object owns the connection from here on, also when opening failed, so it is always closed.
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, db));
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        Fail(existed ? Failure::BadFile : Failure::CannotOpen, "cannot open: " + why, failure, reason);
        return nullptr;
    }
    if (!prefs->Setup(failure, reason)) return nullptr;
    return prefs;
}

SqlitePrefs::SqlitePrefs(std::filesystem::path file, sqlite3* db) : file(std::move(file)), db(db) {}

SqlitePrefs::~SqlitePrefs() {
    sqlite3_finalize(upsertStatement);
    sqlite3_finalize(deleteStatement);
    sqlite3_finalize(deleteAllStatement);
    sqlite3_close(db);
}

bool SqlitePrefs::Setup(Failure& failure, std::string& reason) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is found usable, closing must not checkpoint: that would write the WAL beside a
    // bad file into it and delete the WAL, before either could be moved aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Reading the header alone would let a file with broken pages through, to fail at some later write.
    std::string check;
    int rc = QueryFirstText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return FailWith(db, rc, "check", failure, reason);
    if (check != "ok") return Fail(Failure::BadFile, "check: " + check, failure, reason);

    // SQLite quietly opens a write-protected file read-only; every later write would fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Fail(Failure::BadFile, "the file is write-protected", failure, reason);
    }

    // Decide whether the file is usable while only reading it: a file that ends up moved aside must keep
    // every byte it had (switching to WAL alone rewrites the header).
    bool tableExists = false;
    if (!CheckTable(tableExists, failure, reason)) return false;
    if (tableExists && !LoadValues(failure, reason)) return false;

    std::string mode;
    rc = QueryFirstText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return FailWith(db, rc, "journal mode", failure, reason);
    if (mode != "wal") {
        // The rollback journal still commits each write before SetInt returns; only slower.
        Log::Error("prefs", "{}: could not switch to WAL, journal mode stays '{}'", file.string(), mode);
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FailWith(db, rc, "synchronous", failure, reason);
    if (!tableExists) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FailWith(db, rc, "create table", failure, reason);
    }
    if (!PrepareStatements(failure, reason)) return false;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

bool SqlitePrefs::CheckTable(bool& exists, Failure& failure, std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &raw, nullptr);
    Statement info(raw);
    if (rc != SQLITE_OK) return FailWith(db, rc, "schema", failure, reason);

    int columns = 0;
    bool keyIsPrimary = false;
    bool hasValue = false;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        ++columns;
        auto name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        if (name && sqlite3_stricmp(name, "key") == 0) keyIsPrimary = sqlite3_column_int(raw, 5) == 1;
        if (name && sqlite3_stricmp(name, "value") == 0) hasValue = true;
    }
    if (rc != SQLITE_DONE) return FailWith(db, rc, "schema", failure, reason);

    exists = columns > 0;
    if (!exists) return true;
    // Anything else would make the upsert fail or land in the wrong place, possibly only at the first
    // write of a session.
    if (columns != 2 || !keyIsPrimary || !hasValue) {
        return Fail(Failure::BadFile, "table prefs has another layout than (key TEXT PRIMARY KEY, value)",
                    failure, reason);
    }
    return true;
}

bool SqlitePrefs::PrepareStatements(Failure& failure, std::string& reason) {
    int rc = SQLITE_OK;
    upsertStatement = PrepareKept(db, kUpsert, rc);
    if (rc != SQLITE_OK) return FailWith(db, rc, "prepare", failure, reason);
    deleteStatement = PrepareKept(db, kDelete, rc);
    if (rc != SQLITE_OK) return FailWith(db, rc, "prepare", failure, reason);
    deleteAllStatement = PrepareKept(db, kDeleteAll, rc);
    if (rc != SQLITE_OK) return FailWith(db, rc, "prepare", failure, reason);
    return true;
}

bool SqlitePrefs::LoadValues(Failure& failure, std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &raw, nullptr);
    Statement select(raw);
    if (rc != SQLITE_OK) return FailWith(db, rc, "read", failure, reason);

    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (sqlite3_column_type(raw, 0) == SQLITE_NULL) {
            Log::Error("prefs", "{}: skipped a row without a key", file.string());
            continue;
        }
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
        // The row stays in the file untouched; the next SetInt of that key replaces it.
        if (sqlite3_column_type(raw, 1) != SQLITE_INTEGER) {
            Log::Error("prefs", "{}: the value of \"{}\" is not an integer; it reads as its default",
                       file.string(), key);
            continue;
        }
        sqlite3_int64 value = sqlite3_column_int64(raw, 1);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            Log::Error("prefs", "{}: the value {} of \"{}\" does not fit 32 bits; it reads as its default",
                       file.string(), value, key);
            continue;
        }
        values.SetInt(key, static_cast<int>(value));
    }
    if (rc != SQLITE_DONE) return FailWith(db, rc, "read", failure, reason);
    return true;
}

bool SqlitePrefs::HasKey(std::string_view key) const { return values.HasKey(key); }

int SqlitePrefs::GetInt(std::string_view key, int defaultValue) const { return values.GetInt(key, defaultValue); }

void SqlitePrefs::SetInt(std::string_view key, int value) {
    values.SetInt(key, value);
    BindKey(upsertStatement, key);
    sqlite3_bind_int(upsertStatement, 2, value);
    std::string error;
    if (!RunWrite(upsertStatement, error)) {
        Log::Error("prefs", "{}: could not write \"{}\" = {} ({}); it is kept for this session only",
                   file.string(), key, value, error);
    }
}

void SqlitePrefs::DeleteKey(std::string_view key) {
    values.DeleteKey(key);
    BindKey(deleteStatement, key);
    std::string error;
    if (!RunWrite(deleteStatement, error)) {
        Log::Error("prefs", "{}: could not delete \"{}\" ({})", file.string(), key, error);
    }
}

void SqlitePrefs::DeleteAll() {
    values.DeleteAll();
    std::string error;
    if (!RunWrite(deleteAllStatement, error)) {
        Log::Error("prefs", "{}: could not delete all keys ({})", file.string(), error);
    }
}

bool SqlitePrefs::RunWrite(sqlite3_stmt* statement, std::string& error) {
    bool written = sqlite3_step(statement) == SQLITE_DONE;
    if (!written) error = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    // The key was bound without a copy; drop it before the caller's string goes away.
    sqlite3_clear_bindings(statement);
    return written;
}

}  // namespace torvane
