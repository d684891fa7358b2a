// Runs the built torvane-sim as a player's bug report would: files in, JSON lines and an exit status
// out. The long case records a whole game played in-process (every draw and every command) and checks
// that the driver replays it to the same lines.
#include "board/Board.h"
#include "board/EmptyCard.h"
#include "board/Rules.h"
#include "platform/SqlitePrefs.h"
#include "platform/TempFolder.h"  // tests/platform
#include "sim/Drivers.h"
#include "sim/RecordingRandom.h"
#include "sim/ReplayInput.h"
#include "sim/SimGame.h"
#include "sim/ToolRun.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace torvane {
namespace {

namespace fs = std::filesystem;

using test::ShellQuote;
using DriverRun = test::ToolRun;

// Fixture for tests that run torvane-sim replay on files they write themselves. Replay() takes the
// draws and moves as text, stores them in the test's folder and hands their paths to RunDriver(),
// which builds the shell line and returns stdout as lines together with stderr and the exit
// status. Draws are separated by any white space, while moves stand one to a line.
class ReplayDriverTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to write
    // its files under an empty path.
    void SetUp() override { ASSERT_FALSE(dir.empty()) << "no temporary folder could be made"; }

    // Writes the two files and replays them; a path given replaces its file.
    DriverRun Replay(const std::string& draws, const std::string& moves, const std::string& extra = {},
                     std::string drawsPath = {}, std::string movesPath = {}) {
        // Each stream is a temporary, flushed and closed at the end of its statement, so both
        // files are complete before the driver starts. Binary mode keeps the control bytes of the
        // failure cases as they were given.
        std::ofstream(dir / "draws.txt", std::ios::binary) << draws;
        std::ofstream(dir / "moves.txt", std::ios::binary) << moves;
        if (drawsPath.empty()) drawsPath = (dir / "draws.txt").string();
        if (movesPath.empty()) movesPath = (dir / "moves.txt").string();
        return RunDriver(
            fmt::format("--draws {} --moves {} {}", ShellQuote(drawsPath), ShellQuote(movesPath), extra));
    }

    // torvane-sim replay with these arguments.
    DriverRun RunDriver(const std::string& arguments) {
        // `arguments` enters the shell line unchanged, so callers quote their own paths, as
        // Replay() does.
        return test::RunTool(
            fmt::format("{} replay {}", ShellQuote(TORVANE_BINARY_DIR "/torvane-sim"), arguments),
            dir / "err.txt");
    }

    // Draws of a deal of 6 Shields (level 1), 8 Coins and 11 Spears, shuffled into creation order.
    static std::string DealDraws() {
        // The list holds 2 + 6 + 55 + 25 = 88 draws: the two counts, one per Shield, five per
        // Spear and 25 for the shuffle. The 11 Spears are what the counts leave of 25 cells. Draws
        // that a test appends therefore start at number 89, and a change to what the deal asks for
        // has to be followed here.
        std::string d = "6 8";
        for (int i = 0; i < 6; ++i) d += " 0.1";
        for (int i = 0; i < 11; ++i) d += " 0 5 5 -5 -80";
        for (int i = 0; i < 25; ++i) d += " 0";
        return d;
    }

    // Members are initialised in declaration order and `dir` is read from `folder`, so `folder`
    // must stay first.
    test::TempFolder folder;
    fs::path dir = folder.Path();
};

