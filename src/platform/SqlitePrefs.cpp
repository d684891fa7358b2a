#include "platform/SqlitePrefs.h"

#include <sqlite3.h>

#include <cctype>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "platform/SqliteRunStore.h"

namespace torvane {
namespace {

// Long enough to ride out another process's checkpoint, short enough not to freeze a frame: a write
// that still finds the file locked waits in memory for the next one.
constexpr int kBusyTimeoutMs = 100;
// A write changes one or two pages, so the WAL is folded back about every 16 to 32 writes; it stays
// near 130 KB instead of growing by a page a write up to SQLite's 1000 pages (4 MB).
constexpr int kCheckpointPages = 32;
// A WAL that did grow (while a checkpoint could not run) is cut back to this once folded.
constexpr int kWalSizeLimitBytes = 256 * 1024;

constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// Keeps the larger value; a stored value that reads as no 32-bit integer (see LoadValues) is replaced.
constexpr const char* kRaise =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value "
    "WHERE typeof(prefs.value) <> 'integer' OR prefs.value < excluded.value OR prefs.value > 2147483647";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Errors that come from what is in the file say it is unusable; the rest (no access, locks, I/O, no
// space) are about the device, and moving the file aside would not cure them.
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

enum class Affinity { Integer, Text, Blob, Real, Numeric };

// SQLite's rules for the affinity of a declared column type, in SQLite's order of precedence.
Affinity AffinityOf(std::string type) {
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
    if (has("INT")) return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
    if (type.empty() || has("BLOB")) return Affinity::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
    return Affinity::Numeric;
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
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Fail(Failure::BadFile, "it is not a regular file", failure, reason);
        return nullptr;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The object owns the connection from here on, also when opening failed, so it is always closed.
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, db));
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        Fail(Classify(rc), "cannot open: " + why, failure, reason);
        return nullptr;
    }
    if (!prefs->Setup(failure, reason)) return nullptr;
    return prefs;
}

SqlitePrefs::SqlitePrefs(std::filesystem::path file, sqlite3* db) : file(std::move(file)), db(db) {}

SqlitePrefs::~SqlitePrefs() {
    // The last chance for changes a full disk or a lock held back (a quit frees no space, but the
    // player may have freed some meanwhile).
    std::string error;
    if (db && UnsavedCount() > 0 && !Save(error)) {
        Log::Error("prefs", "{}: {} changes of this session could not be written and are lost ({})",
                   file.string(), UnsavedCount(), error);
    }
    runs.reset();  // its statements go before the connection closes
    sqlite3_finalize(upsertStatement);
    sqlite3_finalize(raiseStatement);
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

    // SQLite quietly opens a write-protected file read-only. Its records are good: show them.
    readOnly = sqlite3_db_readonly(db, "main") == 1;

    // Decide whether the file is usable while only reading it: a file that ends up moved aside must keep
    // every byte it had (switching to WAL alone rewrites the header).
    bool tableExists = false;
    if (!CheckTable(tableExists, failure, reason)) return false;
    if (tableExists && !LoadValues(failure, reason)) return false;
    if (readOnly) {
        Log::Warn("prefs",
                  "{} is write-protected: the records show, but this session's changes will not be kept",
                  file.string());
        return true;
    }

    std::string mode;
    rc = QueryFirstText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return FailWith(db, rc, "journal mode", failure, reason);
    if (mode != "wal") {
        // The rollback journal still commits each write before SetInt returns; only slower.
        Log::Error("prefs", "{}: could not switch to WAL, journal mode stays '{}'", file.string(), mode);
    }
    std::string pragmas =
        fmt::format("PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint={}; PRAGMA journal_size_limit={}",
                    kCheckpointPages, kWalSizeLimitBytes);
    rc = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FailWith(db, rc, "settings", failure, reason);
    if (!tableExists) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FailWith(db, rc, "create table", failure, reason);
    }
    if (!PrepareStatements(failure, reason)) return false;
    if (auto store = SqliteRunStore::Open(db, file)) runs = std::move(store);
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
    bool keyIsText = false;
    bool hasValue = false;
    bool valueIsInteger = false;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        ++columns;
        auto name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        auto type = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
        Affinity affinity = AffinityOf(type ? type : "");
        if (name && sqlite3_stricmp(name, "key") == 0) {
            keyIsPrimary = sqlite3_column_int(raw, 5) == 1;
            keyIsText = affinity == Affinity::Text;
        }
        if (name && sqlite3_stricmp(name, "value") == 0) {
            hasValue = true;
            valueIsInteger = affinity == Affinity::Integer;
        }
    }
    if (rc != SQLITE_DONE) return FailWith(db, rc, "schema", failure, reason);

    exists = columns > 0;
    if (!exists) {
        // Tables of another program: not ours to add to, and not ours to switch to WAL.
        std::string others;
        rc = QueryFirstText(
            db, "SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'", others);
        if (rc != SQLITE_OK) return FailWith(db, rc, "schema", failure, reason);
        if (others != "0") {
            return Fail(Failure::BadFile, "it is another program's database (no table prefs)", failure,
                        reason);
        }
        return true;
    }
    // Anything else would make the upsert fail or land in the wrong place, possibly only at the first
    // write of a session: an integer key refuses every text key, a text value turns every record into
    // text that reads as its default.
    if (columns != 2 || !keyIsPrimary || !keyIsText || !hasValue || !valueIsInteger) {
        return Fail(Failure::BadFile,
                    "table prefs has another layout than (key TEXT PRIMARY KEY, value INTEGER)", failure,
                    reason);
    }
    return true;
}

