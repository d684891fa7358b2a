/*
 * Keeps the saved run and the leaderboard in SQLite tables on a connection it borrows and does not
 * close. Open first brings each table to the expected layout and then prepares the write
 * statements, which can only compile once their tables exist. SaveRun reuses those statements
 * inside one transaction, while reads prepare a statement for a single call. The destructor
 * finalizes the kept statements, so the store must be destroyed before the connection is closed.
 * Writes begin their own transaction, and SQLite does not nest BEGIN, so none may already be open
 * on the connection.
 */
#include "platform/SqliteRunStore.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <ctime>
#include <string>

namespace torvane {
namespace {

// Open compares `columns` as exact text with what ColumnsOf reads from the file, so it must change
// together with `create`; otherwise the table would be set aside and started empty at every open.
struct Table {
    const char* name;
    const char* columns;  // as PRAGMA table_info lists them, "name type" joined by ", "
    const char* create;
};

// A column declared without a type still gets the space after its name, hence "layout , body ,
// leaderboard_id " for the aside table. AUTOINCREMENT keeps the id of a trimmed leaderboard row
// from being given to another run, so a leaderboard_id held by a saved run cannot come to name a
// different run's row.
constexpr Table kTables[] = {
    {"saved_run", "slot INTEGER, layout INTEGER, body TEXT, leaderboard_id INTEGER",
     "CREATE TABLE saved_run(slot INTEGER PRIMARY KEY CHECK(slot = 1), layout INTEGER NOT NULL, "
     "body TEXT NOT NULL, leaderboard_id INTEGER NOT NULL)"},
    // No constraints: whatever was found in saved_run can be kept here.
    {"saved_run_aside", "moved_at INTEGER, why TEXT, layout , body , leaderboard_id ",
     "CREATE TABLE saved_run_aside(moved_at INTEGER, why TEXT, layout, body, leaderboard_id)"},
    {"leaderboard", "id INTEGER, score INTEGER, steps INTEGER, max_spear INTEGER, ended_at INTEGER",
     "CREATE TABLE leaderboard(id INTEGER PRIMARY KEY AUTOINCREMENT, score INTEGER NOT NULL, "
     "steps INTEGER NOT NULL, max_spear INTEGER NOT NULL, ended_at INTEGER NOT NULL)"},
};

// The slot is fixed at 1, the primary key, so each save replaces the single row instead of adding
// one.
constexpr const char* kSaveRun =
    "INSERT OR REPLACE INTO saved_run(slot, layout, body, leaderboard_id) VALUES(1, ?1, ?2, ?3)";
// Inserting under a known id also covers a row that was trimmed in the meantime: the run comes
// back under its old id.
constexpr const char* kUpsertEntry =
    "INSERT INTO leaderboard(id, score, steps, max_spear, ended_at) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(id) DO UPDATE SET score = excluded.score, steps = excluded.steps, "
    "max_spear = excluded.max_spear, ended_at = excluded.ended_at";
// The parameters start at ?2 so that WriteLeaderboard can bind the same positions for both
// statements; SQLite picks the id.
constexpr const char* kInsertEntry =
    "INSERT INTO leaderboard(score, steps, max_spear, ended_at) VALUES(?2, ?3, ?4, ?5)";
// Trimming and reading share this order, so the rows kept are the rows shown. With equal scores of
// 500, 40 steps come before 60, and with equal steps the lower id wins.
constexpr const char* kOrder = "ORDER BY score DESC, steps ASC, id ASC";

struct Finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Null when the SQL does not compile; the reason is then left in sqlite3_errmsg for the caller.
Statement PrepareOnce(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return Statement(nullptr);
    return Statement(raw);
}

std::string ColumnsOf(sqlite3* db, const char* table, bool& ok) {
    ok = false;
    Statement info = PrepareOnce(db, fmt::format("PRAGMA table_info({})", table));
    if (!info) return {};
    std::string columns;
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        auto name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        auto type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2));
        if (!columns.empty()) columns += ", ";
        columns += fmt::format("{} {}", name ? name : "", type ? type : "");
    }
    ok = rc == SQLITE_DONE;
    return columns;
}

