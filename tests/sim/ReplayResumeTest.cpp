// A run saved part-way and resumed goes on exactly as the uninterrupted one: torvane-sim replay
// stopped with --save-after K and started again with --resume prints the lines of the whole replay
// from command K on and leaves the same records. A saved run that cannot be resumed is put aside
// and the player starts fresh.
#include "board/Board.h"
#include "platform/TempFolder.h"  // tests/platform
#include "sim/Drivers.h"
#include "sim/RecordingRandom.h"
#include "sim/SimGame.h"
#include "sim/ToolRun.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <random>

namespace torvane {
namespace {

namespace fs = std::filesystem;
using test::ShellQuote;

// Every row of `sql`'s result, its columns joined by '|'.
std::vector<std::string> Rows(const fs::path& file, const std::string& sql) {
    // Errors come back as a row of text, so they show up in the failed comparison. A statement
    // that returns no rows, such as an UPDATE, gives an empty list.
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a missing database is an error and not a new empty
    // file.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and it has to be closed; closing a
        // null one does nothing.
        sqlite3_close(db);
        return {"cannot open " + file.string()};
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        rows.push_back(std::string("cannot run: ") + sqlite3_errmsg(db));
    }
    // After a failed prepare `statement` is null, which skips the loop; finalizing null is
    // harmless.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // The pointer is null for an SQL NULL and lasts only until the next step, so the text
            // is copied into `row` at once.
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            row += (i ? "|" : "") + std::string(text ? text : "NULL");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// A whole recorded game: its draws and its commands, continues and one replay among them.
struct RecordedGame {
    std::string draws, moves;
};

// Plays a game in-process and returns the files that let torvane-sim repeat it. Moves are picked
// by a separate generator, so `draws` holds only what the game asked for.
RecordedGame Record(std::uint64_t seed) {
    test::RecordingRandom random(seed);
    DataFolder data("");
    SimGame game(random, data.Path());
    std::mt19937 policy(static_cast<unsigned>(seed) + 1);
    RecordedGame out;
    game.StartRun();
    game.Settle();
    bool replayed = false;
    // Runs until a replay has been pressed and at least 41 commands are made, with 400 as the cap.
    // A replay pressed as command 20 leaves 21 more to play; one pressed as command 100 ends the
    // loop there.
    for (int commands = 0; commands < 400 && !(replayed && commands > 40); ++commands) {
        std::string cmd;
        if (game.GameOverShown()) {
            cmd = game.ContinueOffered() ? "continue" : "replay";
            replayed = replayed || cmd == "replay";
            cmd == "replay" ? game.PressReplay() : game.PressContinue();
        } else {
            auto allowed = AllowedMoves(game.GetBoard());
            if (allowed.empty()) break;
            DragChoice c = allowed[std::uniform_int_distribution<std::size_t>(0, allowed.size() - 1)(policy)];
            game.Drag(c.row, c.column, c.direction);
            cmd = fmt::format("{} {} {}", c.row, c.column, Name(c.direction));
        }
        out.moves += cmd + "\n";
        if (!game.Settle()) break;
    }
    // Taken after the last Settle(), so draws made while the board comes to rest are included.
    out.draws = random.text;
    return out;
}

// Swaps the command in a JSON line and keeps the rest: with "resume", {"cmd": "3 5 Up", "state":
// ... becomes {"cmd": "resume", "state": ... The kept part starts at the quote that closes the old
// command. A line without that marker is returned unchanged.
std::string WithCmd(std::string line, const std::string& cmd) {
    auto end = line.find("\", \"state\"");
    return end == std::string::npos ? line : "{\"cmd\": \"" + cmd + line.substr(end);
}

// The parameter is the seed of the recorded game. Each Replay() reads the same draws and moves
// files, and only the data folder and the extra options differ between runs.
class ReplayResumeTest : public ::testing::TestWithParam<std::uint64_t> {
  protected:
    test::ToolRun Replay(const fs::path& dataDir, const std::string& extra) {
        return test::RunTool(
            fmt::format("{} replay --no-intro --draws {} --moves {} --data-dir {} {}",
                        ShellQuote(TORVANE_BINARY_DIR "/torvane-sim"),
                        ShellQuote((dir / "draws.txt").string()), ShellQuote((dir / "moves.txt").string()),
                        ShellQuote(dataDir.string()), extra),
            dir / "err.txt");
    }

