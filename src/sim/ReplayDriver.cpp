/*
 * Replays a run from two scripts: the draws feed a ScriptedRandom and the moves are carried out in
 * order. Both files are read before the data folder and the game are set up. After the deal or the
 * resume, and after each command, the game is settled and one JSON line printed. The count of
 * finished commands decides when --save-after stops and is stored for --resume to continue from.
 */
#include "board/Board.h"
#include "platform/VideoDecoder.h"
#include "sim/Drivers.h"
#include "sim/MoveLines.h"
#include "sim/ReplayInput.h"
#include "sim/SimGame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace torvane {
namespace {

// Beside the saved run: how many MOVES commands it had taken, for --resume to go on after them.
constexpr const char* kPositionFile = "replay-position";

void WritePosition(const std::string& dataDir, int commands) {
    std::ofstream(std::filesystem::path(dataDir) / kPositionFile) << commands << "\n";
}

std::optional<int> ReadPosition(const std::string& dataDir) {
    std::ifstream in(std::filesystem::path(dataDir) / kPositionFile);
    int commands = -1;
    // A missing file, text that is not a number and a negative count all give nullopt, which the
    // caller reports as no saved run.
    if (!(in >> commands) || commands < 0) return std::nullopt;
    return commands;
}

}  // namespace

int RunReplay(const ReplayOptions& options, VideoLibrary& video, std::ostream& out, std::ostream& err) {
    std::string why;
    std::optional<std::string> drawsText = ReadReplayFile(options.drawsPath, why);
    if (!drawsText) {
        err << "cannot read draws file " << options.drawsPath << ": " << why << "\n";
        return 2;
    }
    std::optional<std::string> movesText = ReadReplayFile(options.movesPath, why);
    if (!movesText) {
        err << "cannot read moves file " << options.movesPath << ": " << why << "\n";
        return 2;
    }
    DrawList draws(std::move(*drawsText));
    drawsText.reset();

    DataFolder data(options.dataDir);
    // A draw that does not fit ends the replay there and then: the game cannot go on with a number
    // it was not given, and the lines printed so far stand.
    ScriptedRandom random(draws.TakeNumbers(), [&](const BadDraw& bad) {
        // Positions count from 1: with 3 draws, position 4 is past the script and gives "end of
        // draws".
        std::string found = bad.found && bad.position <= draws.Count() ? Excerpt(draws.Text(bad.position))
                                                                       : std::string("end of draws");
        out.flush();
        err << "draw " << bad.position << ": asked for " << bad.asked << ", found " << found << "\n";
        err.flush();
        // std::_Exit runs no destructors, so the temporary folder has to be removed by hand first.
        data.Discard();
        std::_Exit(3);
    });

    SimSetup setup;
    setup.language = options.language;
    if (options.intro) setup.intro = &video;
    SimGame game(random, data.Path(), setup);
    auto settleAndPrint = [&](const std::string& cmd) {
        if (!game.Settle()) {
            err << "the game did not come to rest after: " << cmd << "\n";
            return false;
        }
        out << ToJson(cmd, game.Snapshot()) << "\n";
        out.flush();
        return true;
    };

    std::vector<MoveLine> commands = CommandLines(*movesText);
    int done = 0;  // commands taken so far
    if (options.resume) {
        std::optional<int> position = ReadPosition(data.Path());
        if (!position || !game.ResumeRun()) {
            err << "no saved run to resume in " << data.Path() << "\n";
            return 2;
        }
        done = *position;
        if (!settleAndPrint("resume")) return 5;
    } else {
        game.StartRun();
        if (!settleAndPrint("deal")) return 5;
    }
    auto stopsHere = [&] {
        // The default -1 never matches, as `done` is not negative. K counts from the start of the
        // script even on a resume: resumed at 4, `--save-after 6` stops after two more commands.
        if (options.saveAfter != done) return false;
        WritePosition(data.Path(), done);
        return true;
    };
    // Catches a K equal to the starting count, such as 0 after the deal, before any command is
    // taken.
    if (stopsHere()) return 0;

    // The count of commands taken is also the index of the next one: after 4, index 4 is the
    // fifth. A position beyond the script is cut to its size, so the loop does nothing.
    for (std::size_t i = static_cast<std::size_t>(std::min<int>(done, static_cast<int>(commands.size())));
         i < commands.size(); ++i) {
        const auto& [lineNumber, line] = commands[i];
        if (line == "continue") {
            if (!game.ContinueOffered()) {
                err << "line " << lineNumber << ": continue is not offered now\n";
                return 4;
            }
            game.PressContinue();
        } else if (line == "replay") {
            if (!game.GameOverShown()) {
                err << "line " << lineNumber << ": replay is not offered now\n";
                return 4;
            }
            game.PressReplay();
        } else if (auto drag = ParseDrag(line)) {
            game.Drag(drag->row, drag->column, drag->direction);
        } else {
            err << "line " << lineNumber << ": not a command: " << Excerpt(line) << "\n";
            return 2;
        }
        if (!settleAndPrint(line)) return 5;
        // Counted only once the line is printed, so a saved position covers settled commands only.
        ++done;
        if (stopsHere()) return 0;
    }
    return 0;
}

}  // namespace torvane