bool SqlitePrefs::PrepareStatements(Failure& failure, std::string& reason) {
    int rc = SQLITE_OK;
    upsertStatement = PrepareKept(db, kUpsert, rc);
    if (rc != SQLITE_OK) return FailWith(db, rc, "prepare", failure, reason);
    raiseStatement = PrepareKept(db, kRaise, rc);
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
    Changed(key, Change::Set);
}

void SqlitePrefs::RaiseInt(std::string_view key, int value) {
    if (values.HasKey(key) && values.GetInt(key) >= value) return;  // the file holds at least as much
    values.RaiseInt(key, value);
    Changed(key, Change::Raise);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
    values.DeleteKey(key);
    Changed(key, Change::Delete);
}

void SqlitePrefs::DeleteAll() {
    values.DeleteAll();
    if (readOnly) return;
    unsaved.clear();
    unsavedDeleteAll = true;
    SaveOrKeep();
}

void SqlitePrefs::Changed(std::string_view key, Change change) {
    if (readOnly) return;
    auto it = unsaved.find(key);
    if (it == unsaved.end()) {
        unsaved.emplace(std::string(key), change);
    } else {
        // A raise after an unsaved set or delete: the value in memory is exactly what the file must end
        // up holding, whatever it holds now.
        it->second = change == Change::Raise && it->second != Change::Raise ? Change::Set : change;
    }
    SaveOrKeep();
}

void SqlitePrefs::SaveOrKeep() {
    std::string error;
    if (Save(error)) {
        if (failing)
            Log::Warn("prefs", "{}: writes reach the file again; it holds every change of this session",
                      file.string());
        failing = false;
        return;
    }
    if (!failing) {
        Log::Error(
            "prefs",
            "{}: could not write ({}); the changes wait in memory and are written once the file takes them",
            file.string(), error);
    }
    failing = true;
}

bool SqlitePrefs::Save(std::string& error) {
    if (UnsavedCount() == 0) return true;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bool saved = rc == SQLITE_OK;
    if (!saved) error = sqlite3_errmsg(db);
    if (saved && unsavedDeleteAll) saved = RunWrite(deleteAllStatement, error);
    for (auto it = unsaved.begin(); saved && it != unsaved.end(); ++it)
        saved = SaveOne(it->first, it->second, error);
    if (saved && (rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        saved = false;
    }
    if (!saved) {
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Fold what the WAL holds back into the file, so the next try can reuse the WAL instead of
        // needing more disk.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return false;
    }
    unsaved.clear();
    unsavedDeleteAll = false;
    return true;
}

bool SqlitePrefs::SaveOne(const std::string& key, Change change, std::string& error) {
    sqlite3_stmt* statement = change == Change::Delete  ? deleteStatement
                              : change == Change::Raise ? raiseStatement
                                                        : upsertStatement;
    BindKey(statement, key);
    if (change != Change::Delete) sqlite3_bind_int(statement, 2, values.GetInt(key));
    return RunWrite(statement, error);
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
