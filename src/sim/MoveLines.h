// The pieces of a MOVES file that the drivers share: lines are trimmed, and a drag is written
// "R C DIR" with a row and a column from 1 to 5 and a direction name (Left, Right, Up, Down).
#pragma once

#include "board/BoardTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace torvane {

struct DragCommand {
    int row, column;
    MoveDirection direction;
};

// One command of a MOVES file: its text, trimmed, and its line number (from 1).
struct MoveLine {
    int number;
    std::string text;
};

std::string Trim(const std::string& s);
// The commands of a MOVES file in order; blank lines and "#" comments are left out.
std::vector<MoveLine> CommandLines(const std::string& text);
std::optional<DragCommand> ParseDrag(const std::string& line);

}  // namespace torvane
