// The pieces of a MOVES file that the drivers share: lines are trimmed, and a drag is written
// "R C DIR" with a row and a column from 1 to 5 and a direction name (Left, Right, Up, Down).
#pragma once

#include "board/BoardTypes.h"

#include <optional>
#include <string>

namespace torvane {

struct DragCommand {
    int row, column;
    MoveDirection direction;
};

std::string Trim(const std::string& s);
std::optional<DragCommand> ParseDrag(const std::string& line);

}  // namespace torvane
