// Logging for the whole game: a category ("board", "ui", "store", ...) and a level, each line stamped
// with the local time. The switch (Log::SetEnabled, the build's debug switch) turns on every line on
// stderr; warnings and errors also go to the log file once one is set (Log::SetFile), whether or not
// the switch is on, so a problem met in normal play leaves a trace. A line is only formatted when it
// goes somewhere, so a line that goes nowhere costs a branch.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace torvane::Log {

enum class Level { Info, Warn, Error };

void SetEnabled(bool enabled);
bool IsEnabled();
// True when a line of `level` would be written anywhere.
bool Writes(Level level);

// Keeps warnings and errors in `file` from now on, rotated: when it would pass `maxBytes` it becomes
// name.1.ext (name.1.ext becomes name.2.ext, ...) and at most `keptFiles` old files stay. False, with
// the reason written to stderr, when the file cannot be opened. An empty path stops writing to the file.
bool SetFile(const std::filesystem::path& file, std::size_t maxBytes = 512 * 1024, std::size_t keptFiles = 2);

// Writes one already formatted line.
void Write(Level level, std::string_view category, std::string_view message);

// Test hook: every line written while the switch is on is also passed to the sink while one is set
// (nullptr to remove).
using Sink = void (*)(void* context, Level level, std::string_view category, std::string_view message);
void SetSink(Sink sink, void* context);

template <typename... Args>
void Info(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    if (Writes(Level::Info)) Write(Level::Info, category, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void Warn(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    if (Writes(Level::Warn)) Write(Level::Warn, category, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void Error(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    if (Writes(Level::Error)) Write(Level::Error, category, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace torvane::Log
