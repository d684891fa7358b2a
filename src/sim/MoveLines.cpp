/*
 * Turns the text of a MOVES file into numbered, trimmed commands, and a single command into a
 * drag. A malformed drag comes back as nullopt, which leaves the report to the caller.
 */
#include "sim/MoveLines.h"

#include <sstream>

namespace torvane {
namespace {

std::optional<MoveDirection> ParseDirection(const std::string& s) {
    for (MoveDirection d :
         {MoveDirection::Left, MoveDirection::Right, MoveDirection::Up, MoveDirection::Down})
        if (s == Name(d)) return d;
    return std::nullopt;
}

}  // namespace

std::string Trim(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

std::vector<MoveLine> CommandLines(const std::string& text) {
    std::vector<MoveLine> lines;
    std::istringstream in(text);
    std::string raw;
    // Skipped lines are counted too: after a comment and a blank line the first command has number
    // 3.
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string line = Trim(raw);
        if (!line.empty() && line[0] != '#') lines.push_back({number, std::move(line)});
    }
    return lines;
}

std::optional<DragCommand> ParseDrag(const std::string& line) {
    std::istringstream in(line);
    std::string r, c, d, extra;
    // A fourth word makes the line invalid, so "2 3 Up x" is refused.
    if (!(in >> r >> c >> d) || (in >> extra)) return std::nullopt;
    auto cellIndex = [](const std::string& s) -> std::optional<int> {
        // Exactly one character is accepted, so "10" and "05" fail.
        if (s.size() != 1 || s[0] < '1' || s[0] > '5') return std::nullopt;
        return s[0] - '0';
    };
    auto row = cellIndex(r), column = cellIndex(c);
    auto dir = ParseDirection(d);
    if (!row || !column || !dir) return std::nullopt;
    return DragCommand{*row, *column, *dir};
}

}  // namespace torvane
