// A module loaded by the program carries no log of its own: its lines are handed to the program's
// (LogThrough.cpp stands in for Log.cpp in the module), so they go where the program's lines go.
#pragma once

#include "engine/Log.h"

namespace torvane::Log {

struct Through {
    bool (*writes)(Level level);
    void (*write)(Level level, std::string_view category, std::string_view message);
};

// The program's own log, to hand to a module.
inline Through ProgramLog() {
    return {&Writes, &Write};
}

// In a module: its lines go through `through` from now on; none are written before.
void WriteThrough(const Through& through);

}  // namespace torvane::Log