// sqlite3_exec stops at the first statement that fails, so COMMIT is not reached and the
// transaction may stay open. The message is copied before the rollback, which would overwrite the
// connection's error. If BEGIN itself failed, the connection is still in autocommit and there is
// nothing to roll back.
bool RunTransaction(sqlite3* db, const std::string& sql, std::string& error) {
    std::string all = "BEGIN IMMEDIATE; " + sql + "; COMMIT";
    char* message = nullptr;
    if (sqlite3_exec(db, all.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Resetting makes the statement ready for new bindings, also after a failure. Clearing drops the
// pointer to the run's body, which SaveRun binds without a copy.
bool Step(sqlite3* db, sqlite3_stmt* statement, std::string& error) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) error = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

}  // namespace

std::unique_ptr<SqliteRunStore> SqliteRunStore::Open(sqlite3* db, const std::filesystem::path& file) {
    std::unique_ptr<SqliteRunStore> store(new SqliteRunStore(db, file));
    for (const Table& table : kTables) {
        bool ok = false;
        std::string columns = ColumnsOf(db, table.name, ok);
        if (!ok) {
            Log::Error("prefs", "{}: cannot read the layout of table {}: {}", file.string(), table.name,
                       sqlite3_errmsg(db));
            return nullptr;
        }
        // An exact match leaves the table and its rows alone.
        if (columns == table.columns) continue;
        std::string sql = table.create;
        if (!columns.empty()) {
            std::string aside = fmt::format("{}_aside_{}", table.name, std::time(nullptr));
            Log::Error("prefs", "{}: table {} has another layout ({}); kept as {}, starting it empty",
                       file.string(), table.name, columns, aside);
            // Renaming and creating share one transaction, so a failure leaves the old table under
            // its own name.
            sql = fmt::format("ALTER TABLE {} RENAME TO {}; {}", table.name, aside, sql);
        }
        std::string error;
        if (!RunTransaction(db, sql, error)) {
            Log::Error("prefs", "{}: cannot make table {}: {}", file.string(), table.name, error);
            return nullptr;
        }
    }
    if (!store->Prepare()) {
        Log::Error("prefs", "{}: cannot prepare the saved run's statements: {}", file.string(),
                   sqlite3_errmsg(db));
        return nullptr;
    }
    return store;
}

// Statements kept for the store's lifetime; the persistent flag tells SQLite so. The trim
// statement deletes the rows that fall outside the first kLeaderboardSize in kOrder: an eleventh
// entry pushes out the lowest ranked, which may be the new one itself.
bool SqliteRunStore::Prepare() {
    auto prepare = [&](const std::string& sql, sqlite3_stmt*& out) {
        return sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) ==
               SQLITE_OK;
    };
    return prepare(kSaveRun, saveRun_) && prepare(kUpsertEntry, upsertEntry_) &&
           prepare(kInsertEntry, insertEntry_) &&
           prepare(
               fmt::format("DELETE FROM leaderboard WHERE id NOT IN (SELECT id FROM leaderboard {} LIMIT {})",
                           kOrder, kLeaderboardSize),
               trim_);
}

SqliteRunStore::~SqliteRunStore() {
    sqlite3_finalize(saveRun_);
    sqlite3_finalize(upsertEntry_);
    sqlite3_finalize(insertEntry_);
    sqlite3_finalize(trim_);
}

std::optional<StoredRun> SqliteRunStore::LoadRun() const {
    Statement select = PrepareOnce(db_, "SELECT layout, body, leaderboard_id FROM saved_run WHERE slot = 1");
    if (!select) {
        Log::Error("prefs", "{}: cannot read the saved run: {}", file_.string(), sqlite3_errmsg(db_));
        return std::nullopt;
    }
    int rc = sqlite3_step(select.get());
    // No row at all is the ordinary case of no saved run, so it is not logged.
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("prefs", "{}: cannot read the saved run: {}", file_.string(), sqlite3_errmsg(db_));
        return std::nullopt;
    }
    StoredRun run;
    // A value of the wrong type reads as layout -1, which no version of the game wrote.
    bool typed = sqlite3_column_type(select.get(), 0) == SQLITE_INTEGER &&
                 sqlite3_column_type(select.get(), 1) == SQLITE_TEXT &&
                 sqlite3_column_type(select.get(), 2) == SQLITE_INTEGER;
    // The types are checked before any value is fetched, because fetching text can convert the
    // column. A mistyped row still comes back as a run, unlike a missing one.
    run.layout = typed ? sqlite3_column_int(select.get(), 0) : -1;
    // The length comes from sqlite3_column_bytes, so a zero byte inside the body does not cut it
    // short; a NULL body stays empty.
    if (auto body = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1)))
        run.body.assign(body, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1)));
    run.leaderboardId = sqlite3_column_int64(select.get(), 2);
    return run;
}

