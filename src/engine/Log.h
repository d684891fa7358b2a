// Logging for the whole game: a category ("board", "ui", "store", ...) and a level (info or error),
// written through spdlog. Logging is off until Log::SetEnabled(true) (the build's debug switch);
// the message is only formatted when logging is on, so disabled log lines cost a branch.
#pragma once

#include <fmt/format.h>

#include <string_view>

namespace torvane::Log {

enum class Level { Info, Error };

void SetEnabled(bool enabled);
bool IsEnabled();

// Writes one already formatted line.
void Write(Level level, std::string_view category, std::string_view message);

// Test hook: every written line is also passed to the sink while one is set (nullptr to remove).
using Sink = void (*)(void* context, Level level, std::string_view category, std::string_view message);
void SetSink(Sink sink, void* context);

template <typename... Args>
void Info(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    if (IsEnabled()) Write(Level::Info, category, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void Error(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    if (IsEnabled()) Write(Level::Error, category, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace torvane::Log