    test::TempFolder folder;
    fs::path dir = folder.Path();
};

TEST_P(ReplayResumeTest, AResumedReplayGoesOnWithTheSameLinesAndRecords) {
    RecordedGame game = Record(GetParam());
    std::ofstream(dir / "draws.txt") << game.draws;
    std::ofstream(dir / "moves.txt") << game.moves;
    test::ToolRun whole = Replay(dir / "whole", "");
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_GT(whole.lines.size(), 10u);

    // The deal, a move in the middle, and the first line of an ended run (its game-over screen up).
    std::vector<std::size_t> stops = {0, whole.lines.size() / 2};
    for (std::size_t k = 1; k < whole.lines.size(); ++k) {
        if (whole.lines[k].find("\"state\": \"End\"") != std::string::npos) {
            stops.push_back(k);
            break;
        }
    }
    // The third stop exists only if some line showed the End state, so each seed must record a
    // game that ends.
    ASSERT_EQ(stops.size(), 3u) << "the recorded game never ended";

    for (std::size_t k : stops) {
        SCOPED_TRACE(fmt::format("saved after command {}", k));
        // A folder for each stop keeps the records of one resumed run out of the next.
        fs::path data = dir / fmt::format("resumed-{}", k);
        test::ToolRun first = Replay(data, fmt::format("--save-after {}", k));
        ASSERT_EQ(first.status, 0) << first.err;
        // The deal and k commands make k + 1 lines. The resumed run prints the state of line k
        // again and then the rest: with 101 lines and k = 50, both parts have 51.
        ASSERT_EQ(first.lines.size(), k + 1);
        test::ToolRun rest = Replay(data, "--resume");
        ASSERT_EQ(rest.status, 0) << rest.err;
        ASSERT_EQ(rest.lines.size(), whole.lines.size() - k);
        // The first resumed line differs from the uninterrupted one only in its command.
        EXPECT_EQ(rest.lines[0], WithCmd(whole.lines[k], "resume"));
        for (std::size_t i = 1; i < rest.lines.size(); ++i)
            ASSERT_EQ(rest.lines[i], whole.lines[k + i]) << "line " << k + i;

        // Runs one query on both databases. The ORDER BY clauses matter, because the rows are
        // compared in sequence.
        auto same = [&](const std::string& sql) {
            EXPECT_EQ(Rows(data / "prefs.sqlite", sql), Rows(dir / "whole" / "prefs.sqlite", sql)) << sql;
        };
        same("SELECT key, value FROM prefs ORDER BY key");
        // Without this, the next comparison could pass on two empty tables.
        EXPECT_FALSE(Rows(data / "prefs.sqlite", "SELECT id FROM leaderboard").empty()) << "no run ended";
        same("SELECT score, steps, max_spear FROM leaderboard ORDER BY id");
        same("SELECT layout, body FROM saved_run");
    }
}

// Each seed must give a game that passes through the End state within Record()'s cap.
INSTANTIATE_TEST_SUITE_P(Seeds, ReplayResumeTest, ::testing::Values(3u, 7u, 21u));

// A saved run that cannot be resumed is moved aside, whole, and play deals a fresh run.
struct Damage {
    // Printed for the case and, with other characters turned into underscores, used as its test
    // name; it must stay unique after that.
    const char* name;
    // Run on the saved run between the two games; it must return no rows.
    const char* sql;
};

class DamagedRunTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRunTest, IsKeptAsideAndANewRunIsDealt) {
    test::TempFolder folder;
    fs::path data = folder.Path();
    {
        // The inner scope destroys the first game before the database is edited and opened by the
        // second.
        SeededRandom random(4);
        SimGame game(random, data);
        game.StartRun();
        ASSERT_TRUE(game.Settle());
        auto allowed = AllowedMoves(game.GetBoard());
        ASSERT_FALSE(allowed.empty());
        game.Drag(allowed[0].row, allowed[0].column, allowed[0].direction);
        ASSERT_TRUE(game.Settle());
    }
    // Makes sure there is a row to damage, since an UPDATE that matches nothing would also return
    // no rows.
    ASSERT_EQ(Rows(data / "prefs.sqlite", "SELECT count(*) FROM saved_run"), std::vector<std::string>{"1"});
    ASSERT_TRUE(Rows(data / "prefs.sqlite", GetParam().sql).empty());
    // Read after the damage, because the row set aside must equal the damaged one and not the
    // original.
    std::vector<std::string> damaged = Rows(data / "prefs.sqlite", "SELECT layout, body FROM saved_run");

    SeededRandom random(4);
    SimGame game(random, data);
    // A false result still leaves a game to play: the checks below find a new deal already
    // started.
    EXPECT_FALSE(game.ResumeRun());
    // A fresh deal is under way, of a new run.
    EXPECT_EQ(game.GetBoard().bState, BoardState::Init);
    EXPECT_EQ(game.GetBoard().stepCount, 0);
    EXPECT_EQ(Rows(data / "prefs.sqlite", "SELECT layout, body FROM saved_run_aside"), damaged);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.GetBoard().bState, BoardState::Free);
    EXPECT_EQ(Rows(data / "prefs.sqlite", "SELECT count(*) FROM saved_run"), std::vector<std::string>{"1"})
        << "the new run is saved once dealt";
}

// GoogleTest finds this through the namespace of Damage. Without it a case would be printed as raw
// bytes, pointers included.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// The replace() cases depend on the exact text of the saved body. If its format changes so that
// the pattern no longer matches, nothing is damaged and the run resumes, failing the test. The cut
// case adds char(10) so that the shortened body still ends in a newline.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRunTest,
    ::testing::Values(
        Damage{"garbage", "UPDATE saved_run SET body = 'x\x01y'"},
        Damage{"older layout", "UPDATE saved_run SET layout = 0"},
        Damage{"body of another type", "UPDATE saved_run SET body = x'00ff'"},
        Damage{"continues out of range",
               "UPDATE saved_run SET body = replace(body, 'adsCount 3', 'adsCount 7')"},
        Damage{"a cell missing", "UPDATE saved_run SET body = replace(body, 'cells ', 'cells')"},
        Damage{"a cell twice in the order",
               "UPDATE saved_run SET body = replace(body, 'order ', 'order 0 0 ')"},
        Damage{"a card of no kind", "UPDATE saved_run SET body = replace(body, 'cells ', 'cells Sword2 ')"},
        Damage{"generator state cut",
               "UPDATE saved_run SET body = substr(body, 1, length(body) - 40) || char(10)"},
        Damage{"a line repeated", "UPDATE saved_run SET body = body || 'score 5' || char(10)"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "older layout" becomes
        // older_layout.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace torvane
