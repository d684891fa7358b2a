// Log.h's writing for a module: every line goes to the program's log (see LogThrough.h).
#include "engine/LogThrough.h"

#include <atomic>

namespace torvane::Log {
namespace {

std::atomic<bool (*)(Level)> writes{nullptr};
std::atomic<void (*)(Level, std::string_view, std::string_view)> write{nullptr};

}  // namespace

void WriteThrough(const Through& through) {
    write = through.write;
    writes = through.writes;
}

bool Writes(Level level) {
    auto to = writes.load();
    return to && to(level);
}

void Write(Level level, std::string_view category, std::string_view message) {
    if (auto to = write.load()) to(level, category, message);
}

}  // namespace torvane::Log
