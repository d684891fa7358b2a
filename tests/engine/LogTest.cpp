// The log switch and the test sink: nothing gets out while logging is off.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

// Counts how often it is formatted, to show a switched-off line is never formatted.
struct Costly {
    int* formatted;
};

}  // namespace

template <>
struct fmt::formatter<Costly> : fmt::formatter<int> {
    auto format(const Costly& c, fmt::format_context& ctx) const {
        ++*c.formatted;
        return fmt::format_to(ctx.out(), "costly");
    }
};

namespace torvane {
namespace {

struct Line {
    Log::Level level;
    std::string category, message;
    friend bool operator==(const Line&, const Line&) = default;
};

class LogTest : public ::testing::Test {
  protected:
    LogTest() : wasEnabled_(Log::IsEnabled()) { Log::SetSink(&Collect, &lines); }
    ~LogTest() override {
        Log::SetSink(nullptr, nullptr);
        Log::SetEnabled(wasEnabled_);
    }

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

}  // namespace
}  // namespace torvane
