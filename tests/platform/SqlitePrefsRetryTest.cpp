// Writes the file refuses for a while (a full disk, another process's lock) are not lost: the file
// catches up with the session as soon as it takes writes again. And a long session on a nearly full
// disk keeps working, because the WAL does not grow with every write.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FileBytes.h"
#include "QuotaVfs.h"
#include "TempFolder.h"
#include "platform/SqlitePrefs.h"
#include "support/LogCapture.h"

namespace torvane {
namespace {

class SqlitePrefsRetryTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        test::QuotaVfs::freeBytes = 64 * 1024 * 1024;
    }

    std::unique_ptr<SqlitePrefs> Open() {
        SqlitePrefs::Failure failure = SqlitePrefs::Failure::None;
        std::string reason;
        auto prefs = SqlitePrefs::Open(file, failure, reason);
        EXPECT_NE(prefs, nullptr) << reason;
        return prefs;
    }

    std::string Stored(const std::string& key) {
        return test::QueryText(file, "SELECT value FROM prefs WHERE key = '" + key + "'").value_or("none");
    }

    test::TempFolder folder;
    std::filesystem::path file = folder.Path() / "prefs.sqlite";
    test::QuotaVfs disk;
};

// A session of thousands of writes needs no more than a little free space.
TEST_F(SqlitePrefsRetryTest, ALongSessionFitsOnANearlyFullDisk) {
    auto prefs = Open();
    ASSERT_NE(prefs, nullptr);
    test::QuotaVfs::freeBytes = 256 * 1024;
    test::LogCapture log;
    for (int i = 1; i <= 1000; ++i) {
        prefs->RaiseInt("hightscore", i);
        prefs->SetInt("SoundZelk", 1 + i % 2);
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(prefs->UnsavedCount(), 0u);
    EXPECT_EQ(Stored("hightscore"), "1000");
    EXPECT_EQ(Stored("SoundZelk"), "1");
}

TEST_F(SqlitePrefsRetryTest, WritesRefusedByAFullDiskReachTheFileOnceSpaceReturns) {
    auto prefs = Open();
    ASSERT_NE(prefs, nullptr);
    prefs->RaiseInt("hightscore", 348);

    test::LogCapture log;
    test::QuotaVfs::freeBytes = 0;
    prefs->RaiseInt("hightscore", 501);
    prefs->SetInt("MusicKey", 2);
    ASSERT_EQ(Stored("hightscore"), "348") << "the full disk did not refuse the write";
    EXPECT_EQ(prefs->GetInt("hightscore"), 501) << "the session keeps its record meanwhile";
    EXPECT_EQ(prefs->UnsavedCount(), 2u);
    EXPECT_EQ(log.Errors().size(), 1u) << "one line for the whole spell, not one per write";

    test::QuotaVfs::freeBytes = 1024 * 1024;
    prefs->RaiseInt("maxstepcount", 40);
    EXPECT_EQ(Stored("hightscore"), "501");
    EXPECT_EQ(Stored("MusicKey"), "2");
    EXPECT_EQ(Stored("maxstepcount"), "40");
    EXPECT_EQ(prefs->UnsavedCount(), 0u);
    EXPECT_EQ(log.Messages(Log::Level::Warn).size(), 1u) << "the recovery is noted";

    // The last refused writes go when the game quits, if the space is back by then.
    test::QuotaVfs::freeBytes = 0;
    prefs->RaiseInt("hightscore", 570);
    ASSERT_EQ(Stored("hightscore"), "501");
    test::QuotaVfs::freeBytes = 1024 * 1024;
    prefs.reset();
    EXPECT_EQ(Stored("hightscore"), "570");
}

// Another program holding the file's write lock delays a write; it is not dropped.
TEST_F(SqlitePrefsRetryTest, AWriteBlockedByAnotherProcessesLockIsWrittenLater) {
    auto prefs = Open();
    ASSERT_NE(prefs, nullptr);
    prefs->RaiseInt("hightscore", 100);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    test::LogCapture log;
    prefs->RaiseInt("hightscore", 700);
    EXPECT_EQ(prefs->UnsavedCount(), 1u);
    EXPECT_EQ(log.Errors().size(), 1u);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_EQ(Stored("hightscore"), "100");

    prefs->SetInt("SoundZelk", 2);
    EXPECT_EQ(Stored("hightscore"), "700");
    EXPECT_EQ(Stored("SoundZelk"), "2");
    EXPECT_EQ(prefs->UnsavedCount(), 0u);
}

}  // namespace
}  // namespace torvane