TEST_F(ReplayDriverTest, ScriptedRunPrintsOneLinePerCommandAtRest) {
    // 2 2 Right merges two Coins and a Coin enters (0.5); 3 5 Up collects a Coin and a Spear enters
    // (0.7, then its five jitters); the Shield refuses; the blank and comment lines are skipped.
    DriverRun run = Replay(DealDraws() + "\n0.5\n0.7 0 5 5 -5 -80\n", "# a report\n2 2 Right\n\n  3 5 Up  \n1 1 Down\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The deal prints a line of its own, and the refused drag prints one too: 1 + 3.
    ASSERT_EQ(run.lines.size(), 4u);
    // rfind with position 0 can match only at the start, so this is a prefix check. It stops after
    // the first card.
    EXPECT_EQ(run.lines[0].rfind("{\"cmd\": \"deal\", \"state\": \"Free\", \"score\": 0, \"stepCount\": 0, \"adsCount\": 3, "
                                 "\"newShieldCardMaxLevel\": 4, \"createMaxLevelShieldCard\": false, \"spearCardCount\": 11, "
                                 "\"coinCardCount\": 8, \"maxSpearLevel\": 1, \"maxCoinLevel\": 1, \"maxShieldLevel\": 1, "
                                 "\"maxKilledShieldLevel\": 0, \"maxKilledCoinLevel\": 0, \"board\": [\"Shield1\", ",
                                 0),
              0u)
        << run.lines[0];
    EXPECT_NE(run.lines[1].find("\"cmd\": \"2 2 Right\""), std::string::npos);
    EXPECT_NE(run.lines[1].find("\"maxCoinLevel\": 2"), std::string::npos);
    // Cells count from 1 and the board is listed row by row, so 2 2 is entry 6 (from 0). The deal
    // puts Shields in entries 0 to 5 and Coins in 6 to 13. Coin 6 merges into 7 and makes Coin2,
    // the Shield in 5 slides to 6, and the new Coin enters at 5.
    EXPECT_NE(run.lines[1].find("\"board\": [\"Shield1\", \"Shield1\", \"Shield1\", \"Shield1\", \"Shield1\", "
                                "\"Coin1\", \"Shield1\", \"Coin2\""),
              std::string::npos)
        << run.lines[1];
    EXPECT_NE(run.lines[2].find("\"cmd\": \"3 5 Up\", \"state\": \"Free\", \"score\": 3, \"stepCount\": 2"),
              std::string::npos)
        << "the collected Coin has scored before the line is printed: " << run.lines[2];
    EXPECT_NE(run.lines[2].find("\"spearCardCount\": 12"), std::string::npos);
    // Score and step count stay as they were. The draws are used up by now, so a refused drag that
    // asked for one would end the replay with status 3 instead of 0.
    EXPECT_NE(run.lines[3].find("\"cmd\": \"1 1 Down\", \"state\": \"Free\", \"score\": 3, \"stepCount\": 2"),
              std::string::npos);
}

TEST_F(ReplayDriverTest, RecordsCollectionAndSwitchesAreWrittenToTheDataFolder) {
    fs::path data = dir / "data";
    DriverRun run = Replay(DealDraws() + " 0.5 0.7 0 5 5 -5 -80", "2 2 Right\n3 5 Up\n",
                           fmt::format("--data-dir '{}'", data.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    // Checked before Open(), so the file found is one the driver left and not one made by opening
    // it.
    ASSERT_TRUE(fs::exists(data / "prefs.sqlite"));
    SqlitePrefs::Failure failure = SqlitePrefs::Failure::None;
    std::string reason;
    auto prefs = SqlitePrefs::Open(data / "prefs.sqlite", failure, reason);
    ASSERT_TRUE(prefs) << reason;
    const std::pair<const char*, int> expected[] = {
        {"hightscore", 3},        {"totalscore", 3},         {"maxstepcount", 2},      {"maxcoinlevel", 2},
        {"maxkcoinlevel", 1},     {"maxspearlevel", 1},      {"maxshieldlevel", 1},    {"hightkshieldlevel", 0},
        {"cardcollectCoin1", 1},  {"cardcollectCoin2", 1},   {"cardcollectSpear1", 1}, {"cardcollectShield1", 1},
        {"cardcollectSpear2", 0}, {"SoundZelk", 1},          {"MusicKey", 1},          {"achievementNew", 0},
    };
    for (auto [key, value] : expected) EXPECT_EQ(prefs->GetInt(key, 0), value) << key;
    EXPECT_FALSE(prefs->HasKey("showGuide")) << "the driver starts its run as a returning player";
}

TEST_F(ReplayDriverTest, FailuresStopWithTheirStatusAndKeepTheLinesBefore) {
    fs::create_directory(dir / "folder");
    const std::string folder = (dir / "folder").string();
    // Grows by four bytes at a time until it first exceeds the limit, so the file is at most four
    // bytes too large and tests the limit closely.
    const std::string bigDraws = [] {
        std::string d;
        while (d.size() <= kMaxReplayFileBytes) d += "0.5\n";
        return d;
    }();
    // One failing replay. `message` needs to be only a part of stderr, and `linesBefore` counts
    // the stdout lines printed before the stop: 0 if the deal itself failed, 1 if only the deal
    // was printed.
    struct Failure {
        std::string draws;
        std::string moves;
        // In these cases 2 stands for unusable files or command text, 3 for a draw that does not
        // fit what the game asks for, and 4 for a command that is well formed but not offered at
        // that point.
        int status;
        std::size_t linesBefore;
        std::string message;
        std::string drawsPath = {};  // instead of the file written with `draws`
        std::string movesPath = {};
    };
    // Ranges for integers exclude their upper end, so 8 fails [6, 8), while values may reach 1.
    // The merge case fails at draw 89 because the deal has used all 88.
    const Failure cases[] = {
        {"6.5", "", 3, 0, "draw 1: asked for integer in [6, 8), found 6.5"},
        {"8", "", 3, 0, "draw 1: asked for integer in [6, 8), found 8"},
        {"6 8 1.5", "", 3, 0, "draw 3: asked for value in [0, 1], found 1.5"},
        {"6 8 abc", "", 3, 0, "draw 3: asked for value in [0, 1], found abc"},
        {"6 8", "", 3, 0, "draw 3: asked for value in [0, 1], found end of draws"},
        {DealDraws(), "2 2 Right\n", 3, 1, "draw 89: asked for value in [0, 1], found end of draws"},
        {DealDraws(), "2 2 Sideways\n", 2, 1, "line 1: not a command: 2 2 Sideways"},
        {DealDraws(), "6 1 Up\n", 2, 1, "line 1: not a command: 6 1 Up"},
        {DealDraws(), "1 1 Down\ncontinue\n", 4, 2, "line 2: continue is not offered now"},
        {DealDraws(), "replay\n", 4, 1, "line 1: replay is not offered now"},
        // Only decimal numbers are draws: no hex, nothing that underflows to zero.
        {"0x6", "", 3, 0, "draw 1: asked for integer in [6, 8), found 0x6"},
        {"6 8 1e-400", "", 3, 0, "draw 3: asked for value in [0, 1], found 1e-400"},
        // Input that is not a bounded regular file is refused before the deal.
        {DealDraws(), "", 2, 0, "cannot read moves file " + folder + ": not a regular file", {}, folder},
        {"", "", 2, 0, "cannot read draws file " + folder + ": not a regular file", folder},
        {"", "", 2, 0, "cannot read draws file /dev/zero: not a regular file", "/dev/zero"},
        {bigDraws, "", 2, 0, ": larger than 8 MiB"},
        // A long line or draw of binary bytes is quoted short and escaped.
        {DealDraws(), std::string(100000, '\x01') + "\xff\n", 2, 1,
         "line 1: not a command: \\x01\\x01\\x01\\x01"},
        {DealDraws(), std::string(100000, '\x01') + "\xff\n", 2, 1, "... (100001 bytes)\n"},
        {"6 8 \x7f" + std::string(100000, 'x'), "", 3, 0,
         "draw 3: asked for value in [0, 1], found \\x7fxxxx"},
    };
    for (const Failure& c : cases) {
        DriverRun run = Replay(c.draws, c.moves, {}, c.drawsPath, c.movesPath);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_EQ(run.lines.size(), c.linesBefore) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << "stderr was: " << run.err.substr(0, 300);
        // Keeps the quoting short: the 100001-byte line must not be echoed whole. Paths in the
        // message count towards the limit as well.
        EXPECT_LT(run.err.size(), 300u) << c.message;
        // Where char is signed, a byte such as 0xff is negative and fails the lower bound; where
        // it is unsigned, it fails the upper one.
        EXPECT_TRUE(std::all_of(run.err.begin(), run.err.end(),
                                [](char b) { return b == '\n' || (b >= 0x20 && b < 0x7f); }))
            << "stderr holds bytes that are not printable: " << c.message;
    }
}

using test::RecordingRandom;

TEST_F(ReplayDriverTest, ReplaysARecordedGameWithContinuesAndAReplayToTheSameLines) {
    RecordingRandom random(7);
    DataFolder data("");
    SimGame game(random, data.Path());
    // The moves are picked with a generator of their own. Picking them from `random` would put
    // draws into the recording that the driver never asks for.
    std::mt19937 policy(11);
    std::string moves;
    std::vector<std::string> expected;
    // Settles first, so that the snapshot shows the board at rest, as the driver's lines do. Call
    // it once after each command, with the same text that goes into `moves`.
    auto record = [&](const std::string& cmd) {
        ASSERT_TRUE(game.Settle());
        expected.push_back(ToJson(cmd, game.Snapshot()));
    };
    game.StartRun();
    record("deal");
    bool replayed = false;
    // Counts drags made in the second run only; five of them show that the replay carries on past
    // the new deal.
    int movesAfterReplay = 0;
    while (movesAfterReplay < 5) {
        if (game.GameOverShown()) {
            // Continues are used up before replay is pressed, so the recording covers both. A
            // second replay fails the test, which means the seeds must give a second run that
            // lasts five drags.
            std::string cmd = game.ContinueOffered() ? "continue" : "replay";
            if (cmd == "replay") {
                ASSERT_FALSE(replayed);
                replayed = true;
                game.PressReplay();
            } else {
                game.PressContinue();
            }
            moves += cmd + "\n";
            record(cmd);
            continue;
        }
        auto allowed = AllowedMoves(game.GetBoard());
        // Also protects the next line, where size() - 1 would wrap round for an empty list.
        ASSERT_FALSE(allowed.empty());
        DragChoice c = allowed[std::uniform_int_distribution<std::size_t>(0, allowed.size() - 1)(policy)];
        game.Drag(c.row, c.column, c.direction);
        std::string cmd = fmt::format("{} {} {}", c.row, c.column, Name(c.direction));
        moves += cmd + "\n";
        record(cmd);
        if (replayed) ++movesAfterReplay;
    }
    ASSERT_TRUE(replayed);

    DriverRun run = Replay(random.text, moves);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), expected.size());
    // Stops at the first difference, since every later line builds on the state before it.
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(run.lines[i], expected[i]) << "line " << i + 1;
}

}  // namespace
}  // namespace torvane
