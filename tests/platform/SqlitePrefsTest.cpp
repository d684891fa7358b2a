// The SQLite store on its own: what reaches the file, what comes back after a restart, and how rows
// that an older or foreign writer left in the file are read.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "support/LogCapture.h"
#include "TempFolder.h"
#include "platform/SqlitePrefs.h"

namespace torvane {
namespace {

class SqlitePrefsTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }

    std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file) {
        SqlitePrefs::Failure failure = SqlitePrefs::Failure::None;
        std::string reason;
        auto prefs = SqlitePrefs::Open(file, failure, reason);
        EXPECT_NE(prefs, nullptr) << reason;
        return prefs;
    }

    test::TempFolder folder;
    std::filesystem::path file = folder.Path() / "prefs.sqlite";
};

struct Op {
    enum Kind { Set, Delete, DeleteAll } kind;
    std::string key;
    int value = 0;
};

struct ReopenCase {
    const char* name;
    std::vector<Op> ops;
};

// Each script runs on a fresh file; the expected state after reopening is the script replayed on a map.
TEST_F(SqlitePrefsTest, ValuesSurviveCloseAndReopen) {
    const std::vector<ReopenCase> cases = {
        {"records",
         {{Op::Set, "hightscore", 500}, {Op::Set, "totalscore", 12000}, {Op::Set, "maxstepcount", 77}}},
        {"overwrite", {{Op::Set, "hightscore", 500}, {Op::Set, "hightscore", 501}}},
        {"switches muted", {{Op::Set, "SoundZelk", 2}, {Op::Set, "MusicKey", 2}}},
        {"delete then set again",
         {{Op::Set, "showGuide", 1},
          {Op::Delete, "showGuide"},
          {Op::Set, "showPrivacy", 1},
          {Op::Set, "cardcollectShield7", 1},
          {Op::Delete, "cardcollectShield7"},
          {Op::Set, "cardcollectShield7", 1}}},
        {"delete all",
         {{Op::Set, "hightscore", 9},
          {Op::Set, "achievementNew", 1},
          {Op::DeleteAll, ""},
          {Op::Set, "12achievemComplete", 1}}},
        {"edge keys and values",
         {{Op::Set, "", 3}, {Op::Set, "键", INT_MIN}, {Op::Set, "a'b\"c;--", INT_MAX}, {Op::Set, "zero", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto caseFile = folder.Path() / (std::string(c.name) + ".sqlite");
        std::map<std::string, int> expected;
        std::vector<std::string> touched;
        {
            auto prefs = Open(caseFile);
            ASSERT_NE(prefs, nullptr);
            for (const auto& op : c.ops) {
                touched.push_back(op.key);
                switch (op.kind) {
                    case Op::Set:
                        prefs->SetInt(op.key, op.value);
                        expected[op.key] = op.value;
                        break;
                    case Op::Delete:
                        prefs->DeleteKey(op.key);
                        expected.erase(op.key);
                        break;
                    case Op::DeleteAll:
                        prefs->DeleteAll();
                        expected.clear();
                        break;
                }
            }
        }
        auto reopened = Open(caseFile);
        ASSERT_NE(reopened, nullptr);
        for (const auto& key : touched) {
            auto it = expected.find(key);
            EXPECT_EQ(reopened->HasKey(key), it != expected.end()) << key;
            if (it != expected.end()) {
                EXPECT_EQ(reopened->GetInt(key, -12345), it->second) << key;
            }
        }
        EXPECT_EQ(test::QueryText(caseFile, "SELECT count(*) FROM prefs"), std::to_string(expected.size()));
    }
}

// "Written at once": another reader of the file sees the value while the store is still open.
TEST_F(SqlitePrefsTest, EachWriteIsInTheFileWhenTheCallReturns) {
    auto prefs = Open(file);
    ASSERT_NE(prefs, nullptr);
    prefs->SetInt("hightscore", 500);
    EXPECT_EQ(test::QueryText(file, "SELECT value FROM prefs WHERE key = 'hightscore'"), "500");
    prefs->SetInt("hightscore", 501);
    EXPECT_EQ(test::QueryText(file, "SELECT value FROM prefs WHERE key = 'hightscore'"), "501");
    prefs->DeleteKey("hightscore");
    EXPECT_EQ(test::QueryText(file, "SELECT count(*) FROM prefs WHERE key = 'hightscore'"), "0");
}

// Rows the store cannot read as a 32-bit integer read as the caller's default, each is logged by its
// key, and they cost nothing else: good rows load, the file stays, a later set replaces the bad row.
TEST_F(SqlitePrefsTest, RowsThatAreNot32BitIntegersReadAsDefault) {
    ASSERT_TRUE(test::RunSql(file,
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                             "INSERT INTO prefs VALUES('hightscore', 500), ('text', 'abc'), ('real', 2.5),"
                             "('big', 5000000000), ('small', -2147483649), ('blob', x'0102'),"
                             "(NULL, 4), ('maxstepcount', -2147483648);"));
    test::LogCapture log;
    auto prefs = Open(file);
    ASSERT_NE(prefs, nullptr);

    EXPECT_EQ(prefs->GetInt("hightscore"), 500);
    EXPECT_EQ(prefs->GetInt("maxstepcount"), INT_MIN);
    const std::vector<std::string> badKeys = {"text", "real", "big", "small", "blob"};
    auto errors = log.Errors();
    for (const auto& key : badKeys) {
        EXPECT_FALSE(prefs->HasKey(key)) << key;
        EXPECT_EQ(prefs->GetInt(key, -9), -9) << key;
        int mentions = 0;
        for (const auto& e : errors) mentions += e.find("\"" + key + "\"") != std::string::npos;
        EXPECT_EQ(mentions, 1) << key;
    }
    EXPECT_EQ(errors.size(), badKeys.size() + 1);  // and one for the row without a key

    prefs->SetInt("text", 7);
    prefs.reset();
    auto reopened = Open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("text"), 7);
    EXPECT_EQ(reopened->GetInt("hightscore"), 500);
}

// Another program's database is not ours to change: refused before anything is written to it (not even
// the switch to WAL), so it can be moved aside byte for byte.
TEST_F(SqlitePrefsTest, AnotherProgramsDatabaseIsRefusedUntouched) {
    ASSERT_TRUE(test::RunSql(file, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('keep me');"));
    auto before = test::ReadBytes(file);
    SqlitePrefs::Failure failure = SqlitePrefs::Failure::None;
    std::string reason;
    EXPECT_EQ(SqlitePrefs::Open(file, failure, reason), nullptr);
    EXPECT_EQ(failure, SqlitePrefs::Failure::BadFile);
    EXPECT_NE(reason.find("another program"), std::string::npos) << reason;
    EXPECT_TRUE(test::ReadBytes(file) == before) << "the file was changed";
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

// Two stores on one file, each with its own view: a raise never lowers what the other wrote.
TEST_F(SqlitePrefsTest, ARaiseNeverLowersWhatAnotherWriterStored) {
    auto first = Open(file);
    auto second = Open(file);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->RaiseInt("hightscore", 570);
    second->RaiseInt("hightscore", 459);
    EXPECT_EQ(test::QueryText(file, "SELECT value FROM prefs WHERE key = 'hightscore'"), "570");
    second->RaiseInt("hightscore", 600);
    EXPECT_EQ(test::QueryText(file, "SELECT value FROM prefs WHERE key = 'hightscore'"), "600");
    // A plain set is a switch, which may go down.
    first->SetInt("SoundZelk", 2);
    second->SetInt("SoundZelk", 1);
    EXPECT_EQ(test::QueryText(file, "SELECT value FROM prefs WHERE key = 'SoundZelk'"), "1");
}

// A stored value that reads as its default is no record to keep: a raise replaces it.
TEST_F(SqlitePrefsTest, ARaiseReplacesAValueThatIsNoInteger) {
    ASSERT_TRUE(test::RunSql(file,
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                             "INSERT INTO prefs VALUES('text', 'abc'), ('big', 5000000000), ('real', 2.5);"));
    {
        auto prefs = Open(file);
        ASSERT_NE(prefs, nullptr);
        for (const char* key : {"text", "big", "real"}) prefs->RaiseInt(key, 3);
    }
    for (const char* key : {"text", "big", "real"}) {
        EXPECT_EQ(test::QueryText(file, fmt::format("SELECT value FROM prefs WHERE key = '{}'", key)), "3")
            << key;
    }
}

struct BadLayoutCase {
    const char* name;
    const char* sql;
};

// Layouts under which the upsert cannot work as meant are refused at open, not at some later write.
TEST_F(SqlitePrefsTest, OtherTableLayoutsAreRefusedAsBadFile) {
    const BadLayoutCase cases[] = {
        {"no primary key", "CREATE TABLE prefs(key TEXT, value INTEGER)"},
        {"no value column", "CREATE TABLE prefs(key TEXT PRIMARY KEY, score INTEGER)"},
        {"extra required column",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER, owner TEXT NOT NULL)"},
        {"prefs is a view", "CREATE TABLE t(a); CREATE VIEW prefs AS SELECT a AS key, a AS value FROM t"},
        // Every record would be stored as text and read back as its default.
        {"text values", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)"},
        {"real values", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value REAL)"},
        // Every write of a text key would fail.
        {"integer keys", "CREATE TABLE prefs(key INTEGER PRIMARY KEY, value INTEGER NOT NULL)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto caseFile = folder.Path() / (std::string(c.name) + ".sqlite");
        ASSERT_TRUE(test::RunSql(caseFile, c.sql));
        SqlitePrefs::Failure failure = SqlitePrefs::Failure::None;
        std::string reason;
        EXPECT_EQ(SqlitePrefs::Open(caseFile, failure, reason), nullptr);
        EXPECT_EQ(failure, SqlitePrefs::Failure::BadFile);
        EXPECT_FALSE(reason.empty());
    }
}

}  // namespace
}  // namespace torvane
