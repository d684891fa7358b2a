// Start-up on a device in any state: a missing folder, a file that is not a usable database, a folder
// where nothing can be written. The game must always get a working store and never lose a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FileBytes.h"
#include "support/LogCapture.h"
#include "TempFolder.h"
#include "platform/MemoryPrefs.h"
#include "platform/OpenPrefs.h"
#include "platform/SqlitePrefs.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;

std::string RandomBytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Files beside prefs.sqlite whose name starts with "prefs.sqlite.corrupt-" and that are not side files.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        bool side = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.sqlite.corrupt-") && !side) found.push_back(entry.path());
    }
    return found;
}

// File permissions do not stop root. While this lives, a test run as root acts as the user "nobody"
// on `folder` (handed to that user), so write protection is as real as on a player's device.
class AsUnprivilegedUser {
  public:
    explicit AsUnprivilegedUser(const fs::path& folder) {
        if (geteuid() != 0) return;
        constexpr uid_t kNobody = 65534;
        bool handed = chown(folder.c_str(), kNobody, kNobody) == 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            handed = handed && lchown(entry.path().c_str(), kNobody, kNobody) == 0;
        switched = handed && setegid(kNobody) == 0 && seteuid(kNobody) == 0;
        failed = !switched;
    }
    ~AsUnprivilegedUser() {
        if (!switched) return;
        if (seteuid(0) != 0 || setegid(0) != 0) std::abort();  // the rest of the suite must not run as nobody
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

    bool failed = false;  // running as root, and could not act as another user

  private:
    bool switched = false;
};

class OpenPrefsTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }

    // The bytes of a real store holding `keys` records, closed cleanly (everything in the main file).
    std::string StoreBytes(int keys) {
        fs::path scratch = folder.Path() / "scratch";
        {
            auto prefs = OpenPrefs(scratch);
            for (int i = 0; i < keys; ++i) prefs->SetInt("cardcollect" + std::to_string(i), i);
        }
        auto bytes = test::ReadBytes(scratch / "prefs.sqlite");
        fs::remove_all(scratch);
        return bytes.value_or("");
    }

    test::TempFolder folder;
    fs::path dataDir = folder.Path() / "data";
    fs::path file = dataDir / "prefs.sqlite";
};

