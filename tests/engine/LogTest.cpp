// The log switch and the test sink: nothing gets out while logging is off.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/TempFolder.h"

namespace {

// Counts how often it is formatted, to show a switched-off line is never formatted.
struct Costly {
    // The count lives in the test, because a formatter receives its argument as const and could
    // not record a call in a plain member.
    int* formatted;
};

}  // namespace

// Inheriting the int formatter supplies parse(), so only format() is written here. The
// specialisation stands outside torvane because it must be declared in a namespace that encloses
// fmt, and ahead of the first log call that formats a Costly.
template <>
struct fmt::formatter<Costly> : fmt::formatter<int> {
    auto format(const Costly& c, fmt::format_context& ctx) const {
        ++*c.formatted;
        return fmt::format_to(ctx.out(), "costly");
    }
};

namespace torvane {
namespace {

// Owns its strings, since the sink is handed only views. The defaulted comparison lets a test
// check a whole vector of lines at once.
struct Line {
    Log::Level level;
    std::string category, message;
    friend bool operator==(const Line&, const Line&) = default;
};

// The sink and the switch are global to Log, so each test saves the switch and puts it back. The
// destructor detaches the sink in its body, before the lines member it points to is destroyed.
class LogTest : public ::testing::Test {
  protected:
    LogTest() : wasEnabled_(Log::IsEnabled()) { Log::SetSink(&Collect, &lines); }
    ~LogTest() override {
        Log::SetSink(nullptr, nullptr);
        Log::SetEnabled(wasEnabled_);
    }

    // Static, because the sink is a plain function with a context pointer. The cast is valid only
    // while SetSink is given the address of a std::vector<Line>.
    static void Collect(void* context, Log::Level level, std::string_view category,
                        std::string_view message) {
        static_cast<std::vector<Line>*>(context)->push_back(
            {level, std::string(category), std::string(message)});
    }

    std::vector<Line> lines;

  private:
    bool wasEnabled_;
};

TEST_F(LogTest, NothingReachesTheSinkWhileLoggingIsOff) {
    Log::SetEnabled(false);
    int formatted = 0;

    Log::Info("board", "moved {} cards", 3);
    Log::Error("store", "update check failed: {}", Costly{&formatted});
    // Write takes finished text and so skips formatting; the switch has to stop this path as well.
    Log::Write(Log::Level::Error, "engine", "already formatted");

    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(formatted, 0);
}

TEST_F(LogTest, LinesArriveWithCategoryAndLevelWhileLoggingIsOn) {
    Log::SetEnabled(true);

    Log::Info("board", "moved {} cards", 3);
    Log::Error("store", "版本检查失败: {}", 28);
    Log::Write(Log::Level::Info, "ui", "panel shown");

    EXPECT_EQ(lines, (std::vector<Line>{{Log::Level::Info, "board", "moved 3 cards"},
                                        {Log::Level::Error, "store", "版本检查失败: 28"},
                                        {Log::Level::Info, "ui", "panel shown"}}));
}

TEST_F(LogTest, RemovedSinkGetsNothingMore) {
    Log::SetEnabled(true);
    Log::Info("board", "first");
    Log::SetSink(nullptr, nullptr);

    Log::Info("board", "second");

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "first");
}

// Reads the bytes unchanged. A file that cannot be opened yields an empty string, so a check that
// some text is absent proves little without another that finds text.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Problems met in normal play (logging switched off) still leave a trace; routine lines do not.
TEST_F(LogTest, WarningsAndErrorsReachTheLogFileWithLoggingOff) {
    test::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    auto file = folder.Path() / "torvane.log";
    Log::SetEnabled(false);
    ASSERT_TRUE(Log::SetFile(file));

    Log::Info("board", "moved {} cards", 3);
    Log::Warn("prefs", "{} is write-protected", "prefs.sqlite");
    Log::Error("prefs", "moved {} aside", "prefs.sqlite");
    // Read while the log still has the file open, so this also requires each line to be on disk
    // when its call returns.
    std::string text = FileText(file);
    Log::SetFile({});
    Log::Error("prefs", "after the file was closed");

    EXPECT_EQ(text.find("moved 3 cards"), std::string::npos);
    EXPECT_NE(text.find("[warning] [prefs] prefs.sqlite is write-protected"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] [prefs] moved prefs.sqlite aside"), std::string::npos) << text;
    EXPECT_EQ(FileText(file).find("after the file was closed"), std::string::npos);
    EXPECT_TRUE(lines.empty()) << "the test sink follows the switch, not the file";
}

// However long a session logs, the files stay within their bound and the newest line is kept.
TEST_F(LogTest, TheLogFileIsRotatedWithinItsBound) {
    test::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    auto file = folder.Path() / "torvane.log";
    constexpr std::size_t kMaxBytes = 4096;
    ASSERT_TRUE(Log::SetFile(file, kMaxBytes, 2));
    // The messages alone come to 48,890 bytes (2000 times 21 characters, plus 6,890 digits), far
    // above the 12,288 that three files may hold, so the oldest lines must be dropped.
    for (int i = 0; i < 2000; ++i) Log::Error("prefs", "could not write line {}", i);
    std::string newest = FileText(file);
    Log::SetFile({});

    std::uintmax_t total = 0;
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        files.insert(entry.path().filename().string());
        EXPECT_LE(entry.file_size(), kMaxBytes) << entry.path();
        total += entry.file_size();
    }
    // The 2 passed to SetFile counts the older files kept beside the current one, which makes
    // three in all and gives the bound of 3 * kMaxBytes.
    EXPECT_EQ(files, (std::set<std::string>{"torvane.log", "torvane.1.log", "torvane.2.log"}));
    EXPECT_LE(total, 3 * kMaxBytes);
    EXPECT_NE(newest.find("could not write line 1999"), std::string::npos);
}

TEST_F(LogTest, AnUnwritableLogFileIsRefused) {
    // On Linux, /proc does not let even root create a folder, so the refusal does not depend on
    // who runs the test.
    EXPECT_FALSE(Log::SetFile("/proc/torvane-no-such-folder/torvane.log"));
    Log::Error("prefs", "goes nowhere");  // and nothing breaks
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace torvane
