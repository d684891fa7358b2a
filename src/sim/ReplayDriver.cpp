#include "board/Board.h"
#include "platform/ffmpeg/FfmpegVideo.h"
#include "sim/Drivers.h"
#include "sim/ReplayInput.h"
#include "sim/SimGame.h"

#include <cstdlib>
#include <optional>
#include <sstream>

namespace torvane {
namespace {

std::string Trim(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

std::optional<MoveDirection> ParseDirection(const std::string& s) {
    for (MoveDirection d : {MoveDirection::Left, MoveDirection::Right, MoveDirection::Up, MoveDirection::Down})
        if (s == Name(d)) return d;
    return std::nullopt;
}

struct DragCommand {
    int row, column;
    MoveDirection direction;
};

std::optional<DragCommand> ParseDrag(const std::string& line) {
    std::istringstream in(line);
    std::string r, c, d, extra;
    if (!(in >> r >> c >> d) || (in >> extra)) return std::nullopt;
    auto cellIndex = [](const std::string& s) -> std::optional<int> {
        if (s.size() != 1 || s[0] < '1' || s[0] > '5') return std::nullopt;
        return s[0] - '0';
    };
    auto row = cellIndex(r), column = cellIndex(c);
    auto dir = ParseDirection(d);
    if (!row || !column || !dir) return std::nullopt;
    return DragCommand{*row, *column, *dir};
}

}  // namespace

int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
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
    std::istringstream moves(std::move(*movesText));

    DataFolder data(options.dataDir);
    // A draw that does not fit ends the replay there and then: the game cannot go on with a number
    // it was not given, and the lines printed so far stand.
    ScriptedRandom random(draws.TakeNumbers(), [&](const BadDraw& bad) {
        std::string found = bad.found && bad.position <= draws.Count() ? Excerpt(draws.Text(bad.position))
                                                                       : std::string("end of draws");
        out.flush();
        err << "draw " << bad.position << ": asked for " << bad.asked << ", found " << found << "\n";
        err.flush();
        data.Discard();
        std::_Exit(3);
    });

    SimSetup setup;
    setup.language = options.language;
    FfmpegVideo video;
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

    game.StartRun();
    if (!settleAndPrint("deal")) return 5;

    std::string raw;
    int lineNumber = 0;
    while (std::getline(moves, raw)) {
        ++lineNumber;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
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
    }
    return 0;
}

}  // namespace torvane