TEST_F(OpenPrefsTest, CreatesTheDataFolderAndKeepsValuesThere) {
    fs::path nested = folder.Path() / "a" / "b" / "torvane";
    {
        auto prefs = OpenPrefs(nested);
        ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
        prefs->SetInt("hightscore", 321);
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite"));
    EXPECT_EQ(OpenPrefs(nested)->GetInt("hightscore"), 321);
}

struct BadFileCase {
    const char* name;
    std::function<std::string()> bytes;
};

TEST_F(OpenPrefsTest, UnusableFileIsMovedAsideIntactAndAFreshStoreWorks) {
    const std::vector<BadFileCase> cases = {
        {"random bytes", [] { return RandomBytes(8192, 7); }},
        {"text file", [] { return std::string("hightscore=500\r\ntotalscore=900\r\n"); }},
        {"database header then noise",
         [] { return std::string("SQLite format 3\0", 16) + RandomBytes(4080, 11); }},
        {"store with damaged pages",
         [this] {
             std::string bytes = StoreBytes(2000);
             for (size_t i = 3 * 4096; i < 5 * 4096 && i < bytes.size(); ++i) bytes[i] = '\x55';
             return bytes;
         }},
        {"store cut in half",
         [this] {
             std::string bytes = StoreBytes(2000);
             return bytes.substr(0, bytes.size() / 2);
         }},
        {"another program's database",
         [this] {
             fs::path scratch = folder.Path() / "other.sqlite";
             test::RunSql(scratch, "CREATE TABLE other(x); INSERT INTO other VALUES('theirs');");
             auto bytes = test::ReadBytes(scratch).value_or("");
             fs::remove(scratch);
             return bytes;
         }},
        {"table in another layout",
         [this] {
             fs::path scratch = folder.Path() / "layout.sqlite";
             test::RunSql(scratch,
                          "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('a', 1);");
             auto bytes = test::ReadBytes(scratch).value_or("");
             fs::remove(scratch);
             return bytes;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        std::string original = c.bytes();
        ASSERT_FALSE(original.empty());
        ASSERT_TRUE(test::WriteBytes(file, original));

        test::LogCapture log;
        {
            auto prefs = OpenPrefs(dataDir);
            ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
            EXPECT_FALSE(prefs->HasKey("hightscore"));
            EXPECT_FALSE(prefs->HasKey("cardcollect5"));
            prefs->SetInt("hightscore", 77);
        }

        auto aside = AsideFiles(dataDir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(test::ReadBytes(aside[0]) == original) << "the file set aside differs from the original";

        auto errors = log.Errors();
        int naming = 0;
        for (const auto& e : errors) {
            naming +=
                e.find(file.string()) != std::string::npos && e.find(aside[0].string()) != std::string::npos;
        }
        EXPECT_EQ(naming, 1);

        // The fresh file is a good store: it reopens without being moved aside again.
        log.Clear();
        EXPECT_EQ(OpenPrefs(dataDir)->GetInt("hightscore"), 77);
        EXPECT_EQ(AsideFiles(dataDir).size(), 1u);
        EXPECT_TRUE(log.Errors().empty());
    }
}

struct UsableFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// Files that look odd but are valid databases are used in place, never moved aside.
TEST_F(OpenPrefsTest, ValidDatabasesAreUsedInPlace) {
    const std::vector<UsableFileCase> cases = {
        // What a crash during the very first start can leave behind.
        {"empty file", [](const fs::path& f) { test::WriteBytes(f, ""); }},
        {"our table, written without WAL",
         [](const fs::path& f) {
             test::RunSql(
                 f,
                 "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER "
                 "NOT NULL); INSERT INTO prefs VALUES('hightscore', 5);");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        c.make(file);
        test::LogCapture log;
        auto prefs = OpenPrefs(dataDir);
        EXPECT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
        EXPECT_TRUE(AsideFiles(dataDir).empty());
        EXPECT_TRUE(log.Errors().empty());
        prefs->SetInt("maxcoinlevel", 4);
        prefs.reset();
        EXPECT_EQ(OpenPrefs(dataDir)->GetInt("maxcoinlevel"), 4);
    }
}

// Two bad starts within the same second must not overwrite the first file set aside.
TEST_F(OpenPrefsTest, EachBadFileGetsItsOwnAsideName) {
    fs::create_directories(dataDir);
    const std::string first = RandomBytes(2048, 1);
    const std::string second = RandomBytes(2048, 2);
    ASSERT_TRUE(test::WriteBytes(file, first));
    OpenPrefs(dataDir);
    ASSERT_TRUE(test::WriteBytes(file, second));
    OpenPrefs(dataDir);

    auto aside = AsideFiles(dataDir);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {test::ReadBytes(aside[0]).value_or(""),
                                         test::ReadBytes(aside[1]).value_or("")};
    EXPECT_TRUE((contents == std::vector<std::string>{first, second}) ||
                (contents == std::vector<std::string>{second, first}));
}

struct SideFileCase {
    const char* name;
    std::function<std::pair<std::string, std::string>()> mainAndWal;
};

// A journal left beside a bad file belongs to it: both go aside unchanged (in particular the WAL is not
// checkpointed into the bad file on the way), and the fresh file starts clean.
TEST_F(OpenPrefsTest, SideFilesMoveWithTheBadFileUnchanged) {
    const std::vector<SideFileCase> cases = {
        {"noise and a noise journal",
         [] {
             return std::pair{RandomBytes(4096, 4), RandomBytes(4096, 3)};
         }},
        {"another layout with writes still in its WAL",
         [this] {
             // Copied while the writer is open, as a killed process would leave them.
             fs::path scratch = folder.Path() / "wal.sqlite";
             sqlite3* db = nullptr;
             sqlite3_open(scratch.c_str(), &db);
             sqlite3_exec(db,
                          "PRAGMA journal_mode=WAL; CREATE TABLE prefs(name TEXT, score INTEGER);"
                          "INSERT INTO prefs VALUES('a', 1), ('b', 2);",
                          nullptr, nullptr, nullptr);
             auto bytes = std::pair{test::ReadBytes(scratch).value_or(""),
                                    test::ReadBytes(fs::path(scratch.string() + "-wal")).value_or("")};
             sqlite3_close(db);
             return bytes;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        auto [main, wal] = c.mainAndWal();
        ASSERT_FALSE(wal.empty());
        ASSERT_TRUE(test::WriteBytes(file, main));
        ASSERT_TRUE(test::WriteBytes(fs::path(file.string() + "-wal"), wal));

        auto prefs = OpenPrefs(dataDir);
        ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
        EXPECT_FALSE(prefs->HasKey("a"));
        prefs->SetInt("hightscore", 3);

        auto aside = AsideFiles(dataDir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(test::ReadBytes(aside[0]) == main) << "the file set aside differs from the original";
        EXPECT_TRUE(test::ReadBytes(fs::path(aside[0].string() + "-wal")) == wal) << "the WAL was not kept";
    }
}

TEST_F(OpenPrefsTest, AFolderInThePlaceOfTheFileIsMovedAside) {
    fs::create_directories(file / "inside");
    auto prefs = OpenPrefs(dataDir);
    ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
    auto aside = AsideFiles(dataDir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(fs::is_directory(aside[0] / "inside"));
}

struct NoStoreCase {
    const char* name;
    std::function<fs::path(const fs::path&)> dataDir;
};

// Nowhere to write: the session still keeps what it sets, and the reason is logged.
TEST_F(OpenPrefsTest, FallsBackToMemoryWhenNothingCanBeWritten) {
    const std::vector<NoStoreCase> cases = {
        // procfs refuses new files even to root, so this holds however the tests are run.
        {"unwritable folder", [](const fs::path&) { return fs::path("/proc"); }},
        {"data folder is a file",
         [](const fs::path& base) {
             test::WriteBytes(base / "plain-file", "x");
             return base / "plain-file";
         }},
        {"folder below a file",
         [](const fs::path& base) {
             test::WriteBytes(base / "plain-file2", "x");
             return base / "plain-file2" / "data";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        auto prefs = OpenPrefs(c.dataDir(folder.Path()));
        ASSERT_NE(dynamic_cast<MemoryPrefs*>(prefs.get()), nullptr);
        EXPECT_EQ(log.Errors().size(), 1u);
        prefs->SetInt("hightscore", 88);
        EXPECT_EQ(prefs->GetInt("hightscore"), 88);
    }
}

// A good file that cannot be written still holds the player's records: they show, one warning says
// they will not be kept, and the file stays where it is, unchanged.
TEST_F(OpenPrefsTest, AWriteProtectedFileIsUsedReadOnly) {
    {
        auto prefs = OpenPrefs(dataDir);
        prefs->SetInt("hightscore", 570);
        prefs->SetInt("cardcollectCoin3", 1);
    }
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    auto before = test::ReadBytes(file);
    {
        AsUnprivilegedUser user(folder.Path());
        if (user.failed) GTEST_SKIP() << "running as root and cannot act as another user";
        test::LogCapture log;
        auto prefs = OpenPrefs(dataDir);
        auto* store = dynamic_cast<SqlitePrefs*>(prefs.get());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->IsReadOnly());
        EXPECT_EQ(prefs->GetInt("hightscore"), 570);
        EXPECT_EQ(prefs->GetInt("cardcollectCoin3"), 1);
        prefs->SetInt("hightscore", 600);
        prefs->RaiseInt("maxstepcount", 40);
        EXPECT_EQ(prefs->GetInt("hightscore"), 600) << "the session keeps its changes in memory";
        EXPECT_EQ(prefs->GetInt("maxstepcount"), 40);
        prefs.reset();

        auto warnings = log.Messages(Log::Level::Warn);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("will not be kept"), std::string::npos) << warnings[0];
        EXPECT_TRUE(log.Errors().empty());
    }
    EXPECT_TRUE(AsideFiles(dataDir).empty());
    EXPECT_TRUE(test::ReadBytes(file) == before) << "the protected file was changed";
}

// A file that cannot even be read may still be a good store (wrong owner, a transient mount): it is
// left where it is, and the session runs in memory.
TEST_F(OpenPrefsTest, AnUnreadableFileIsLeftInPlace) {
    {
        auto prefs = OpenPrefs(dataDir);
        prefs->SetInt("hightscore", 570);
    }
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    auto before = test::ReadBytes(file);
    {
        AsUnprivilegedUser user(folder.Path());
        if (user.failed) GTEST_SKIP() << "running as root and cannot act as another user";
        test::LogCapture log;
        auto prefs = OpenPrefs(dataDir);
        ASSERT_NE(dynamic_cast<MemoryPrefs*>(prefs.get()), nullptr);
        prefs->SetInt("hightscore", 12);
        EXPECT_EQ(prefs->GetInt("hightscore"), 12);
        auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    }
    EXPECT_TRUE(AsideFiles(dataDir).empty());
    EXPECT_TRUE(test::ReadBytes(file) == before);
}

}  // namespace
}  // namespace torvane
