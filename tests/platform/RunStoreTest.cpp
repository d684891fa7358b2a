// The saved run and the leaderboard, the same for the SQLite store and the one in memory: a save
// replaces the run whole, the leaderboard keeps the ten best finished runs best first, and a run
// that ends again after a continue updates its own row. The SQLite store keeps all of it across a
// reopen, and puts aside a table of another layout instead of using it.
#include "platform/MemoryPrefs.h"
#include "platform/SqlitePrefs.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace torvane {
namespace {

// One parameter of the suite: `name` becomes the suffix of the test names, and `open` builds the
// store from a file path that an implementation may ignore.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<Prefs>(const std::filesystem::path&)> open;
};

std::unique_ptr<Prefs> OpenSqlite(const std::filesystem::path& file) {
    SqlitePrefs::Failure failure;
    std::string reason;
    return SqlitePrefs::Open(file, failure, reason);
}

class RunStoreTest : public testing::TestWithParam<StoreKind> {
  protected:
    // Opening happens here rather than in a member initializer so that a null store fails the test
    // before Runs() dereferences it.
    void SetUp() override {
        prefs = GetParam().open(file);
        ASSERT_TRUE(prefs);
    }
    RunStore& Runs() { return prefs->Runs(); }

    // A run of this store ends with `score` after `steps`: a new run unless `run` has a row already.
    LeaderboardEntry End(StoredRun& run, int score, int steps) {
        // The id stays 0 going in, since the store picks the row; SaveRun leaves the row's id in
        // `run.leaderboardId`, and it is copied back so the returned entry can be compared with
        // the board. The fourth field is kept within 1 to 9 and the time varies with the score: a
        // score of 30 gives 4 and 1'700'000'030.
        LeaderboardEntry entry{0, score, steps, score % 9 + 1, 1'700'000'000 + score};
        EXPECT_TRUE(Runs().SaveRun(run, &entry));
        entry.id = run.leaderboardId;
        return entry;
    }

    // `file` is derived from `folder`, and `prefs` is destroyed before both, so the store closes
    // before its folder goes.
    test::TempFolder folder;
    std::filesystem::path file = folder.Path() / "prefs.sqlite";
    std::unique_ptr<Prefs> prefs;
};

TEST_P(RunStoreTest, ASaveReplacesTheRunWholeAndADropRemovesIt) {
    EXPECT_FALSE(Runs().LoadRun());
    StoredRun first{1, "state Free\nscore 3\n", 0};
    ASSERT_TRUE(Runs().SaveRun(first, nullptr));
    // The second body is shorter than the first and has no score line, so any remainder of the old
    // save would show in the comparison below.
    StoredRun second{1, "state End\n", 0};
    ASSERT_TRUE(Runs().SaveRun(second, nullptr));
    auto loaded = Runs().LoadRun();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->layout, 1);
    EXPECT_EQ(loaded->body, "state End\n");
    EXPECT_TRUE(Runs().Leaderboard().empty()) << "a save that is not a run's end is no leaderboard row";
    Runs().DropRun();
    EXPECT_FALSE(Runs().LoadRun());
}

TEST_P(RunStoreTest, TheLeaderboardKeepsTheTenBestBestFirst) {
    // Scores 10, 25, 40, ... in an order that is neither rising nor falling; two ties on score.
    std::vector<LeaderboardEntry> all;
    for (int i = 0; i < 14; ++i) {
        StoredRun run{1, "x", 0};
        // 5 and 14 share no factor, so (i * 5) % 14 takes each value from 0 to 13 once: i = 0, 1,
        // 2, 3 give 10, 85, 160, 25, and the top score is 205.
        all.push_back(End(run, 10 + (i * 5) % 14 * 15, 50 - i));
    }
    StoredRun tie{1, "x", 0};
    all.push_back(End(tie, 205, 60));  // ties the best score with more steps: ranks after it
    // The expected board uses the same RanksBefore order on all 15 entries. Cutting to ten keeps
    // both 205s and the scores from 190 down to 85; 70 and lower drop out.
    std::sort(all.begin(), all.end(), RanksBefore);
    all.resize(RunStore::kLeaderboardSize);
    EXPECT_EQ(Runs().Leaderboard(), all);
}

