/*
 * Sends each log line to the stderr logger, the rotating file, both or neither. Two atomic flags
 * make that choice, so a line that goes nowhere is dropped without a lock. The file logger itself
 * is replaced and used only under fileMutex.
 */
#include "engine/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace torvane::Log {
namespace {

std::atomic<bool> enabled{false};
std::atomic<bool> hasFile{false};
Sink testSink = nullptr;
void* testSinkContext = nullptr;

std::mutex fileMutex;
std::shared_ptr<spdlog::logger> fileLogger;  // guarded by fileMutex

constexpr const char* kPattern = "[%H:%M:%S.%e] [%l] %v";

// Built on the first line written, once, even with several threads; spdlog refuses to register the
// same name twice.
spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("torvane");
        l->set_pattern(kPattern);
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum SpdLevel(Level level) {
    switch (level) {
        case Level::Info:
            return spdlog::level::info;
        case Level::Warn:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators, which is logged as an error.
    return spdlog::level::err;
}

}  // namespace

void SetEnabled(bool on) { enabled = on; }
bool IsEnabled() { return enabled; }
bool Writes(Level level) {
    return enabled || (level != Level::Info && hasFile);
}

bool SetFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t keptFiles) {
    std::lock_guard lock(fileMutex);
    // The old file is let go before the new one is opened, so a failed open leaves no file logging
    // rather than the previous file.
    fileLogger.reset();
    hasFile = false;
    if (file.empty()) return true;
    try {
        auto sink =
            std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxBytes, keptFiles);
        // Not registered by name, so a second file (or a test's) never clashes with the first.
        fileLogger = std::make_shared<spdlog::logger>("torvane-file", std::move(sink));
        fileLogger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        fileLogger->set_level(spdlog::level::warn);
        // A warning is rare and may be the last thing a failing session does: keep it on disk at once.
        fileLogger->flush_on(spdlog::level::warn);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvane: no log file %s: %s\n", file.string().c_str(), e.what());
        fileLogger.reset();
        return false;
    }
    // Raised only once the logger is fully set up.
    hasFile = true;
    return true;
}

void SetSink(Sink sink, void* context) {
    testSink = sink;
    testSinkContext = context;
}

void Write(Level level, std::string_view category, std::string_view message) {
    if (!Writes(level)) return;  // the switches cover lines formatted by the caller too
    if (enabled) {
        if (testSink) testSink(testSinkContext, level, category, message);
        Logger().log(SpdLevel(level), "[{}] {}", category, message);
    }
    if (level != Level::Info && hasFile) {
        // SetFile may have removed the logger after hasFile was read, so the pointer is checked
        // again under the lock.
        std::lock_guard lock(fileMutex);
        if (fileLogger) fileLogger->log(SpdLevel(level), "[{}] {}", category, message);
    }
}

}  // namespace torvane::Log
