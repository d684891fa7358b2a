#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <memory>

namespace torvane::Log {
namespace {

std::atomic<bool> enabled{false};
Sink testSink = nullptr;
void* testSinkContext = nullptr;

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("torvane");
        l->set_pattern("[%H:%M:%S.%e] [%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

}  // namespace

void SetEnabled(bool on) { enabled = on; }
bool IsEnabled() { return enabled; }

void SetSink(Sink sink, void* context) {
    testSink = sink;
    testSinkContext = context;
}

void Write(Level level, std::string_view category, std::string_view message) {
    if (!enabled) return;  // the off switch covers lines formatted by the caller too
    if (testSink) testSink(testSinkContext, level, category, message);
    auto spdLevel = level == Level::Error ? spdlog::level::err : spdlog::level::info;
    Logger().log(spdLevel, "[{}] {}", category, message);
}

}  // namespace torvane::Log