TEST_P(RunStoreTest, ARunThatEndsAgainAfterAContinueUpdatesItsOwnRow) {
    StoredRun other{1, "x", 0};
    End(other, 50, 20);
    StoredRun run{1, "state End", 0};
    LeaderboardEntry first = End(run, 30, 10);
    ASSERT_GT(run.leaderboardId, 0);
    // `run` still carries the id from its first end, which is what makes this an update. The score
    // moves from 30 to 80, so the row must also climb past the other run's 50.
    LeaderboardEntry again = End(run, 80, 25);
    EXPECT_EQ(again.id, first.id);
    auto board = Runs().Leaderboard();
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0], again);
    // The id is saved with the run itself, so a run loaded later still knows which row is its own.
    EXPECT_EQ(Runs().LoadRun()->leaderboardId, first.id);
}

// GoogleTest builds test names from the last argument, so each `name` must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, RunStoreTest,
                         testing::Values(StoreKind{"Sqlite", OpenSqlite},
                                         StoreKind{
                                             "Memory",
                                             [](const std::filesystem::path&) -> std::unique_ptr<Prefs> {
                                                 return std::make_unique<MemoryPrefs>();
                                             }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteRunStoreTest, RunAndLeaderboardSurviveAReopenBesideTheRecords) {
    test::TempFolder folder;
    auto file = folder.Path() / "prefs.sqlite";
    {
        // The inner scope destroys the first store, so everything checked below comes from the
        // file and not from its memory.
        auto prefs = OpenSqlite(file);
        ASSERT_TRUE(prefs);
        prefs->SetInt("hightscore", 77);
        StoredRun run{1, "state End\n", 0};
        LeaderboardEntry entry{0, 77, 12, 4, 1'700'000'123};
        ASSERT_TRUE(prefs->Runs().SaveRun(run, &entry));
    }
    auto prefs = OpenSqlite(file);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetInt("hightscore"), 77);
    auto run = prefs->Runs().LoadRun();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->body, "state End\n");
    auto board = prefs->Runs().Leaderboard();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].score, 77);
    EXPECT_EQ(board[0].endedAtUnix, 1'700'000'123);
    // The link between the saved run and its row must survive too, or a continue after a restart
    // would add a second row.
    EXPECT_EQ(board[0].id, run->leaderboardId);
}

TEST(SqliteRunStoreTest, ASavedRunTableOfAnotherLayoutIsKeptAsideAndMadeAgain) {
    test::TempFolder folder;
    auto file = folder.Path() / "prefs.sqlite";
    {
        // This first opening creates the real tables; the record written here shows later that
        // replacing one table leaves the others alone.
        auto prefs = OpenSqlite(file);
        ASSERT_TRUE(prefs);
        prefs->SetInt("hightscore", 5);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Swaps in a table with the right name but other columns, holding one row whose fate can be
    // followed.
    ASSERT_EQ(sqlite3_exec(db,
                           "DROP TABLE saved_run; CREATE TABLE saved_run(cells TEXT, score INTEGER);"
                           "INSERT INTO saved_run VALUES('old', 9)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto prefs = OpenSqlite(file);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetInt("hightscore"), 5);
    // The old row must not be read as a run, and the save below proves that a usable table took
    // its place.
    EXPECT_FALSE(prefs->Runs().LoadRun());
    StoredRun run{1, "state Free\n", 0};
    EXPECT_TRUE(prefs->Runs().SaveRun(run, nullptr));

    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The full name of the kept table is not fixed here, so it is looked up by prefix. The new
    // `saved_run` table cannot match, being shorter than the pattern.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE name LIKE 'saved_run_aside_%'", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW) << "the old table was not kept";
    // Copied into a string because SQLite frees the column text when the statement is finalized.
    std::string aside = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    // A table name cannot be bound as a parameter, so it is joined into the SQL text.
    ASSERT_EQ(sqlite3_prepare_v2(db, ("SELECT cells, score FROM " + aside).c_str(), -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "old");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

}  // namespace
}  // namespace torvane
