// Both programs' command lines, run as a user types them: a bad line (an unknown option, a missing or
// malformed value) is refused before anything runs, with what is wrong and the usage on stderr and
// exit status 2; the options that stay keep their meaning.
#include "platform/TempFolder.h"
#include "sim/ToolRun.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace torvane {
namespace {

using test::ShellQuote;

class CommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        // A whole deal and one refused drag: enough to see whether a replay ran.
        std::string deal = "6 8";
        for (int i = 0; i < 6; ++i) deal += " 0.1";
        for (int i = 0; i < 11; ++i) deal += " 0 5 5 -5 -80";
        for (int i = 0; i < 25; ++i) deal += " 0";
        std::ofstream(folder.Path() / "draws.txt") << deal;
        std::ofstream(folder.Path() / "moves.txt") << "1 1 Down\n";
    }

    // `program` (torvane-sim or torvane) with `arguments`, in which D, M and T stand for the draws file,
    // the moves file and a data folder inside the test's own folder. The game runs without a display
    // and sound card, and is stopped after a while if it opens its window at all.
    test::ToolRun Run(const std::string& program, std::string arguments) {
        auto replace = [&](const std::string& word, const std::filesystem::path& path) {
            for (std::size_t at; (at = (" " + arguments + " ").find(" " + word + " ")) != std::string::npos;)
                arguments.replace(at, word.size(), ShellQuote(path.string()));
        };
        replace("D", folder.Path() / "draws.txt");
        replace("M", folder.Path() / "moves.txt");
        replace("T", folder.Path() / "data");
        return test::RunTool(
            fmt::format("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 {} {}",
                        ShellQuote(std::string(TORVANE_BINARY_DIR "/") + program), arguments),
            folder.Path() / "err.txt");
    }

    test::TempFolder folder;
};

TEST_F(CommandLineTest, BadCommandLinesAreRefusedWithTheUsage) {
    struct Case {
        std::string program;
        std::string arguments;
        std::string named;  // what the message points at
    };
    const Case cases[] = {
        {"torvane-sim", "replay --draws D --moves M --save-after 3", "--save-after"},
        {"torvane-sim", "replay --draws D --moves M --data-dir", "--data-dir"},
        {"torvane-sim", "replay --draws D --moves", "--moves"},
        {"torvane-sim", "replay --draws D --moves M extra", "extra"},
        {"torvane-sim", "replay --draws D --draws D --moves M", "--draws"},
        {"torvane-sim", "play --games 2 --seeds 3 --data-dir T", "--seeds"},
        {"torvane-sim", "play --games 0x10 --data-dir T", "--games"},
        {"torvane-sim", "play --games -1", "--games"},
        {"torvane-sim", "", "command"},
        {"torvane-sim", "rewind --draws D --moves M", "rewind"},
        {"torvane", "replay --draws D --moves M --save-after 3", "--save-after"},
        {"torvane", "--data-dir T --windows 540x960", "--windows"},
        {"torvane", "--data-dir T --window 540", "--window"},
        {"torvane", "--data-dir T --seed abc", "--seed"},
        {"torvane", "--data-dir T --autoplay", "--autoplay"},
        {"torvane", "--data-dir T --software now", "now"},
    };
    for (const Case& c : cases) {
        test::ToolRun run = Run(c.program, c.arguments);
        std::string line = c.program + " " + c.arguments;
        EXPECT_EQ(run.status, 2) << line << "\n" << run.err;
        EXPECT_TRUE(run.lines.empty()) << line << " ran: " << (run.lines.empty() ? "" : run.lines[0]);
        EXPECT_NE(run.err.find(c.named), std::string::npos) << line << "\n" << run.err;
        EXPECT_NE(run.err.find("usage: " + c.program + " "), std::string::npos) << line << "\n" << run.err;
    }
}

TEST_F(CommandLineTest, LogWorksBeforeOrAfterTheCommand) {
    for (const std::string arguments :
         {"--log replay --draws D --moves M", "replay --draws D --moves M --log"}) {
        test::ToolRun run = Run("torvane-sim", arguments);
        EXPECT_EQ(run.status, 0) << arguments << "\n" << run.err;
        EXPECT_EQ(run.lines.size(), 2u) << arguments;
        EXPECT_NE(run.err.find("[info] [localization]"), std::string::npos) << arguments << "\n" << run.err;
    }
    test::ToolRun quiet = Run("torvane-sim", "replay --draws D --moves M");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "") << "without --log nothing is logged";
}

// The override names a folder without the game's data: nothing runs and no data folder is made,
// although the build tree's own assets are within reach.
TEST_F(CommandLineTest, AWrongDataFolderStopsBothProgramsBeforeAnythingRuns) {
    std::filesystem::path wrong = folder.Path() / "no-data";
    std::filesystem::create_directories(wrong);
    setenv("TORVANE_ASSETS", wrong.c_str(), 1);
    const std::pair<std::string, std::string> lines[] = {
        {"torvane-sim", "replay --draws D --moves M --data-dir T"},
        {"torvane-sim", "play --games 1 --data-dir T"},
        {"torvane", "play --games 1 --data-dir T"},
        {"torvane", "--data-dir T --software"},
    };
    for (const auto& [program, arguments] : lines) {
        test::ToolRun run = Run(program, arguments);
        std::string line = program + " " + arguments;
        EXPECT_EQ(run.status, 1) << line << "\n" << run.err;
        EXPECT_TRUE(run.lines.empty()) << line << " ran: " << (run.lines.empty() ? "" : run.lines[0]);
        EXPECT_NE(run.err.find(wrong.string() + " (no Settings.json in it)"), std::string::npos)
            << line << "\n"
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data")) << line;
    }
    unsetenv("TORVANE_ASSETS");
}

TEST_F(CommandLineTest, NumbersAreDecimal) {
    // "010" is ten, not eight as a C-style reading would have it: the same runs as --seed 10.
    auto summary = [&](const std::string& seed) {
        test::ToolRun run = Run("torvane-sim", "play --games 3 --seed " + seed);
        EXPECT_EQ(run.status, 0) << run.err;
        std::string kept;
        for (const std::string& line : run.lines)
            if (line.find("per second") == std::string::npos) kept += line + "\n";  // timings differ
        return kept;
    };
    std::string ten = summary("10");
    EXPECT_NE(ten.find("games: 3"), std::string::npos) << ten;
    EXPECT_EQ(summary("010"), ten);
    EXPECT_NE(summary("8"), ten) << "the seed changes the runs, so the comparison above means something";
}

}  // namespace
}  // namespace torvane