// Must run inside the caller's transaction. An id of 0 means the run has no row yet, so one is
// inserted and its new id stored in `run`; otherwise the row with that id is updated. The id
// remains in `run` even if the trim removes the row.
bool SqliteRunStore::WriteLeaderboard(StoredRun& run, const LeaderboardEntry& entry) {
    sqlite3_stmt* write = run.leaderboardId > 0 ? upsertEntry_ : insertEntry_;
    if (run.leaderboardId > 0) sqlite3_bind_int64(write, 1, run.leaderboardId);
    sqlite3_bind_int(write, 2, entry.score);
    sqlite3_bind_int(write, 3, entry.steps);
    sqlite3_bind_int(write, 4, entry.maxSpearLevel);
    sqlite3_bind_int64(write, 5, entry.endedAtUnix);
    std::string error;
    if (!Step(db_, write, error)) return false;
    if (run.leaderboardId <= 0) run.leaderboardId = sqlite3_last_insert_rowid(db_);
    return Step(db_, trim_, error);
}

bool SqliteRunStore::SaveRun(StoredRun& run, const LeaderboardEntry* finished) {
    std::string error;
    // A new leaderboard id goes into this copy first and reaches the caller's run only after the
    // commit, so a rolled back save leaves the caller without an id that names no row.
    StoredRun written = run;
    bool saved = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The leaderboard goes first because the saved row must carry the id it assigns.
    if (saved && finished) saved = WriteLeaderboard(written, *finished);
    if (saved) {
        sqlite3_bind_int(saveRun_, 1, written.layout);
        sqlite3_bind_text(saveRun_, 2, written.body.data(), static_cast<int>(written.body.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int64(saveRun_, 3, written.leaderboardId);
        saved = Step(db_, saveRun_, error);
    }
    if (saved) saved = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!saved) {
        // WriteLeaderboard, BEGIN and COMMIT leave `error` empty, so the connection's message is
        // taken here, before a rollback can replace it.
        if (error.empty()) error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("prefs", "{}: the run could not be saved: {}", file_.string(), error);
        return false;
    }
    run.leaderboardId = written.leaderboardId;
    return true;
}

bool SqliteRunStore::Exec(const char* sql, const char* doing) {
    std::string error;
    if (RunTransaction(db_, sql, error)) return true;
    Log::Error("prefs", "{}: {}: {}", file_.string(), doing, error);
    return false;
}

void SqliteRunStore::DropRun() {
    Exec("DELETE FROM saved_run", "the saved run could not be dropped");
}

// Copies and deletes in one transaction, so on failure the run stays where it was; with no saved
// run nothing is copied. %Q puts the reason in quotes and doubles those inside it (can't becomes
// 'can''t'), and the NULL keyword stands in if that allocation fails.
void SqliteRunStore::MoveRunAside(std::string_view why) {
    char* quoted = sqlite3_mprintf("%Q", std::string(why).c_str());
    std::string sql = fmt::format(
        "INSERT INTO saved_run_aside SELECT {}, {}, layout, body, leaderboard_id FROM saved_run; DELETE FROM "
        "saved_run",
        std::time(nullptr), quoted ? quoted : "NULL");
    sqlite3_free(quoted);
    Exec(sql.c_str(), "the saved run could not be moved aside");
}

std::vector<LeaderboardEntry> SqliteRunStore::Leaderboard() const {
    std::vector<LeaderboardEntry> entries;
    Statement select = PrepareOnce(
        db_, fmt::format("SELECT id, score, steps, max_spear, ended_at FROM leaderboard {} LIMIT {}", kOrder,
                         kLeaderboardSize));
    // A failed prepare gives an empty list, and a failed step ends the list with the rows read so
    // far.
    if (!select) return entries;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        LeaderboardEntry e;
        e.id = sqlite3_column_int64(select.get(), 0);
        e.score = sqlite3_column_int(select.get(), 1);
        e.steps = sqlite3_column_int(select.get(), 2);
        e.maxSpearLevel = sqlite3_column_int(select.get(), 3);
        e.endedAtUnix = sqlite3_column_int64(select.get(), 4);
        entries.push_back(e);
    }
    return entries;
}

}  // namespace torvane
