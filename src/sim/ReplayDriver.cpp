#include "board/Board.h"
#include "sim/Drivers.h"
#include "sim/MoveLines.h"
#include "sim/SimGame.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace torvane {
namespace {

struct Draws {
    std::vector<double> numbers;  // NaN where the text is not a number
    std::vector<std::string> texts;
};

std::optional<Draws> ReadDraws(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    Draws draws;
    std::string token;
    while (in >> token) {
        char* end = nullptr;
        double value = std::strtod(token.c_str(), &end);
        bool whole = end && *end == '\0' && !token.empty();
        draws.numbers.push_back(whole ? value : std::nan(""));
        draws.texts.push_back(token);
    }
    return draws;
}

}  // namespace

int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    auto draws = ReadDraws(options.drawsPath);
    if (!draws) {
        err << "cannot read draws file " << options.drawsPath << "\n";
        return 2;
    }
    std::ifstream moves(options.movesPath);
    if (!moves) {
        err << "cannot read moves file " << options.movesPath << "\n";
        return 2;
    }

    DataFolder data(options.dataDir);
    // A draw that does not fit ends the replay there and then: the game cannot go on with a number
    // it was not given, and the lines printed so far stand.
    ScriptedRandom random(draws->numbers, [&](const BadDraw& bad) {
        std::string found = bad.found && bad.position <= draws->texts.size() ? draws->texts[bad.position - 1]
                                                                             : std::string("end of draws");
        out.flush();
        err << "draw " << bad.position << ": asked for " << bad.asked << ", found " << found << "\n";
        err.flush();
        data.Discard();
        std::_Exit(3);
    });

    SimSetup setup;
    setup.language = options.language;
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
            err << "line " << lineNumber << ": not a command: " << line << "\n";
            return 2;
        }
        if (!settleAndPrint(line)) return 5;
    }
    return 0;
}

}  // namespace torvane
